// The code explorer on the real form over a real editor page: the tree of categories and items,
// sorting and its stored flag, kept expansion, clicks that move the caret, double-clicks that
// show bit names or open includes, and when the tree is rebuilt.
#include "CodeEditor.h"
#include "mainwindow/ApplicationForms.h"
#include "language/CodeAnalyser.h"
#include "explorers/CodeExplorerModel.h"
#include "MainWindowRun.h"
#include "mainwindow/MainWindow.h"
#include "lists/BitNamesDialog.h"
#include "editor/EditorPage.h"
#include "editor/EditorPageServices.h"
#include "explorers/CodeExplorer.h"
#include "settings/Settings.h"
#include "RegistryStore.h"
#include "ScriptedPrompter.h"
#include "TestEnvironment.h"
#include "TextFile.h"

#include <QAbstractItemModelTester>
#include <QFile>
#include <QListWidget>
#include <QSignalSpy>
#include <QToolButton>
#include <QTreeView>
#include <QtTest>

#include <memory>

namespace {

// The device files of a compiler installation, for one device.
class DeviceServices : public EditorPageServices {
public:
    // The object registers itself as the services instance for as long as it lives, and the
    // destructor unregisters it so no pointer to a destroyed object is left behind.
    DeviceServices() { setInstance(this); }
    ~DeviceServices() override { setInstance(nullptr); }

    int LoadPPIFile(const QString &Device, QStringList &SFRs, QStringList &SFRBitNames,
                    QStringList &SFRToBitNames) const override
    {
        // Only "18F452" yields registers and bit names; any other device gets empty lists and a
        // zero result.
        const bool known = Device == "18F452";
        SFRs = known ? QStringList{"PORTB", "PORTA", "ADCON0"} : QStringList();
        SFRBitNames = known ? QStringList{"PORTAbits_RA0", "PORTAbits_RA1", "PORTBbits_RB0"} : QStringList();
        // The out-list is cleared so nothing from an earlier call remains in it.
        SFRToBitNames.clear();
        return known ? 16 : 0;
    }
};

QString fixture(const QString &name) { return TestEnvironment::fixtures() + "/codeexplorer/" + name; }

// A golden tree file as the view shows it: captions only.
QStringList goldenCaptions(const QString &name)
{
    QFile file(fixture(name));
    // A golden file that cannot be opened gives an empty list, and the comparison then fails
    // against the shown tree.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList rows = QString::fromUtf8(file.readAll()).split('\n');
    // The file ends with a newline, so splitting leaves one empty string at the end, which is
    // dropped here.
    rows.removeLast();
    for (QString &row : rows)
        row = row.section(" @", 0, 0);
    return rows;
}

}  // namespace

class tst_CodeExplorer : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnvironment> env;
    std::unique_ptr<ScriptedPrompter> prompter;
    std::unique_ptr<Settings> settings;
    std::unique_ptr<DeviceServices> services;
    std::unique_ptr<BitNamesDialog> bitNames;
    // The explorer and the page side by side in one window, as in the main window.
    std::unique_ptr<QWidget> window;
    std::unique_ptr<CodeExplorer> explorer;
    std::unique_ptr<EditorPage> page;
    // The explorer's editor source returns this pointer on every call, so setting it to null makes
    // the explorer see no active page.
    EditorPage *active = nullptr;
    // It points at this test's explorer, and is pointed at the main window's explorer in the main
    // window test.
    CodeExplorer *shown = nullptr;  // the explorer the helpers below look at

    QAbstractItemModel *model() const { return shown->vtCodeExplr->model(); }
    // The tree as text: categories, and "  " + item under its category.
    QStringList shownTree() const
    {
        QStringList rows;
        // Walks two levels only, categories and their items, in model order.
        for (int i = 0; i < model()->rowCount(); ++i) {
            const QModelIndex category = model()->index(i, 0);
            rows << category.data().toString();
            for (int j = 0; j < model()->rowCount(category); ++j)
                rows << "  " + model()->index(j, 0, category).data().toString();
        }
        return rows;
    }
    QModelIndex node(TItemCategory category, int row = -1) const
    {
        // The category value is used as the top-level row number; a negative row returns the
        // category node itself.
        const QModelIndex parent = model()->index(category, 0);
        return row < 0 ? parent : model()->index(row, 0, parent);
    }
    QModelIndex item(TItemCategory category, const QString &caption) const
    {
        // Searches the category's items linearly and gives an invalid index when no caption
        // matches.
        for (int j = 0; j < model()->rowCount(node(category)); ++j)
            if (node(category, j).data().toString() == caption)
                return node(category, j);
        return {};
    }
    QList<int> expandedCategories() const
    {
        QList<int> expanded;
        for (int i = 0; i < model()->rowCount(); ++i)
            if (shown->vtCodeExplr->isExpanded(model()->index(i, 0)))
                expanded << i;
        return expanded;
    }
    void click(const QModelIndex &index, bool twice = false)
    {
        QVERIFY(index.isValid());
        QTreeView *tree = shown->vtCodeExplr;
        // Expanding the parent and scrolling to the item give it a valid on-screen rectangle to
        // click; a failed check here ends only this helper, not the calling test.
        tree->expand(index.parent());
        tree->scrollTo(index);
        const QRect r = tree->visualRect(index);
        QVERIFY(r.isValid());
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, r.center());
        if (twice)
            QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, r.center());
    }
    EditorPage *openPage(const QString &name, const QByteArray &text)
    {
        // Assigning the new page destroys the previous one, so only one page exists at a time.
        page = std::make_unique<EditorPage>(window.get());
        page->setGeometry(300, 0, 600, 300);
        page->LoadFile(env->writeFile("src/" + name, text));
        page->show();
        active = page.get();
        // As the main window wires every BASIC page.
        connect(page.get(), &EditorPage::OnEditTextChange, explorer.get(), &CodeExplorer::UpdateExplorer);
        return page.get();
    }
    EditorPage *openFixture(const QString &name)
    {
        QFile file(fixture(name));
        file.open(QIODevice::ReadOnly);
        return openPage(name, file.readAll());
    }
    void makeExplorer()
    {
        // The page and the explorer are destroyed before the window that parents them is replaced;
        // destroying the window first would delete them through Qt's parent ownership and leave
        // the unique pointers dangling.
        page.reset();
        explorer.reset();
        window = std::make_unique<QWidget>();
        window->resize(900, 600);
        explorer = std::make_unique<CodeExplorer>(window.get());
        // The lambda reads the member on each call, so later changes to the active page take
        // effect without rewiring.
        explorer->SetActiveEditorSource([this] { return active; });
        explorer->setGeometry(0, 0, 300, 600);
        shown = explorer.get();
        window->show();
        // Waiting until the window is active lets the synthetic clicks and focus changes reach the
        // widgets.
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }
    void setSorted(bool sorted) { settings->SetCodeExplrSorted(sorted); }

private slots:
    void initTestCase() { BuildCompiledExpressions(); }
    void init()
    {
        env = std::make_unique<TestEnvironment>();
        // The registry store is reset so each test's settings start from stored defaults.
        RegistryStore::resetInstance();
        prompter = std::make_unique<ScriptedPrompter>();
        settings = std::make_unique<Settings>(RegistryStore::instance(), ScreenMetrics{});
        // The global settings pointer refers to this test's settings and is set back to null in
        // cleanup before they are destroyed.
        IDESettings = settings.get();
        AppPreferences prefs = settings->Preferences();
        prefs.SaveMetaData = false;
        // The compiler and user library folders lie inside the temporary root; the include tests
        // write lib.inc into userlib.
        prefs.CompilerPath = env->root() + "/compiler";
        prefs.UserLibPath = env->root() + "/userlib";
        settings->SetPreferences(prefs);
        services = std::make_unique<DeviceServices>();
        bitNames = std::make_unique<BitNamesDialog>();
        fmBitNames = bitNames.get();
        makeExplorer();
        // Prompts recorded while setting up are cleared, so the tests count only their own.
        prompter->asked.clear();
    }
    void cleanup()
    {
        // The teardown order follows the same ownership rule as makeExplorer, with the globals
        // cleared before the objects they point to.
        page.reset();
        explorer.reset();
        window.reset();
        active = nullptr;
        bitNames.reset();
        services.reset();
        IDESettings = nullptr;
        settings.reset();
        prompter.reset();
        RegistryStore::resetInstance();
        env.reset();
    }

    void listsTheActivePageByCategory_data()
    {
        QTest::addColumn<QString>("page");
        QTest::newRow("device, registers and every category") << "program";
        QTest::newRow("no device line: a plain caption, no registers") << "nodevice";
        QTest::newRow("two device lines") << "twodevices";
    }
    void listsTheActivePageByCategory()
    {
        QFETCH(QString, page);
        // The tester checks the model's consistency on every change made while the test runs.
        QAbstractItemModelTester tester(model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        openFixture(page + ".bas");
        // A newly opened page shows nothing, and sorting stays disabled, until the explorer is
        // enabled.
        QVERIFY(shownTree().isEmpty());
        QVERIFY(!explorer->tbSort->isEnabled());

        explorer->SetEnabledState(true);
        QCOMPARE(shownTree(), goldenCaptions(page + ".tree"));
        for (QToolButton *b : {explorer->ToolButton1, explorer->ToolButton2, explorer->tbSort})
            QVERIFY(b->isEnabled());
        // The labels category carries an icon in the decoration role.
        QVERIFY(!node(caLabels).data(Qt::DecorationRole).value<QIcon>().isNull());

        explorer->SetEnabledState(false);
        QVERIFY(shownTree().isEmpty());
        QVERIFY(!explorer->ToolButton1->isEnabled());
    }

    void noActiveEditorPageLeavesTheTreeEmpty()
    {
        openFixture("program.bas");
        explorer->SetEnabledState(true);
        QVERIFY(!shownTree().isEmpty());
        active = nullptr;  // the user switched to a PDF page; the old page's text event still fires
        emit page->OnEditTextChange();
        QVERIFY(shownTree().isEmpty());
    }

    void sortToggleRebuildsSortedAndStoresTheFlag()
    {
        openFixture("program.bas");
        explorer->SetEnabledState(true);
        QCOMPARE(explorer->tbSort->toolTip(), QString("Sort Nodes"));

        // The first click sorts, changes the tooltip to the opposite action and stores the flag;
        // the second click undoes all three.
        QTest::mouseClick(explorer->tbSort, Qt::LeftButton);
        QCOMPARE(shownTree(), goldenCaptions("program.sorted.tree"));
        QCOMPARE(explorer->tbSort->toolTip(), QString("Unsort Nodes"));
        QVERIFY(settings->CodeExplrSorted());

        QTest::mouseClick(explorer->tbSort, Qt::LeftButton);
        QCOMPARE(shownTree(), goldenCaptions("program.tree"));
        QCOMPARE(explorer->tbSort->toolTip(), QString("Sort Nodes"));
        QVERIFY(!settings->CodeExplrSorted());
    }

    void storedSortFlagSortsFromTheStart()
    {
        setSorted(true);
        makeExplorer();
        openFixture("program.bas");
        explorer->SetEnabledState(true);
        QVERIFY(explorer->tbSort->isChecked());
        QCOMPARE(explorer->tbSort->toolTip(), QString("Sort Nodes"));  // until the first toggle
        QCOMPARE(shownTree(), goldenCaptions("program.sorted.tree"));
        // A sorted item still leads to its own line.
        click(item(caLabels, "Main"));
        QCOMPARE(page->AdvMemo->ActiveLine(), 8);
    }

    void expandedCategoriesStayExpandedAcrossRebuildsAndPageSwitches()
    {
        openFixture("program.bas");
        explorer->SetEnabledState(true);
        explorer->vtCodeExplr->expand(node(caLabels));
        explorer->vtCodeExplr->expand(node(caData));

        // Typing goes through the page's change event and timer, so QTRY polls until the new Sub
        // appears.
        page->AdvMemo->insertAt("Sub Typed\n", 0, 0);  // typing rebuilds the tree
        QTRY_VERIFY(item(caSubs, "Typed").isValid());
        // The categories opened before the rebuild are open again afterwards.
        QCOMPARE(expandedCategories(), (QList<int>{caLabels, caData}));

        // A page switch: disabled (cleared), cleared again, then enabled.
        explorer->SetEnabledState(false);
        explorer->Clear();
        QVERIFY(shownTree().isEmpty());
        explorer->SetEnabledState(true);
        QCOMPARE(expandedCategories(), (QList<int>{caLabels, caData}));

        // The buttons open and close every category at once.
        QTest::mouseClick(explorer->ToolButton1, Qt::LeftButton);
        QCOMPARE(expandedCategories().size(), 12);  // every category of the page has items
        QTest::mouseClick(explorer->ToolButton2, Qt::LeftButton);
        QVERIFY(expandedCategories().isEmpty());
    }

    void clickMovesTheCaretToTheItemsLineAndCentresIt()
    {
        QByteArray text;
        for (int i = 0; i < 300; ++i)
            text += i == 150 ? "Deep:\r\n" : i == 3 ? "Shallow:\r\n" : "    Nop\r\n";
        EditorPage *editor = openPage("long.bas", text);
        explorer->SetEnabledState(true);
        CodeEditor *memo = editor->AdvMemo;
        // The number of lines on screen depends on the page's 300-pixel height, so the expected
        // positions are computed from it.
        const int visible = memo->LinesOnScreen();
        QVERIFY(visible > 2);

        click(item(caLabels, "Deep"));
        QCOMPARE(memo->ActiveLine(), 150);
        QCOMPARE(memo->firstVisibleLine(), 150 - visible / 2);
        QCOMPARE(explorer->SelectedItem, QString("Deep"));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(memo));

        click(item(caLabels, "Shallow"));  // near the top: the view starts at the first line
        QCOMPARE(memo->ActiveLine(), 3);
        QCOMPARE(memo->firstVisibleLine(), 0);

        // Folded lines above take no room: the line shown at the top is still half a view above.
        memo->AddFold(10, 100);
        memo->foldLine(10);
        QVERIFY(!memo->SendScintilla(QsciScintillaBase::SCI_GETLINEVISIBLE, 50));
        click(item(caLabels, "Deep"));
        QCOMPARE(memo->ActiveLine(), 150);
        const long topTextLine =
            memo->SendScintilla(QsciScintillaBase::SCI_DOCLINEFROMVISIBLE, memo->firstVisibleLine());
        QCOMPARE(topTextLine, long(150 - visible / 2));
    }

    void clickOnRegistersAndIncludesMovesNothing()
    {
        EditorPage *editor = openFixture("program.bas");
        explorer->SetEnabledState(true);
        // Selecting label "c" first records a selected item, so the loop can check that clicking a
        // register or an include clears it.
        click(item(caLabels, "c"));
        QCOMPARE(explorer->SelectedItem, QString("c"));
        for (const QModelIndex &index : {item(caDevice, "PORTA"), item(caIncludes, "lib.inc")}) {
            click(index);
            QCOMPARE(editor->AdvMemo->ActiveLine(), 17);
            QVERIFY(explorer->SelectedItem.isEmpty());
        }
        click(node(caLabels));  // a category with items does nothing
        QCOMPARE(editor->AdvMemo->ActiveLine(), 17);
    }

    void clickAfterTheTextShrankStaysInsideTheText()
    {
        EditorPage *editor = openFixture("program.bas");
        explorer->SetEnabledState(true);
        // The item is taken before the text changes, so it still carries the old line number.
        const QModelIndex label = item(caLabels, "c");  // line 17
        // The text shrinks within the change timer's second: no rebuild yet.
        disconnect(editor, &EditorPage::OnEditTextChange, explorer.get(), &CodeExplorer::UpdateExplorer);
        editor->AdvMemo->setText("Main:");
        click(label);
        QCOMPARE(editor->AdvMemo->ActiveLine(), 0);
    }

    void doubleClickOnARegisterShowsItsBitNames()
    {
        openFixture("program.bas");
        explorer->SetEnabledState(true);
        // PORTA has two bit names in the device services, so the dialog lists exactly those two.
        click(item(caDevice, "PORTA"), true);
        QTRY_VERIFY(bitNames->isVisible());
        auto *list = bitNames->findChild<QListWidget *>("lbBitNames");
        QCOMPARE(list->count(), 2);
        QCOMPARE(list->item(1)->text(), QString("PORTAbits_RA1"));

        // No bit name starts with ADCON0 in the device services.
        click(item(caDevice, "ADCON0"), true);  // no bit names: the list closes
        QTRY_VERIFY(!bitNames->isVisible());
    }

    void doubleClickOnAnIncludeOpensTheFileItNames()
    {
        const QString library = env->writeFile("userlib/lib.inc", "Proc Lib()\r\n");
        openFixture("program.bas");
        explorer->SetEnabledState(true);
        // The spy records each OnOpenPage emission's arguments: the file path and a flag.
        QSignalSpy opened(explorer.get(), &CodeExplorer::OnOpenPage);

        click(item(caIncludes, "lib.inc"), true);
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened[0][0].toString(), library);
        QCOMPARE(opened[0][1].toBool(), false);

        click(item(caIncludes, "my lib.inc"), true);  // found nowhere
        QCOMPARE(opened.size(), 1);
        click(item(caLabels, "Main"), true);  // other categories open nothing
        QCOMPARE(opened.size(), 1);
        QVERIFY(!bitNames->isVisible());
    }

    void includeBesideThePageIsFoundBeforeTheLibraryFolder()
    {
        env->writeFile("userlib/lib.inc", "");
        const QString beside = env->writeFile("src/lib.inc", "");
        openFixture("program.bas");
        explorer->SetEnabledState(true);
        QSignalSpy opened(explorer.get(), &CodeExplorer::OnOpenPage);
        // lib.inc exists both beside the page and in the user library folder, and the copy beside
        // the page is the one opened.
        click(item(caIncludes, "lib.inc"), true);
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened[0][0].toString(), beside);
    }

    void rebuildsOnTheTextEventButNotOnCaretMoves()
    {
        EditorPage *editor = openFixture("program.bas");
        explorer->SetEnabledState(true);
        // Each rebuild resets the model, so counting resets counts rebuilds.
        QSignalSpy rebuilt(explorer->Model(), &QAbstractItemModel::modelReset);

        editor->AdvMemo->setCursorPosition(20, 2);
        editor->AdvMemo->setCursorPosition(3, 0);
        QTest::qWait(1300);  // longer than the page's change timer
        QCOMPARE(rebuilt.size(), 0);

        // Inserting text does go through the change event, and the tree is rebuilt with the new
        // procedure.
        editor->AdvMemo->insertAt("Proc Added()\n", 2, 0);
        QTRY_VERIFY(item(caProcedures, "Added").isValid());
        QVERIFY(rebuilt.size() > 0);
        // The procedures category's key indexes its first item in the item list, and that item's
        // key is 2, the line where the procedure was inserted.
        QCOMPARE(explorer->Database().L1CodeData()[explorer->Database().L0CodeData()[caProcedures].Key].Key, 2);
    }

    void f1OpensTheExplorersHelpTopic()
    {
        openFixture("program.bas");
        explorer->SetEnabledState(true);
        explorer->vtCodeExplr->setFocus();
        QTest::keyClick(explorer->vtCodeExplr, Qt::Key_F1);
        QCOMPARE(prompter->messages().size(), 1);  // no help file beside the test program
        QVERIFY(prompter->messages()[0].contains("Tavrin Studio.chm"));
    }

    void inTheMainWindowTheExplorerFollowsTheActivePage()
    {
        env->writeFile("src/lib.inc", "Proc FromLib()\r\n");
        const QString bas = env->writeFile("src/program.bas", "Include \"lib.inc\"\r\nMain:\r\n");
        const QString pdf = env->writeFile("src/manual.pdf", "%PDF-1.4\n");
        // A real main window is started, and the helpers are pointed at its own explorer.
        Run run;
        MainWindow *w = run.main();
        shown = w->fmCodeExplorerVT;

        w->OpenPage(bas, false, hlTavrin, true);
        QVERIFY(item(caIncludes, "lib.inc").isValid());
        QVERIFY(item(caLabels, "Main").isValid());
        QVERIFY(shown->tbSort->isEnabled());

        // Opening the PDF leaves the explorer empty and disables sorting.
        w->OpenPage(pdf, false, hlTavrin, true);
        QVERIFY(shownTree().isEmpty());
        QVERIFY(!shown->tbSort->isEnabled());

        int builds = 0;  // resets that leave a tree, not the emptying before each build
        connect(shown->Model(), &QAbstractItemModel::modelReset, this,
                [&] { builds += shown->Model()->rowCount() > 0; });
        // Switching back must build the tree exactly once.
        w->OpenPage(bas, false, hlTavrin, true);  // back to the source's tab
        QVERIFY(item(caLabels, "Main").isValid());
        QCOMPARE(builds, 1);
        // The include opens as a page of its own, and the explorer then shows that page's
        // procedure.
        click(item(caIncludes, "lib.inc"), true);  // opens the include as a page of its own
        QCOMPARE(w->ActiveEditor->FileName(), env->root() + "/src/lib.inc");
        QCOMPARE(shownTree().filter("FromLib"), QStringList{"  FromLib"});
    }
};

QTEST_MAIN(tst_CodeExplorer)
#include "tst_CodeExplorer.moc"

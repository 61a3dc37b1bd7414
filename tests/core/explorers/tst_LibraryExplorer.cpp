// The library explorer on the real form: the tree built from the search paths dialog's ticked
// folders, the filters and their indicators, the search paths menu item, and double-clicks that
// open a library or write a procedure into an editor control.
#include "CodeEditor.h"
#include "mainwindow/ApplicationForms.h"
#include "language/CodeAnalyser.h"
#include "explorers/LibraryExplorerModel.h"
#include "explorers/SearchPathsDialog.h"
#include "LibInsertionCases.h"
#include "explorers/EditorLibraryTarget.h"
#include "settings/Settings.h"
#include "explorers/LibraryExplorer.h"
#include "MenuAccessKeys.h"
#include "RegistryStore.h"
#include "ScriptedPrompter.h"
#include "TestEnvironment.h"

#include <QAbstractItemModelTester>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QTreeView>
#include <QtTest>

#include <memory>

// Each test slot starts from a fresh environment, registry store, prompter and settings, published
// through the global IDESettings. It then builds both forms with makeForms over fixture folders A,
// B and Empty with mask 3, so A and B are ticked and Empty is not. The helpers read the explorer's
// tree view model by display text: shownTree flattens it, node finds a library or one of its
// procedures, and doubleClick drives the mouse on the viewport. cleanup tears everything down in
// reverse order and clears IDESettings before the settings object goes away.
class tst_LibraryExplorer : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnvironment> env;
    std::unique_ptr<ScriptedPrompter> prompter;
    std::unique_ptr<Settings> settings;
    std::unique_ptr<SearchPathsDialog> searchPaths;
    std::unique_ptr<LibraryExplorer> explorer;

    // Fixture folders live under the shared fixtures root in libexplorer; for example fixture("B")
    // + "/c.inc" is the exact hint expected for c.inc.
    static QString fixture(const QString &name) { return TestEnvironment::fixtures() + "/libexplorer/" + name; }

    // The tree as text: libraries at the top, "  " + procedure under its library (expanded).
    QStringList shownTree() const
    {
        QStringList rows;
        // Rows come from the view's model, so the list reflects whichever filter is active at the
        // moment.
        const QAbstractItemModel *model = explorer->vtMain->model();
        for (int i = 0; i < model->rowCount(); ++i) {
            const QModelIndex library = model->index(i, 0);
            rows << library.data().toString();
            // Child rows are read straight from the model whether or not the view has expanded the
            // library, so expected lists need no expand click first.
            for (int j = 0; j < model->rowCount(library); ++j)
                rows << "  " + model->index(j, 0, library).data().toString();
        }
        return rows;
    }
    // Matches the first top-level row with that text; with procRow >= 0 it returns that row's
    // child instead, so node("a.inc", 1) is Bar in the fixture tree.
    QModelIndex node(const QString &library, int procRow = -1) const
    {
        const QAbstractItemModel *model = explorer->vtMain->model();
        for (int i = 0; i < model->rowCount(); ++i) {
            const QModelIndex index = model->index(i, 0);
            if (index.data().toString() == library)
                return procRow < 0 ? index : model->index(procRow, 0, index);
        }
        // An unknown library gives an invalid index, and doubleClick's QVERIFY on its rect then
        // marks the test failed rather than clicking at nothing.
        return {};
    }
    void doubleClick(const QModelIndex &index)
    {
        // Scrolling first gives rows lower down the 500-pixel pane an on-screen rect to aim at.
        explorer->vtMain->scrollTo(index);
        const QRect r = explorer->vtMain->visualRect(index);
        QVERIFY(r.isValid());
        // A single click makes the row current, as a user's first press would, before the
        // double-click reaches the view.
        QTest::mouseClick(explorer->vtMain->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(explorer->vtMain->viewport(), Qt::LeftButton, {}, r.center());
    }
    void makeForms(const QStringList &paths, int mask)
    {
        // Both forms read the settings when constructed, so the paths and ticks must be written
        // before either form is made.
        settings->SearchPathList() = paths;
        LibraryExplorerPreferences prefs = settings->LibExplrPrefs();
        // Bit i ticks path i: mask 3 ticks A and B, leaving Empty listed but unticked.
        prefs.CheckedPaths = mask;
        settings->SetLibExplrPrefs(prefs);
        searchPaths = std::make_unique<SearchPathsDialog>();
        // The explorer reaches the dialog through the global fmSearchPaths, so it must point at
        // this instance before the explorer is made.
        fmSearchPaths = searchPaths.get();
        explorer = std::make_unique<LibraryExplorer>();
        // A known size gives rows real visual rects for the mouse helpers.
        explorer->resize(300, 500);
    }

private slots:
    // Built once for the whole run rather than per test.
    void initTestCase() { BuildCompiledExpressions(); }
    void init()
    {
        env = std::make_unique<TestEnvironment>();
        // Reset before the settings are built on it, so no value left by an earlier test leaks in.
        RegistryStore::resetInstance();
        prompter = std::make_unique<ScriptedPrompter>();
        settings = std::make_unique<Settings>(RegistryStore::instance(), ScreenMetrics{});
        IDESettings = settings.get();
        prompter->asked.clear();
        makeForms({fixture("A"), fixture("B"), fixture("Empty")}, 3);
    }
    void cleanup()
    {
        // The explorer goes first, then the dialog it calls, then the settings both of them read.
        explorer.reset();
        searchPaths.reset();
        IDESettings = nullptr;
        settings.reset();
        prompter.reset();
        RegistryStore::resetInstance();
        env.reset();
    }

    void showingBuildsTheTreeFromTheTickedFolders()
    {
        // Nothing is built at construction; the tree fills only when the pane is shown.
        QVERIFY(shownTree().isEmpty());
        explorer->show();
        // A's libraries (a.inc, b.inc, UPPER.INC) come before B's c.inc. b.inc has no procedures
        // and so has no child rows. Empty is unticked and adds nothing.
        QCOMPARE(shownTree(), (QStringList{"a.inc", "  Foo", "  Bar", "  x", "b.inc", "UPPER.INC", "  Upper", "c.inc",
                                           "  DelayCycles", "  Tabbed_2"}));
        // Hints: a library's file, a procedure's parameter list (none when it has none).
        QCOMPARE(node("c.inc").data(Qt::ToolTipRole).toString(), fixture("B") + "/c.inc");
        QCOMPARE(node("a.inc", 1).data(Qt::ToolTipRole).toString(), QString("(pA As Byte, pB As Word)"));
        // A procedure without parameters gives no hint value at all, not an empty string.
        QVERIFY(!node("a.inc", 0).data(Qt::ToolTipRole).isValid());
        // A library without procedures still gets a library icon and no expander.
        QVERIFY(!node("b.inc").data(Qt::DecorationRole).value<QIcon>().isNull());
        QVERIFY(!explorer->Model()->hasChildren(node("b.inc")));
    }

    // A file written between two showings appears after hide and show, so each show re-reads the
    // folders from disk.
    void eachShowingReadsTheFoldersAgain()
    {
        const QString folder = env->root() + "/libs";
        env->writeFile("libs/one.inc", "Proc One()\r\n");
        makeForms({folder}, 1);
        explorer->show();
        QCOMPARE(shownTree(), (QStringList{"one.inc", "  One"}));
        env->writeFile("libs/two.inc", "Proc Two(bA As Byte)\r\n");
        explorer->hide();
        explorer->show();
        QCOMPARE(shownTree(), (QStringList{"one.inc", "  One", "two.inc", "  Two"}));
    }

    // Both filters start ticked, so every library shows. Each trigger toggles one filter. The
    // stored flags are preset to true so the test can see that each trigger writes the menu state
    // back: Include alone stores ShowProcOnly true and HideDuplicates false.
    void filtersShowLibrariesByProceduresAndAreStored()
    {
        explorer->show();
        QVERIFY(explorer->mnuIncProcs->isChecked());
        QVERIFY(explorer->mnuExcludeProcs->isChecked());
        QVERIFY(explorer->tbProcInd->isVisible());
        QVERIFY(explorer->tbNonProcInd->isVisible());
        LibraryExplorerPreferences stored = settings->LibExplrPrefs();
        stored.ShowProcOnly = true;
        stored.HideDuplicates = true;
        settings->SetLibExplrPrefs(stored);

        // Only b.inc, the library without procedures, drops out, and its indicator hides with it.
        explorer->mnuExcludeProcs->trigger();  // "Include Procedures" alone
        QCOMPARE(shownTree(), (QStringList{"a.inc", "  Foo", "  Bar", "  x", "UPPER.INC", "  Upper", "c.inc",
                                           "  DelayCycles", "  Tabbed_2"}));
        QVERIFY(!explorer->tbNonProcInd->isVisible());
        QVERIFY(explorer->tbProcInd->isVisible());
        QCOMPARE(settings->LibExplrPrefs().HideDuplicates, false);
        QCOMPARE(settings->LibExplrPrefs().ShowProcOnly, true);

        // With neither filter ticked no library qualifies, so the tree is empty.
        explorer->mnuIncProcs->trigger();  // neither
        QVERIFY(shownTree().isEmpty());
        QVERIFY(!explorer->tbProcInd->isVisible());
        QCOMPARE(settings->LibExplrPrefs().ShowProcOnly, false);

        explorer->mnuExcludeProcs->trigger();  // "Exclude Procedures" alone
        // Exclude alone keeps only b.inc.
        QCOMPARE(shownTree(), QStringList{"b.inc"});
        QVERIFY(explorer->tbNonProcInd->isVisible());

        // A rebuild keeps the filter the menu shows.
        explorer->BuildDatabase();
        // BuildDatabase rebuilds the tree without resetting the menu's filter state.
        QCOMPARE(shownTree(), QStringList{"b.inc"});
        QCOMPARE(settings->LibExplrPrefs().CheckedPaths, 3);  // the ticks are not touched
    }

    // A click on the menu button drops down its items, the filters ticked, and a filter's hint
    // shows while the pointer rests on it.
    void theMenuButtonDropsDownTheItemsWithTheirHints()
    {
        explorer->show();
        QVERIFY(QTest::qWaitForWindowExposed(explorer.get()));
        QStringList shown;
        QStringList hints;
        // The timer is owned by whileHere, so if no menu opens and the test moves on, the queued
        // lambda dies with it instead of touching gone locals.
        QObject whileHere;  // no late call when the menu never opens
        // A zero-delay timer fires inside the popup's own event loop, which mouseClick enters when
        // the button opens its menu.
        QTimer::singleShot(0, &whileHere, [&] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu)
                return;
            for (QAction *item : menu->actions()) {
                // Separators appear as "-" and ticked items gain " [x]", so order and tick state
                // are checked in one comparison.
                shown << (item->isSeparator() ? "-" : shownText(item->text()) + (item->isChecked() ? " [x]" : ""));
                if (!item->isCheckable())
                    continue;
                const QPoint at = menu->actionGeometry(item).center();
                // A synthetic ToolTip help event at the item's centre makes the menu show that
                // action's hint, which is then read back. Only checkable items are probed.
                QHelpEvent rest(QEvent::ToolTip, at, menu->mapToGlobal(at));
                QApplication::sendEvent(menu, &rest);
                hints << QToolTip::text();
            }
            // Closing ends the popup loop so that mouseClick returns.
            menu->close();
        });
        QTest::mouseClick(explorer->tbtnShowMenu, Qt::LeftButton);
        QCOMPARE(shown, (QStringList{"Search Paths...", "-", "Include Procedures [x]", "Exclude Procedures [x]"}));
        QCOMPARE(hints, (QStringList{"Only show libraries which contain procedures",
                                     "Only show Libraries which dont contain Procedures"}));
    }

    void searchPathsMenuRebuildsAfterApplyOnly()
    {
        explorer->show();
        // The menu item shows the dialog modally, so this runs inside it. The explorer's call
        // hides Add, as the first check shows.
        QTimer::singleShot(0, searchPaths.get(), [&] {
            QVERIFY(!searchPaths->btnAddSearchPath->isVisible());
            searchPaths->lbxSearchPaths->item(0)->setCheckState(Qt::Unchecked);
            QTest::mouseClick(searchPaths->btnCancel, Qt::LeftButton);
        });
        explorer->mnuSearchPaths->trigger();
        // Cancel discards the untick: 4 rows are A's three libraries plus B's c.inc.
        QCOMPARE(explorer->Model()->rowCount(), 4);
        explorer->hide();
        explorer->show();  // built again: the cancelled tick still counts for nothing
        QCOMPARE(explorer->Model()->rowCount(), 4);

        QTimer::singleShot(0, searchPaths.get(), [&] {
            searchPaths->lbxSearchPaths->item(0)->setCheckState(Qt::Unchecked);
            QTest::mouseClick(searchPaths->btnApply, Qt::LeftButton);
        });
        explorer->mnuSearchPaths->trigger();
        // Apply rebuilds at once without a hide, and with A unticked only B's c.inc remains.
        QCOMPARE(shownTree(), (QStringList{"c.inc", "  DelayCycles", "  Tabbed_2"}));
        // Ticks changed here reach the settings only through the options dialog.
        QCOMPARE(settings->LibExplrPrefs().CheckedPaths, 3);
    }

    void expandAndCollapseAll()
    {
        explorer->show();
        explorer->tbtnExpandAll->click();
        QVERIFY(explorer->vtMain->isExpanded(node("a.inc")));
        QVERIFY(explorer->vtMain->isExpanded(node("c.inc")));
        explorer->tbtnCollapseAll->click();
        QVERIFY(!explorer->vtMain->isExpanded(node("a.inc")));
    }

    void doubleClickOnALibraryOpensItReadOnly()
    {
        explorer->show();
        // A library double-click emits OnOpenPage with the library's full path and true as the
        // second argument.
        QSignalSpy opened(explorer.get(), &LibraryExplorer::OnOpenPage);
        doubleClick(node("UPPER.INC"));
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened[0][0].toString(), fixture("A") + "/UPPER.INC");
        QCOMPARE(opened[0][1].toBool(), true);
    }

    void doubleClickOnAProcedureWritesItIntoTheActiveEditor()
    {
        CodeEditor memo;
        memo.SetShowModifications(true);
        memo.LoadLines({"Device = 18F452", "Main:", "    GoTo Main"}, 4);
        memo.setCursorPosition(1, 0);
        bool editorCurrent = false;
        // The source returns nullptr while no editor page is current; the explorer then writes
        // nothing.
        explorer->SetActiveEditorSource([&]() -> std::unique_ptr<LibraryExplorerTarget> {
            if (!editorCurrent)
                return nullptr;
            return std::make_unique<EditorLibraryTarget>(memo);
        });
        explorer->show();
        explorer->tbtnExpandAll->click();

        doubleClick(node("a.inc", 1));  // no editor page current: nothing happens
        QCOMPARE(memo.Lines(), (QStringList{"Device = 18F452", "Main:", "    GoTo Main"}));

        editorCurrent = true;
        doubleClick(node("a.inc", 1));
        QCOMPARE(memo.Lines(), (QStringList{"Device = 18F452", "Include \"a.inc\"", "Main:",
                                            "proc Bar'(pA As Byte, pB As Word)", "    GoTo Main"}));
        int line = 0, column = 0;
        memo.getCursorPosition(&line, &column);
        QCOMPARE(line, 3);
        QCOMPARE(column, 26);
        // With ShowModifications on, both inserted lines are flagged as changed.
        QVERIFY(memo.IsLineChanged(1));
        QVERIFY(memo.IsLineChanged(3));

        memo.undo();  // one double-click is one step to undo
        QCOMPARE(memo.Lines(), (QStringList{"Device = 18F452", "Main:", "    GoTo Main"}));
    }

    void editorControlFollowsEveryInsertionCase()
    {
        for (const LibInsertionCase &c : libInsertionCases()) {
            CodeEditor memo;
            memo.SetShowModifications(true);
            memo.LoadLines(c.before, 4);
            memo.setCursorPosition(c.caretLine, 0);
            {
                EditorLibraryTarget page(memo);
                InsertLibraryProcedure(page, "lib.inc", "Foo", c.hint);
            }
            QVERIFY2(memo.Lines() == c.after, c.name);
            int line = 0, column = 0;
            memo.getCursorPosition(&line, &column);
            // The control keeps the caret within the line's text.
            const int lineLength = int(c.after.value(c.caretAfter).size());
            QVERIFY2(line == c.caretAfter && column == std::min(c.columnAfter, lineLength), c.name);
            // QStringList::indexOf with a regular expression needs the whole line to match, so
            // this finds the inserted heading line.
            const int procedure = int(c.after.indexOf(QRegularExpression("proc Foo'.*")));
            QVERIFY2(memo.IsLineChanged(procedure), c.name);
        }
    }

    void modelStaysConsistentThroughRebuildsAndFilters()
    {
        // The tester is attached before the first build, so it checks every signal the model emits
        // across the rebuilds, expansion and filter changes.
        QAbstractItemModelTester tester(explorer->Model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        explorer->show();
        explorer->tbtnExpandAll->click();
        explorer->mnuIncProcs->trigger();
        explorer->mnuIncProcs->trigger();
        explorer->mnuExcludeProcs->trigger();
        explorer->BuildDatabase();
        // Include is toggled twice and so ends ticked, while Exclude is now off. Include alone
        // keeps a.inc, UPPER.INC and c.inc.
        QCOMPARE(explorer->Model()->rowCount(), 3);
    }
};

QTEST_MAIN(tst_LibraryExplorer)
#include "tst_LibraryExplorer.moc"

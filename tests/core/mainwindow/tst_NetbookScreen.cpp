// The main window on an 800 by 600 netbook screen, as it first starts there: each pane either
// shows what it holds or scrolls to it, and no pane scrolls where there is nothing to scroll.
#include "MainWindowRun.h"

#include "build/VersionPane.h"
#include "explorers/CodeExplorer.h"
#include "hex/HexFileViewer.h"
#include "HexTestFiles.h"
#include "OffscreenScreen.h"
#include "PromptedTests.h"
#include "ScriptedPrompter.h"

#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QDir>
#include <QFileSystemModel>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyle>
#include <QTabBar>
#include <QToolTip>
#include <QTreeView>

namespace {

// Lets the layouts settle as they do between two events of a running program.
void settle()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

QRect placeIn(const QWidget *child, const QWidget *within) { return {child->mapTo(within, QPoint(0, 0)), child->size()}; }

// Scrolls the control into view the way a user would, when a scroll area of the pane holds it,
// and returns the part of the pane in sight around it.
QRect bringIntoView(QWidget *control, QWidget *pane)
{
    for (QWidget *w = control->parentWidget(); w && w != pane; w = w->parentWidget())
        if (auto *scroller = qobject_cast<QScrollArea *>(w)) {
            scroller->ensureWidgetVisible(control, 0, 0);
            settle();
            return placeIn(scroller->viewport(), pane);
        }
    return pane->rect();
}

}  // namespace

class tst_NetbookScreen : public PromptedTests {
    Q_OBJECT

private slots:
    void theScreenIsANetbooks();
    void everyVersionNumberAndApplyCanBeReachedAndUsed();
    void editorPagesScrollSidewaysOnlyToALongLine();
    void theHexViewSharesItsWidthByWhatEachHalfShows_data();
    void theHexViewSharesItsWidthByWhatEachHalfShows();
    void codeExplorerNamesCutShortShowWholeAsTooltips();
    void fileExplorerNamesCutShortShowWholeAsTooltips();
};

void tst_NetbookScreen::theScreenIsANetbooks()
{
    QCOMPARE(QGuiApplication::primaryScreen()->size(), QSize(800, 600));
}

void tst_NetbookScreen::everyVersionNumberAndApplyCanBeReachedAndUsed()
{
    Run run;
    MainWindow *w = run.main();
    w->OpenPage(env->writeFile("src/p.bas", "Device = 18F452\r\n"), false, hlTavrin, true);
    QTest::mouseClick(w->tsInfo, Qt::LeftButton, {}, w->tsInfo->tabRect(1).center());
    settle();
    VersionPane *pane = w->fmVersion;
    QVERIFY(pane->isVisible());
    // The bottom dock is too low for every row the numbers wrap onto.
    QVERIFY(pane->height() < 100);
    for (QWidget *control : std::initializer_list<QWidget *>{pane->seMajor, pane->seMinor, pane->seRelease,
                                                            pane->seBuild, pane->btnApply}) {
        const QRect sight = bringIntoView(control, pane);
        const QRect place = placeIn(control, pane);
        QVERIFY2(control->isVisible() && sight.contains(place),
                 qPrintable(QString("%1 at %2,%3 %4x%5 in %6 px of sight")
                                .arg(control->objectName())
                                .arg(place.x())
                                .arg(place.y())
                                .arg(place.width())
                                .arg(place.height())
                                .arg(sight.height())));
        QVERIFY2(!place.intersects(placeIn(pane->memNotes, pane)), qPrintable(control->objectName()));
    }

    // A release and a build number typed in and applied reach the page.
    for (QSpinBox *box : {pane->seRelease, pane->seBuild}) {
        bringIntoView(box, pane);
        QLineEdit *edit = box->findChild<QLineEdit *>();
        QTest::mouseDClick(edit, Qt::LeftButton, {}, edit->rect().center());
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, box == pane->seRelease ? "3" : "41");
    }
    bringIntoView(pane->btnApply, pane);
    QVERIFY(pane->btnApply->isEnabled());
    QTest::mouseClick(pane->btnApply, Qt::LeftButton);
    QCOMPARE(w->ActiveEditor->GetPageInfo().VersionRelease, 3);
    QCOMPARE(w->ActiveEditor->GetPageInfo().VersionBuild, 41);
    // Kept with the page's metadata when it is saved.
    QVERIFY(w->ActiveEditor->AdvMemo->Modified());
    w->actSave->trigger();
    const QByteArray metadata = env->readFile(env->root() + "/src/p.mta");
    QVERIFY2(metadata.contains("Release=3\r\n") && metadata.contains("Build=41\r\n"), metadata.constData());
}

void tst_NetbookScreen::editorPagesScrollSidewaysOnlyToALongLine()
{
    Run run;
    MainWindow *w = run.main();
    // The control measures the lines as it draws them, and widens its scroll range a moment later.
    const auto scrollsSideways = [w] {
        CodeEditor *memo = w->ActiveEditor->AdvMemo;
        memo->viewport()->repaint();
        settle();
        return memo->horizontalScrollBar()->isVisible();
    };
    w->actNewSource->trigger();
    QVERIFY(w->ActiveEditor->AdvMemo->text().isEmpty());
    QVERIFY(!scrollsSideways());
    w->OpenPage(env->writeFile("src/notes.txt", "one line\r\ntwo line\r\n"), false, hlNone, true);
    QVERIFY(!scrollsSideways());

    const QByteArray wide = "Dim wCount As Byte ' " + QByteArray(200, 'w') + "\r\n";
    w->OpenPage(env->writeFile("src/wide.bas", "Device = 18F452\r\n" + wide), false, hlTavrin, true);
    QTRY_VERIFY(scrollsSideways());
    // Once the long line is gone there is nothing left to scroll to.
    CodeEditor *memo = w->ActiveEditor->AdvMemo;
    memo->selectAll();
    memo->removeSelectedText();
    memo->insert("x = 1");
    QVERIFY(!scrollsSideways());
}

void tst_NetbookScreen::theHexViewSharesItsWidthByWhatEachHalfShows_data()
{
    QTest::addColumn<int>("codeBytes");  // per record: two for each word a code line shows
    QTest::addColumn<int>("dataBytes");  // per record: two for each byte a data line shows
    QTest::addColumn<bool>("bothWhole");
    QTest::newRow("a short program beside a few EEPROM bytes") << 4 << 8 << true;
    QTest::newRow("full lines in both halves") << 16 << 16 << false;
}

// The halves share the width by the lines each pane shows: both show them whole where the room
// allows, and in less room neither is squeezed for the other.
void tst_NetbookScreen::theHexViewSharesItsWidthByWhatEachHalfShows()
{
    QFETCH(int, codeBytes);
    QFETCH(int, dataBytes);
    QFETCH(bool, bothWhole);
    registerCompiler(*env, TestEnvironment::fixtureCompiler());
    HexTestProgram program;
    for (uint32_t i = 0; i < 40; ++i)
        program.records.push_back({i * 16, std::vector<uint8_t>(codeBytes, uint8_t(i))});
    for (uint32_t i = 0; i < 8; ++i)
        program.records.push_back({0xF00000 + i * 16, std::vector<uint8_t>(dataBytes, uint8_t(i))});
    env->writeFile("src/prog.hex", QByteArray::fromStdString(program.hexText()));
    Run run;
    MainWindow *w = run.main();
    w->OpenPage(env->writeFile("src/prog.bas", "Device = 18F46K22\r\n"), false, hlTavrin, true);
    QTabBar *views = w->ActiveEditor->tsEditorTabs;
    int hexView = 0;
    while (hexView < views->count() && views->tabText(hexView) != "Hex File")
        ++hexView;
    QTest::mouseClick(views, Qt::LeftButton, {}, views->tabRect(hexView).center());
    settle();
    auto *viewer = qobject_cast<HexFileViewer *>(fmHexFileViewer.data());
    QVERIFY(viewer && viewer->isVisible());
    QCOMPARE(viewer->CodePane()->lines(), 41);  // 40 lines, and the empty one after the last line end
    QCOMPARE(viewer->DataPane()->lines(), 9);

    // The widest line of a pane, and how much of it the pane's view has room for.
    const auto widest = [](QsciScintilla *pane) {
        int widest = 0;
        for (const QString &line : pane->text().split("\r\n"))
            widest = std::max(widest, QFontMetrics(pane->font()).horizontalAdvance(line.trimmed()));
        return widest;
    };
    const auto shown = [&](QsciScintilla *pane) { return double(pane->viewport()->width()) / widest(pane); };
    const double code = shown(viewer->CodePane()), data = shown(viewer->DataPane());
    const QString parts = QString("%1 of the code lines shown, %2 of the data lines").arg(code).arg(data);
    if (bothWhole) {
        QVERIFY2(code >= 1 && data >= 1, qPrintable(parts));
    } else {
        // Too little room for both: each half shows a like part of its lines.
        QVERIFY2(code < 1 && data < 1, qPrintable(parts));
        QVERIFY2(qAbs(code - data) < 0.1, qPrintable(parts));
    }
}

void tst_NetbookScreen::codeExplorerNamesCutShortShowWholeAsTooltips()
{
    const QString variable = "a_very_long_variable_name_for_the_explorer";
    const QString procedure = "a_very_long_procedure_name_that_is_cut";
    Run run;
    MainWindow *w = run.main();
    w->OpenPage(env->writeFile("src/names.bas", "Device = 18F452\r\nDim wCount As Byte\r\nDim " + variable.toUtf8() +
                                                    " As Word\r\nProc " + procedure.toUtf8() + "(pValue As Byte)\r\nEndProc\r\n"),
                false, hlTavrin, true);
    QTreeView *tree = w->fmCodeExplorerVT->vtCodeExplr;
    tree->expandAll();
    settle();
    const auto item = [tree](const QString &name) {
        const QModelIndexList found =
            tree->model()->match(tree->model()->index(0, 0), Qt::DisplayRole, name, 1, Qt::MatchExactly | Qt::MatchRecursive);
        return found.value(0);
    };
    // The tooltip shown while the pointer rests on the item.
    const auto tipOf = [tree](const QModelIndex &index) {
        const QPoint at = tree->visualRect(index).center();
        QHelpEvent rest(QEvent::ToolTip, at, tree->viewport()->mapToGlobal(at));
        QApplication::sendEvent(tree->viewport(), &rest);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    // A name the pane shows whole has no tooltip (asked first: a tooltip shown lingers a moment).
    QVERIFY(item("wCount").isValid());
    QCOMPARE(tipOf(item("wCount")), QString());
    for (const QString &name : {variable, procedure}) {
        const QModelIndex index = item(name);
        QVERIFY2(index.isValid(), qPrintable(name));
        QVERIFY(tree->fontMetrics().horizontalAdvance(name) > tree->viewport()->width());
        QCOMPARE(tipOf(index), name);
    }
}

// The File Explorer's folders, in the pane as wide as it first starts on the netbook: a folder
// name the pane cuts short, with "..." or at its edge (deep in the tree a folder shows little
// more than its icon), shows whole as a tooltip; a name shown whole has none.
void tst_NetbookScreen::fileExplorerNamesCutShortShowWholeAsTooltips()
{
    const QString longName = "a folder named at length for the programs of the greenhouse";
    QDir home(env->home());
    QVERIFY(home.mkpath(longName) && home.mkpath("src"));
    // Enough folders that the tree always scrolls up and down, whatever the machine's root holds:
    // its bar narrows the pane to where the short name is cut.
    for (int i = 0; i < 60; ++i)
        QVERIFY(home.mkpath(QString("more %1").arg(i, 2, 10, QChar('0'))));
    Run run;
    MainWindow *w = run.main();
    w->tsLHTabs->setCurrentIndex(2);
    settle();
    auto *tree = w->pnlFileExpl->findChild<QTreeView *>("ShellTreeView");
    QVERIFY(tree && tree->isVisible());
    auto *model = qobject_cast<QFileSystemModel *>(tree->model());
    QVERIFY(model);
    const QModelIndex homeFolder = model->index(home.path());
    tree->expand(homeFolder);
    QTRY_VERIFY(model->rowCount(homeFolder) >= 62);
    const QModelIndex root = model->index(0, 0);
    const QModelIndex folder = model->index(home.filePath(longName));
    const QModelIndex src = model->index(home.filePath("src"));
    // Scrolled to once the folders' rows are laid out.
    const auto inSight = [tree](const QModelIndex &index) {
        tree->scrollTo(index);
        return tree->viewport()->rect().contains(tree->visualRect(index).center());
    };
    const auto tipOf = [tree, &inSight](const QModelIndex &index) {
        if (!QTest::qWaitFor([&] { return inSight(index); }))
            return QString("not in sight");
        const QPoint at = tree->visualRect(index).center();
        QHelpEvent rest(QEvent::ToolTip, at, tree->viewport()->mapToGlobal(at));
        QApplication::sendEvent(tree->viewport(), &rest);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    QCOMPARE(tipOf(root), QString());  // asked first: a tooltip shown lingers a moment
    QVERIFY(tree->fontMetrics().horizontalAdvance(longName) > tree->viewport()->width());
    QCOMPARE(tipOf(folder), longName);
    const int iconWidth = tree->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, tree);
    QVERIFY(tree->visualRect(src).left() + iconWidth + tree->fontMetrics().horizontalAdvance("src") >
            tree->viewport()->width());
    QCOMPARE(tipOf(src), QString("src"));
}

int main(int argc, char **argv) { return runOnScreen<tst_NetbookScreen>(argc, argv, "netbook", 800, 600); }

#include "tst_NetbookScreen.moc"

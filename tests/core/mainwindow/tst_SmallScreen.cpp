// The main window on a 1024 by 768 screen at 96 dots per inch, as it first starts there (the
// window covering the screen, each side pane a fifth of it): nothing in it widens the window past
// the screen, squeezes the panes, or cuts a text that the pane could show whole.
#include "MainWindowRun.h"

#include "build/VersionPane.h"
#include "DesktopIcons.h"
#include "ElidedLabel.h"
#include "explorers/CodeExplorer.h"
#include "explorers/LibraryExplorer.h"
#include "pages/WelcomePage.h"
#include "project/ProjectManager.h"
#include "OffscreenScreen.h"
#include "PromptedTests.h"
#include "ScriptedPrompter.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QToolBar>
#include <QToolButton>

namespace {

// Lets the layouts settle as they do between two events of a running program.
void settle()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

// The tool button that stands for the action in a toolbar.
QToolButton *buttonFor(QWidget *bar, QAction *action)
{
    for (QToolButton *button : bar->findChildren<QToolButton *>())
        if (button->defaultAction() == action)
            return button;
    return nullptr;
}

bool showsWhole(const QWidget *child, const QWidget *within)
{
    const QRect place(child->mapTo(within, QPoint(0, 0)), child->size());
    return child->isVisible() && within->rect().contains(place);
}

}  // namespace

class tst_SmallScreen : public PromptedTests {
    Q_OBJECT

private slots:
    void theScreenIsSmall();
    void theVersionTabKeepsTheWindowOnTheScreen();
    void theVersionBoxesFitTheirNumbers();
    void welcomeCardsWrapAndNoLinkIsCut();
    void paneToolbarsShowEveryButton();
    void longPaneHeadersElideWithTheirTextAsTooltip();
};

void tst_SmallScreen::theScreenIsSmall()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    QCOMPARE(screen->size(), QSize(1024, 768));
    QCOMPARE(screen->devicePixelRatio(), 1.0);
}

void tst_SmallScreen::theVersionTabKeepsTheWindowOnTheScreen()
{
    Run run;
    MainWindow *w = run.main();
    settle();
    const int left = w->pnlLeftHandDock->width();
    const int right = w->pnlRightHandDock->width();
    QVERIFY(left >= 200 && right >= 200);
    w->tsInfo->setCurrentIndex(1);
    settle();
    QVERIFY(w->fmVersion->isVisible());
    QVERIFY2(w->screen()->availableGeometry().contains(w->frameGeometry()),
             qPrintable(QString("window %1 px wide").arg(w->frameGeometry().width())));
    QCOMPARE(w->pnlLeftHandDock->width(), left);
    QCOMPARE(w->pnlRightHandDock->width(), right);
    // Every box and the Apply button stay in sight, on as many rows as they need, above the notes.
    VersionPane *pane = w->fmVersion;
    for (QWidget *control :
         std::initializer_list<QWidget *>{pane->seMajor, pane->seMinor, pane->seRelease, pane->seBuild, pane->btnApply}) {
        QVERIFY2(showsWhole(control, pane), qPrintable(control->objectName()));
        const QRect place(control->mapTo(pane, QPoint(0, 0)), control->size());
        QVERIFY2(!place.intersects(pane->memNotes->geometry()), qPrintable(control->objectName()));
    }
}

void tst_SmallScreen::theVersionBoxesFitTheirNumbers()
{
    Run run;
    VersionPane *pane = run.main()->fmVersion;
    run.main()->tsInfo->setCurrentIndex(1);
    settle();
    QSpinBox *build = pane->seBuild;
    const int small = build->width();
    // Sized for a version number, not for the ten digits and the sign of the integers' range.
    QVERIFY2(small < build->fontMetrics().horizontalAdvance("-2147483648"), qPrintable(QString::number(small)));
    // A number with more digits than the box had room for widens it, so it shows whole.
    build->setValue(1234567890);
    settle();
    QVERIFY(build->width() > small);
    QVERIFY(build->findChild<QLineEdit *>()->width() >= build->fontMetrics().horizontalAdvance("1234567890"));
}

void tst_SmallScreen::welcomeCardsWrapAndNoLinkIsCut()
{
    Run run;
    settle();
    QVERIFY(run.tabs().contains("Welcome"));
    auto *page = run.main()->findChild<WelcomePage *>();
    QVERIFY(page && page->isVisible());
    // The cards wrap to the page's width: nothing to scroll sideways to.
    auto *scroll = page->findChild<QScrollArea *>("sbPage");
    QVERIFY(!scroll->horizontalScrollBar()->isVisible());
    for (const char *name : {"pnlProjects", "pnlRecent", "pnlDocumentation", "pnlSupport"}) {
        auto *card = page->findChild<QWidget *>(name);
        QVERIFY2(showsWhole(card, scroll->viewport()), name);
        // Its caption and links whole: as wide as their texts ask.
        for (QWidget *text : card->findChildren<QWidget *>()) {
            if (!qobject_cast<QLabel *>(text) && !qobject_cast<QPushButton *>(text))
                continue;
            QVERIFY2(text->width() >= text->sizeHint().width(),
                     qPrintable(QString("%1 in %2").arg(text->property("text").toString(), name)));
            QVERIFY2(showsWhole(text, card), qPrintable(text->property("text").toString()));
        }
    }
}

void tst_SmallScreen::paneToolbarsShowEveryButton()
{
    Run run;
    MainWindow *w = run.main();
    ProjectManager *projects = w->fmProjManager;
    w->tsRHTabs->setCurrentIndex(1);
    settle();
    QVERIFY(w->pnlRightHandDock->width() <= 1024 / 5);
    for (QAction *action : {projects->actOpenProject, projects->actNewProject, projects->actOpenAllFiles,
                            projects->actCloseProject, projects->actEditProject, projects->actAddFileToProj,
                            projects->actAddNew, projects->actRemove, projects->actExpand, projects->actCollapse}) {
        QToolButton *button = buttonFor(projects, action);
        QVERIFY2(button && showsWhole(button, projects), qPrintable(action->text()));
    }
    w->tsRHTabs->setCurrentIndex(0);
    settle();
    for (QAction *action : w->tbClips->actions())
        QVERIFY2(showsWhole(w->tbClips->widgetForAction(action), w->pnlCodeList), qPrintable(action->toolTip()));

    auto *code = w->fmCodeExplorerVT;
    for (QWidget *button : std::initializer_list<QWidget *>{code->ToolButton1, code->ToolButton2, code->tbSort})
        QVERIFY2(showsWhole(button, code), qPrintable(button->objectName()));
    w->tsLHTabs->setCurrentIndex(1);
    settle();
    auto *libraries = w->fmLibExplorer;
    for (QWidget *button : std::initializer_list<QWidget *>{libraries->tbtnExpandAll, libraries->tbtnCollapseAll,
                                                           libraries->tbtnShowMenu})
        QVERIFY2(showsWhole(button, libraries), qPrintable(button->objectName()));
}

void tst_SmallScreen::longPaneHeadersElideWithTheirTextAsTooltip()
{
    Run run;
    MainWindow *w = run.main();
    settle();
    const QString full = "Drag/drop code to/from from Clip List";
    QLabel *header = w->lblRHHeader;
    QVERIFY(header->fontMetrics().horizontalAdvance(full) > header->contentsRect().width());
    QCOMPARE(header->text(), header->fontMetrics().elidedText(full, Qt::ElideRight, header->contentsRect().width()));
    QVERIFY(header->fontMetrics().horizontalAdvance(header->text()) <= header->contentsRect().width());
    QCOMPARE(header->toolTip(), full);
    // A header that fits, here the Project Manager's empty one, has no tooltip.
    w->tsRHTabs->setCurrentIndex(1);
    settle();
    QCOMPARE(header->text(), QString());
    QCOMPARE(header->toolTip(), QString());
}

int main(int argc, char **argv)
{
    // Toolbars show pictures, not captions, as in the program.
    return runOnScreen<tst_SmallScreen>(argc, argv, "small", 1024, 768, useDesktopIconThemes);
}

#include "tst_SmallScreen.moc"

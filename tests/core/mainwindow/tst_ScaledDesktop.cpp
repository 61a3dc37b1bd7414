// The main window on a 1920 by 1080 screen of a desktop scaled to 125 % (120 dots per inch):
// Qt reports 96 logical dots per inch and a pixel ratio of 1.25, and lays out 1536 by 864
// device-independent pixels. The first-start window and the icon sizes follow the real density.
#include "MainWindowRun.h"

#include "pages/AboutBox.h"
#include "explorers/CodeExplorer.h"
#include "OffscreenScreen.h"
#include "PromptedTests.h"
#include "ScriptedPrompter.h"

#include <QLabel>
#include <QScreen>
#include <QToolBar>
#include <QTreeView>

class tst_ScaledDesktop : public PromptedTests {
    Q_OBJECT

private slots:
    void theScreenIsScaled();
    void firstStartWindowIsTwoThirdsOfTheScreen();
    void iconsTakeTheBandOf120DotsPerInch();
    void aboutBoxGivesTheScreensOwnPixels();
};

void tst_ScaledDesktop::theScreenIsScaled()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    QCOMPARE(screen->size(), QSize(1536, 864));
    QCOMPARE(qRound(screen->logicalDotsPerInch()), 96);
    QCOMPARE(screen->devicePixelRatio(), 1.25);
}

void tst_ScaledDesktop::firstStartWindowIsTwoThirdsOfTheScreen()
{
    Run run;
    MainWindow *w = run.main();
    QCOMPARE(w->size(), QSize(1024, 729));
    QVERIFY(QGuiApplication::primaryScreen()->availableGeometry().contains(w->frameGeometry()));
    // Each side pane a fifth of the window, the bottom pane a sixth.
    QVERIFY(qAbs(w->pnlLeftHandDock->width() - 1024 / 5) <= 2);
    QVERIFY(qAbs(w->pnlRightHandDock->width() - 1024 / 5) <= 2);
}

void tst_ScaledDesktop::iconsTakeTheBandOf120DotsPerInch()
{
    Run run;
    MainWindow *w = run.main();
    // 24 and 16 pixels of the screen: 19 and 13 device-independent ones.
    QCOMPARE(w->IconSizes().toolbar, 24);
    QCOMPARE(w->IconSizes().menu, 16);
    QCOMPARE(w->tbFiles->iconSize(), QSize(19, 19));
    QCOMPARE(w->IconSizes().closeButtons, 24);
    w->mnuLargeIcons->trigger();
    QCOMPARE(w->tbFiles->iconSize(), QSize(26, 26));  // 32 pixels
    // The explorers' trees one size up from 96 dots per inch: 24 pixels.
    auto *tree = w->findChild<CodeExplorer *>()->vtCodeExplr;
    QCOMPARE(tree->iconSize(), QSize(19, 19));
}

void tst_ScaledDesktop::aboutBoxGivesTheScreensOwnPixels()
{
    Run run;
    QVERIFY(fmQMXAbout->HTMLabel3->text().endsWith("Screen resolution 120 dpi (1920 by 1080)"));
}

int main(int argc, char **argv)
{
    qputenv("QT_FONT_DPI", "120");
    return runOnScreen<tst_ScaledDesktop>(argc, argv, "scaled", 1920, 1080);
}

#include "tst_ScaledDesktop.moc"

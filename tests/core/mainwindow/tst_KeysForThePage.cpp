// The keys the user presses on the real window go to the page shown, never to the toolbar's
// programmer selector: with no page, with the welcome page at start or after Close All, with a
// PDF page left by Ctrl+W on a source, and with a project open but no page. The selector changes
// only when the user goes to it.
#include "MainWindowRun.h"
#include "pages/PdfPage.h"
#include "pages/PdfViewer.h"
#include "pages/WelcomePage.h"
#include "project/ProjectManager.h"
#include "PromptedTests.h"
#include "settings/Settings.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QAbstractItemView>
#include <QScrollBar>
#include <QWheelEvent>
#include <QtTest>

#include <functional>

namespace {

QString manual() { return TestEnvironment::fixtureCompiler() + "/Docs/1 - Tavrin Compiler Manual.pdf"; }

// Brings the window to the state; returns the page shown (nullptr for none).
using State = std::function<QWidget *(const TestEnvironment &, MainWindow &)>;

// Typed as the user types: to the window, which hands the key to its focus widget.
void press(MainWindow &w, Qt::Key key, Qt::KeyboardModifiers modifiers = {})
{
    QTest::keyClick(w.windowHandle(), key, modifiers);
}

// One notch of the wheel turned towards the user, over the middle of the control.
void turnWheel(QWidget *control)
{
    const QPointF at = QRectF(control->rect()).center();
    QWheelEvent notch(at, control->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(control, &notch);
}

}  // namespace

Q_DECLARE_METATYPE(State)

class tst_KeysForThePage : public PromptedTests {
    Q_OBJECT

    // Settings with one programmer, "StandIn", and the selector on "<none>"; `welcome` as chosen.
    void storeSettings(bool welcome)
    {
        registerCompiler(*env, TestEnvironment::fixtureCompiler());
        Run first(false);
        ProgrammerTool tool;
        tool.DisplayName = "StandIn";
        tool.FileName = "/bin/true";
        tool.CanEdit = true;
        IDESettings->AvailableProgrammers().Add(tool);
        AppPreferences prefs = IDESettings->Preferences();
        prefs.DefaultProgrammer = 0;
        prefs.ShowWelcomePage = welcome;
        prefs.OpenLastFilesOnRestart = false;
        IDESettings->SetPreferences(prefs);
        QVERIFY(first.close());
        prompter->asked.clear();
    }
    std::unique_ptr<Run> start()
    {
        auto run = std::make_unique<Run>();
        MainWindow *w = run->main();
        w->activateWindow();
        if (!QTest::qWaitForWindowActive(w))
            qWarning("main window not active");
        return run;
    }

private slots:
    void pageKeysLeaveTheProgrammerAsItWas_data()
    {
        QTest::addColumn<bool>("welcome");
        QTest::addColumn<State>("state");
        QTest::newRow("no page") << false << State([](const TestEnvironment &, MainWindow &) -> QWidget * {
            return nullptr;
        });
        QTest::newRow("Welcome at start") << true << State([](const TestEnvironment &, MainWindow &w) -> QWidget * {
            return w.PageForm(0);
        });
        QTest::newRow("after Close All") << true << State([](const TestEnvironment &env, MainWindow &w) -> QWidget * {
            w.OpenPage(env.writeFile("src/a.bas", "x = 1\r\n"), false, hlTavrin, true);
            w.ActCloseAll->trigger();
            return nullptr;
        });
        QTest::newRow("a PDF page after Ctrl+W on a source")
            << false << State([](const TestEnvironment &env, MainWindow &w) -> QWidget * {
                   w.OpenPage(manual(), false, hlTavrin, true);
                   w.OpenPage(env.writeFile("src/a.bas", "x = 1\r\n"), false, hlTavrin, true);
                   press(w, Qt::Key_W, Qt::ControlModifier);
                   return w.PageForm(w.EditorTabs->currentIndex());
               });
        QTest::newRow("a PDF that cannot be read") << false << State([](const TestEnvironment &env, MainWindow &w) -> QWidget * {
            w.OpenPage(env.writeFile("docs/broken.pdf", "not a PDF"), false, hlTavrin, true);
            return w.PageForm(w.EditorTabs->currentIndex());
        });
        QTest::newRow("a project without a page")
            << false << State([](const TestEnvironment &env, MainWindow &w) -> QWidget * {
                   const QString main = env.writeFile("src/Blinky.bas", "Device = 18F452\r\nMain:\r\n");
                   const QString project = env.writeFile(
                       "src/Blinky.xvproj", "Project File for Tavrin Studio\r\nName=Blinky.xvproj\r\nDevice=18F452\r\n"
                                            "Core=16\r\nXtal=20\r\n\r\nMain=" + main.toUtf8() + "\r\n\r\n[Sources]\r\n" +
                                            main.toUtf8() + "\r\n[EndSrcs]\r\n\r\n[Libraries]\r\n[EndLibs]\r\n\r\n"
                                            "[Data]\r\n[EndData]\r\n");
                   w.fmProjManager->OpenProject(project);
                   press(w, Qt::Key_W, Qt::ControlModifier);  // Close All would close the project too
                   return w.fmProjManager->IsOpen() ? nullptr : &w;  // the window itself: no project
               });
    }
    void pageKeysLeaveTheProgrammerAsItWas()
    {
        QFETCH(bool, welcome);
        QFETCH(State, state);
        storeSettings(welcome);
        auto run = start();
        MainWindow &w = *run->main();
        QCOMPARE(w.cmbCurrentProg->currentText(), QString("<none>"));
        QWidget *page = state(*env, w);
        QVERIFY2(page != &w, "the project did not stay open");
        QCOMPARE(page != nullptr, w.PageCount() > 0);
        for (Qt::Key key : {Qt::Key_Down, Qt::Key_Up, Qt::Key_PageDown, Qt::Key_PageUp, Qt::Key_Down, Qt::Key_Down}) {
            press(w, key);
            QCOMPARE(w.cmbCurrentProg->currentIndex(), 0);
            QVERIFY(!w.actProgram->isEnabled());
        }
        QVERIFY(!w.cmbCurrentProg->hasFocus());
        // The page shown has the keys.
        if (page)
            QVERIFY2(page->isAncestorOf(QApplication::focusWidget()),
                     qPrintable(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : "nothing"));
    }

    // On a window too low for the whole welcome page, Down scrolls it and Up scrolls back.
    void theWelcomePageScrollsWithTheArrows()
    {
        storeSettings(true);
        auto run = start();
        MainWindow &w = *run->main();
        w.resize(900, 520);
        QScrollBar *bar = fmWelcome->findChild<QAbstractScrollArea *>("sbPage")->verticalScrollBar();
        QTRY_VERIFY(bar->maximum() > 0);
        press(w, Qt::Key_Down);
        QVERIFY(bar->value() > 0);
        press(w, Qt::Key_Up);
        QCOMPARE(bar->value(), 0);
        QCOMPARE(w.cmbCurrentProg->currentIndex(), 0);
    }

    // Page Down on the manual pages it on; Page Up goes back.
    void aPdfPageTakesThePagingKeys()
    {
        storeSettings(false);
        auto run = start();
        MainWindow &w = *run->main();
        w.OpenPage(manual(), false, hlTavrin, true);
        QScrollBar *bar = fmPDFPage->gtPDFViewer1->verticalScrollBar();
        QVERIFY(bar->maximum() > 0);
        QCOMPARE(bar->value(), 0);
        press(w, Qt::Key_PageDown);
        const int paged = bar->value();
        QVERIFY(paged > 0);
        press(w, Qt::Key_PageUp);
        QVERIFY(bar->value() < paged);
        QCOMPARE(w.cmbCurrentProg->currentIndex(), 0);
    }

    // The user goes to the selector with Tab, Shift+Tab or a click, and chooses: only then it
    // changes.
    void theSelectorChangesWhenTheUserGoesToIt_data()
    {
        QTest::addColumn<QString>("road");
        QTest::newRow("Tab") << "Tab";
        QTest::newRow("Shift+Tab") << "Shift+Tab";
        QTest::newRow("click") << "click";
    }
    void theSelectorChangesWhenTheUserGoesToIt()
    {
        QFETCH(QString, road);
        storeSettings(true);
        auto run = start();
        MainWindow &w = *run->main();
        QComboBox *selector = w.cmbCurrentProg;
        if (road == "click") {
            QTest::mouseClick(selector, Qt::LeftButton);
            QTRY_VERIFY(selector->view()->isVisible());
            QCOMPARE(selector->currentIndex(), 0);  // opened, not yet chosen
            QTest::keyClick(selector->view(), Qt::Key_Down);
            QTest::keyClick(selector->view(), Qt::Key_Return);
            QTRY_VERIFY(!selector->view()->isVisible());
        } else {
            const bool back = road == "Shift+Tab";
            for (int i = 0; i < 200 && !selector->hasFocus(); ++i)
                press(w, back ? Qt::Key_Backtab : Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
            QVERIFY(selector->hasFocus());
            QCOMPARE(selector->currentIndex(), 0);  // reached, not yet chosen
            press(w, Qt::Key_Down);
        }
        QCOMPARE(selector->currentText(), QString("StandIn"));
        QVERIFY(w.actProgram->isEnabled());
    }

    // The wheel turned over the selector on the way to the page changes nothing; once the user
    // has gone to it, the wheel chooses as the arrows do.
    void theWheelChoosesOnlyOnceTheUserWentToTheSelector()
    {
        storeSettings(true);
        auto run = start();
        MainWindow &w = *run->main();
        QComboBox *selector = w.cmbCurrentProg;
        for (int turn = 0; turn < 2; ++turn) {
            turnWheel(selector);
            QCOMPARE(selector->currentText(), QString("<none>"));
            QVERIFY(!selector->hasFocus());
        }
        QVERIFY(!w.actProgram->isEnabled());
        for (int i = 0; i < 200 && !selector->hasFocus(); ++i)
            press(w, Qt::Key_Tab);
        QVERIFY(selector->hasFocus());
        turnWheel(selector);
        QCOMPARE(selector->currentText(), QString("StandIn"));
        QVERIFY(w.actProgram->isEnabled());
    }
};

QTEST_MAIN(tst_KeysForThePage)
#include "tst_KeysForThePage.moc"

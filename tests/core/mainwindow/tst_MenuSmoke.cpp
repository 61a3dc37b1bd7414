// Every command of the main window's menus and tool bars, run on the real window with a BASIC
// page, a text page and no page at all: none may crash, hang or leave a dialog open. Questions
// are cancelled; any window that opens modally is closed again.
#include "MainWindowRun.h"
#include "project/ProjectManager.h"
#include "ScriptedPrompter.h"
#include "TestEnvironment.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QToolBar>
#include <QUrl>
#include <QWidget>
#include <QWidgetAction>

#include <functional>
#include <memory>

// While it lives, anything that opens modally is closed at once, like a user pressing Escape.
class ModalCloser {
public:
    ModalCloser()
    {
        QObject::connect(&timer, &QTimer::timeout, [] {
            if (QWidget *modal = QApplication::activeModalWidget())
                modal->close();
        });
        timer.start(20);
    }

private:
    QTimer timer;
};

class tst_MenuSmoke : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnvironment> env;
    std::unique_ptr<ScriptedPrompter> prompter;

    // Every action reachable from the menu bar (submenus too) and the tool bars, once each.
    static QList<QAction *> commands(MainWindow *w)
    {
        QList<QAction *> found;
        std::function<void(QMenu *)> walk = [&](QMenu *menu) {
            for (QAction *a : menu->actions()) {
                if (a->menu())
                    walk(a->menu());
                else if (!a->isSeparator() && !found.contains(a))
                    found << a;
            }
        };
        for (QAction *a : w->menuBar()->actions())
            if (a->menu())
                walk(a->menu());
        for (QToolBar *bar : w->findChildren<QToolBar *>())
            for (QAction *a : bar->actions())
                if (!a->isSeparator() && !a->menu() && !found.contains(a) && !qobject_cast<QWidgetAction *>(a))
                    found << a;
        return found;
    }

    // Commands that end the program or would wait on the user outside our dialogs.
    static bool skipped(const QAction *a)
    {
        static const QStringList names = {"actExit", "Exit1"};
        return names.contains(a->objectName()) || a->text().remove('&') == "Exit";
    }

    // Runs every enabled command, each on the state `prepare` sets up again before it.
    void runEverything(MainWindow *w, const QString &state, const std::function<void()> &prepare)
    {
        const ModalCloser closer;
        for (QAction *a : commands(w)) {
            prepare();
            if (skipped(a) || !a->isEnabled())
                continue;
            a->trigger();
            QCoreApplication::processEvents();
            QVERIFY2(w->isVisible(), qPrintable(state + ": " + a->text()));
        }
        for (QWidget *top : QApplication::topLevelWidgets())
            if (top != w && top->isVisible() && top->isModal())
                QFAIL(qPrintable(state + ": a modal window stayed open: " + top->windowTitle()));
    }

public slots:
    void ignoreUrl(const QUrl &) {}  // web pages and the help file are not opened here

private slots:
    void init()
    {
        for (const char *scheme : {"http", "https", "file"})
            QDesktopServices::setUrlHandler(scheme, this, "ignoreUrl");
        env = std::make_unique<TestEnvironment>();
        prompter = std::make_unique<ScriptedPrompter>();
        env->writeFile("wine/user.reg", "WINE REGISTRY Version 2\n\n[Software\\\\VostrelleUK\\\\TavrinIDE\\\\Compiler]\n"
                                        "\"Path\"=\"" + TestEnvironment::fixtureCompiler().toUtf8() + "\"\n");
    }
    void cleanup()
    {
        for (const char *scheme : {"http", "https", "file"})
            QDesktopServices::unsetUrlHandler(scheme);
        prompter.reset();
        env.reset();
    }

    // The page the command is to act on, opened again (or made current) before each command.
    static std::function<void()> onPage(MainWindow *w, const QString &file)
    {
        return [w, file] {
            if (!w->ActiveEditor || w->ActiveEditor->GetPageInfo().Filename != file)
                w->OpenPage(file, false, hlTavrin, true);
        };
    }

    void everyCommandRunsOnABasicPage()
    {
        Run run;
        const QString file = env->writeFile("src/prog.bas", "Device = 18F452\r\nMain:\r\n  High PORTB.0\r\n");
        runEverything(run.main(), "BASIC page", onPage(run.main(), file));
    }

    void everyCommandRunsOnATextPage()
    {
        Run run;
        runEverything(run.main(), "text page", onPage(run.main(), env->writeFile("src/notes.txt", "notes\r\n")));
    }

    // The page's own menus (its pop-up and bookmark menu) and the tab menu: their actions belong
    // to a page that a command may close, so each is looked up afresh on the page prepared for it.
    void everyPageMenuItemRuns()
    {
        Run run;
        MainWindow *w = run.main();
        const std::function<void()> prepare =
            onPage(w, env->writeFile("src/prog.bas", "Device = 18F452\r\nMain:\r\n  High PORTB.0\r\n"));
        prepare();
        const QList<std::function<QMenu *()>> menus = {
            [w] { return w->ActiveEditor->MemoPopUpExt; },
            [w] { return w->ActiveEditor->BookmarkMenu; },
            [w] { return w->puTabs; },
        };
        const ModalCloser closer;
        for (const auto &menu : menus) {
            prepare();
            const int count = int(menu()->actions().size());
            for (int i = 0; i < count; ++i) {
                prepare();
                const QList<QAction *> actions = menu()->actions();
                if (i >= actions.size())
                    break;
                QAction *a = actions[i];
                if (a->isSeparator() || a->menu() || !a->isEnabled())
                    continue;
                a->trigger();
                QCoreApplication::processEvents();
                QVERIFY2(w->isVisible(), qPrintable(a->text()));
            }
        }
    }

    // With a project open: the window's commands and the project manager's menus.
    void everyCommandRunsWithAProjectOpen()
    {
        Run run;
        MainWindow *w = run.main();
        const QString main = env->writeFile("src/Blinky.bas", "Device = 18F452\r\nMain:\r\n");
        const QString lib = env->writeFile("src/util.inc", "Proc Util()\r\nEndProc\r\n");
        const QString project = env->writeFile(
            "src/Blinky.xvproj", "Project File for Tavrin Studio\r\nName=Blinky.xvproj\r\nDevice=18F452\r\nCore=16\r\n"
                                 "Xtal=20\r\n\r\nMain=" + main.toUtf8() + "\r\n\r\n[Sources]\r\n" + main.toUtf8() +
                                 "\r\n[EndSrcs]\r\n\r\n[Libraries]\r\n" + lib.toUtf8() + "\r\n[EndLibs]\r\n\r\n[Data]\r\n[EndData]\r\n");
        auto prepare = [w, project, main] {
            if (!w->fmProjManager->IsOpen())
                w->fmProjManager->OpenProject(project);
            if (!w->ActiveEditor || w->ActiveEditor->GetPageInfo().Filename != main)
                w->OpenPage(main, false, hlTavrin, true);
        };
        prepare();
        QVERIFY(w->fmProjManager->IsOpen());
        runEverything(w, "project", prepare);
        for (QMenu *menu : {w->fmProjManager->puProjects, w->fmProjManager->puNewFile})
            for (QAction *a : menu->actions()) {
                prepare();
                if (!a->isSeparator() && !a->menu() && a->isEnabled())
                    a->trigger();
                QCoreApplication::processEvents();
            }
    }

    void everyCommandRunsWithoutPages()
    {
        Run run;
        MainWindow *w = run.main();
        runEverything(w, "no page", [w] { w->ActCloseAll->trigger(); });
    }
};

QTEST_MAIN(tst_MenuSmoke)
#include "tst_MenuSmoke.moc"

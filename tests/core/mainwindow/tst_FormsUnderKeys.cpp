// A seeded run of keys through each form of the running program, as a keyboard user who presses
// whatever comes: every Options page, Find and Replace, Project Setup, Search Paths, both wizards,
// the Fuses grid, Bit Names, the ASCII table and the Version tab. The program must stay alive and
// Qt must never warn about an editor or a widget (a cell's list once closed twice and crashed).
#include "build/VersionPane.h"
#include "editor/FindDialogs.h"
#include "explorers/SearchPathsDialog.h"
#include "fuses/FuseConfigurator.h"
#include "lists/AsciiTable.h"
#include "lists/BitNamesDialog.h"
#include "MainWindowRun.h"
#include "options/OptionsDialog.h"
#include "project/ProjectSetupDialog.h"
#include "ScriptedPrompter.h"
#include "TestEnvironment.h"
#include "wizards/InterruptWizard.h"
#include "wizards/PinSelectWizard.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

constexpr int KeysPerForm = 300;

// A key as the keyboard sends it; Escape and Return, which mostly close the form, come less often.
struct Press {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int weight;
};
const QList<Press> Presses = {
    {Qt::Key_Tab, Qt::NoModifier, 3},   {Qt::Key_Backtab, Qt::ShiftModifier, 3},
    {Qt::Key_Down, Qt::AltModifier, 3}, {Qt::Key_Up, Qt::NoModifier, 3},
    {Qt::Key_Down, Qt::NoModifier, 3},  {Qt::Key_Return, Qt::NoModifier, 1},
    {Qt::Key_Escape, Qt::NoModifier, 1}, {Qt::Key_Space, Qt::NoModifier, 3},
    {Qt::Key_F2, Qt::NoModifier, 3},    {Qt::Key_F4, Qt::NoModifier, 3},
    {Qt::Key_A, Qt::NoModifier, 3},     {Qt::Key_0, Qt::NoModifier, 3},  // any letter, any digit
};

// While it lives, a window that opens modally over the form under keys, or a menu that waits for
// a choice, is closed at once, as a user would close it; the form itself stays.
class ModalCloser {
public:
    explicit ModalCloser(const QWidget *form)
    {
        QObject::connect(&timer, &QTimer::timeout, [form] {
            if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget()))
                menu->close();
            QWidget *modal = QApplication::activeModalWidget();
            if (modal && modal != form)
                modal->close();
        });
        timer.start(30);
    }

private:
    QTimer timer;
};

// A form, how the user opens it, and whether it is a window of its own (closed after each
// stretch of keys) or a part of the main window.
struct Form {
    QString name;
    std::function<QWidget *()> widget;
    std::function<void()> open;
    bool window = true;
};

}  // namespace

class tst_FormsUnderKeys : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnvironment> env;
    std::unique_ptr<ScriptedPrompter> prompter;
    std::unique_ptr<Run> run;

    // The widget the next key goes to: a dropped-down list's, else the focus when it is in the
    // form, else the form's own focus.
    static QWidget *target(QWidget *form)
    {
        if (QWidget *popup = QApplication::activePopupWidget())
            return popup->focusWidget() ? popup->focusWidget() : popup;
        QWidget *focus = QApplication::focusWidget();
        if (focus && (focus == form || form->isAncestorOf(focus)))
            return focus;
        return form->focusWidget() && form->focusWidget()->isVisible() ? form->focusWidget() : form;
    }

    static void press(QWidget *to, QRandomGenerator &random)
    {
        int total = 0;
        for (const Press &p : Presses)
            total += p.weight;
        int pick = random.bounded(total);
        const Press *chosen = &Presses.first();
        for (const Press &p : Presses) {
            chosen = &p;
            if ((pick -= p.weight) < 0)
                break;
        }
        if (chosen->key == Qt::Key_A)
            QTest::keyClick(to, char('a' + random.bounded(26)));
        else if (chosen->key == Qt::Key_0)
            QTest::keyClick(to, char('0' + random.bounded(10)));
        else
            QTest::keyClick(to, chosen->key, chosen->modifiers);
    }

    // Keys into the form until it closes or `count` are sent; returns how many were sent. Each key
    // is followed by what the event loop does after it, deferred deletes included.
    static int keysInto(QWidget *form, QRandomGenerator &random, int count)
    {
        int sent = 0;
        for (; sent < count && form->isVisible(); ++sent) {
            press(target(form), random);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
        return sent;
    }

    // The forms in the order they are run, on a page with a device both wizards know.
    QList<Form> forms()
    {
        MainWindow *w = run->main();
        QList<Form> all;
        const QStringList pages = {"General", "Highlighter", "Headers", "Programmers", "Fuse Config"};
        for (int page = 0; page < pages.size(); ++page)
            all << Form{"Options " + pages[page], [w] { return w->fmOptions; }, [w, page] {
                            w->Options1->trigger();
                            w->fmOptions->PageControl->setCurrentIndex(page);
                        }};
        all << Form{"Find", [w] { return w->FindDialog; }, [w] { w->actFind->trigger(); }};
        all << Form{"Replace", [w] { return w->FindReplaceDialog; }, [w] { w->actReplace->trigger(); }};
        all << Form{"Project Setup", [] { return fmProjSetup.data(); }, [w] { w->actNewProject->trigger(); }};
        all << Form{"Search Paths", [] { return fmSearchPaths.data(); }, [w] {
                        w->Options1->trigger();
                        w->fmOptions->btnLibraryPath->click();
                    }};
        all << Form{"Pin Select wizard", [w] { return w->fmQMXPPSMain; }, [w] { w->PeripheralPinSelect1->trigger(); }};
        all << Form{"Interrupt wizard", [] { return fmInterruptWizard.data(); }, [w] { w->P24InterruptWizard1->trigger(); }};
        all << Form{"Fuses grid", [] { return fmFuseConfig.data(); }, [w] {
                        w->ActiveEditor->tsEditorTabs->setCurrentIndex(1);
                        QVERIFY(fmFuseConfig->FuseGrid->rowCount() > 0);
                        fmFuseConfig->FuseGrid->setFocus();
                    }, false};
        all << Form{"Bit Names", [] { return fmBitNames.data(); },
                    [] { fmBitNames->ShowRegister({"RB0", "RB1", "RB2", "RB3"}, "PORTB"); }};
        all << Form{"ASCII table", [] { return fmAsciiTable.data(); }, [w] { w->ASCITable1->trigger(); }};
        all << Form{"Version tab", [w] { return w->fmVersion; }, [w] { w->tsInfo->setCurrentIndex(1); }, false};
        return all;
    }

private slots:
    void init()
    {
        env = std::make_unique<TestEnvironment>();
        prompter = std::make_unique<ScriptedPrompter>();
        registerCompiler(*env, TestEnvironment::fixtureCompiler());
        run = std::make_unique<Run>();
        run->main()->OpenPage(env->writeFile("src/prog.bas", "Device = 24FJ64GA002\r\nDim wA As Word\r\nMain:\r\n"
                                                             "  wA = 1\r\n"),
                              false, hlTavrin, true);
    }
    void cleanup()
    {
        // Modal or not, every form is closed before the window goes.
        for (QWidget *top : QApplication::topLevelWidgets())
            if (top != run->main() && top->isVisible())
                top->close();
        run.reset();
        prompter.reset();
        env.reset();
    }

    void everyFormTakesAnyKeys_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("seed");
        int seed = 0x7a5;
        for (const char *name : {"Options General", "Options Highlighter", "Options Headers", "Options Programmers",
                                    "Options Fuse Config", "Find", "Replace", "Project Setup", "Search Paths",
                                    "Pin Select wizard", "Interrupt wizard", "Fuses grid", "Bit Names", "ASCII table",
                                    "Version tab"})
            QTest::newRow(name) << QString::fromLatin1(name) << seed++;
    }
    void everyFormTakesAnyKeys()
    {
        QFETCH(QString, name);
        QFETCH(int, seed);
        QTest::failOnWarning(QRegularExpression("editor|widget", QRegularExpression::CaseInsensitiveOption));
        const QList<Form> all = forms();
        const auto found = std::find_if(all.begin(), all.end(), [&](const Form &f) { return f.name == name; });
        QVERIFY(found != all.end());
        const Form &under = *found;
        QRandomGenerator random(seed);
        int sent = 0;
        while (sent < KeysPerForm) {
            // The keys run where the form is open: inside its own event loop when it is modal.
            bool ran = false;
            int stretch = 0;
            QTimer::singleShot(0, run->main(), [&] {
                QWidget *w = under.widget();
                const ModalCloser closer(w);
                if (under.window && w->isVisible())
                    QApplication::setActiveWindow(w);
                stretch = w->isVisible() ? keysInto(w, random, KeysPerForm - sent) : 0;
                if (under.window)
                    w->close();
                ran = true;
            });
            under.open();
            QTRY_VERIFY(ran);
            QVERIFY2(stretch > 0, qPrintable(under.name + " did not open"));
            sent += stretch;
            QVERIFY(run->main()->isVisible());
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        QVERIFY(run->main()->isVisible());
    }
};

QTEST_MAIN(tst_FormsUnderKeys)
#include "tst_FormsUnderKeys.moc"

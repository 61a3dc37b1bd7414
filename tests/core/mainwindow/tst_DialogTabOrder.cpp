// Tab walks every dialog of the running program as it is laid out: down each column of fields
// and buttons, so a keyboard user reaches each field in the order the eye reads them (the
// Replace dialog once sent Tab from "Find what" past "Replace with" to "Match case").
#include "editor/FindDialogs.h"
#include "MainWindowRun.h"
#include "ScriptedPrompter.h"
#include "TestEnvironment.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QStackedWidget>
#include <QTest>

#include <memory>

class tst_DialogTabOrder : public QObject {
    Q_OBJECT

    // The widgets Tab stops at, in the order it visits them from the dialog's first one.
    static QList<QWidget *> tabStops(QDialog *dialog)
    {
        QList<QWidget *> stops;
        for (QWidget *w = dialog->nextInFocusChain(); w != dialog; w = w->nextInFocusChain())
            if (w->window() == dialog && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && w->isVisibleTo(dialog)
                && w->isEnabled() && !w->focusProxy())
                stops << w;
        return stops;
    }
    static QRect placeIn(QDialog *dialog, QWidget *w) { return {w->mapTo(dialog, QPoint(0, 0)), w->size()}; }
    static QString nameOf(QWidget *w)
    {
        return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
    }
    // Every pair of stops in one column (overlapping from left to right) where Tab goes up.
    static QStringList upwardSteps(QDialog *dialog)
    {
        QStringList steps;
        const QList<QWidget *> stops = tabStops(dialog);
        for (qsizetype i = 0; i < stops.size(); ++i)
            for (qsizetype j = i + 1; j < stops.size(); ++j) {
                const QRect earlier = placeIn(dialog, stops[i]), later = placeIn(dialog, stops[j]);
                const bool oneColumn = earlier.left() <= later.right() && later.left() <= earlier.right();
                if (oneColumn && earlier.top() > later.bottom())
                    steps << dialog->objectName() + ": " + nameOf(stops[i]) + " before " + nameOf(stops[j]);
            }
        return steps;
    }
    // The dialog as shown on each page of each of its page sets (a tab widget's pages too).
    static QStringList upwardStepsOnEveryPage(QDialog *dialog)
    {
        QStringList steps = upwardSteps(dialog);
        for (QStackedWidget *stack : dialog->findChildren<QStackedWidget *>()) {
            const int shown = stack->currentIndex();
            for (int page = 0; page < stack->count(); ++page) {
                stack->setCurrentIndex(page);
                QApplication::processEvents();
                steps << upwardSteps(dialog);
            }
            stack->setCurrentIndex(shown);
        }
        steps.removeDuplicates();
        return steps;
    }

private slots:
    void tabGoesDownEveryDialog()
    {
        TestEnvironment env;
        ScriptedPrompter prompter;
        registerCompiler(env, TestEnvironment::fixtureCompiler());
        Run run;
        const QString file = env.writeFile("src/prog.bas", "Device = 18F452\r\nDim wA As Word\r\n");
        run.main()->OpenPage(file, false, hlTavrin, true);
        QStringList dialogs, steps;
        // Showing a dialog runs the event loop, in which the start-up splash may delete itself
        // on its timer: a window gone meanwhile is passed over.
        const QWidgetList windows = QApplication::topLevelWidgets();
        for (const QPointer<QWidget> &window : QList<QPointer<QWidget>>(windows.begin(), windows.end())) {
            auto *dialog = qobject_cast<QDialog *>(window.data());
            if (!dialog)
                continue;
            dialogs << dialog->objectName();
            dialog->show();
            QVERIFY(QTest::qWaitForWindowExposed(dialog));
            steps << upwardStepsOnEveryPage(dialog);
            dialog->hide();
        }
        QVERIFY2(dialogs.contains("FindDialog") && dialogs.contains("FindReplaceDialog"), qPrintable(dialogs.join(", ")));
        QVERIFY2(steps.isEmpty(), qPrintable("\n" + steps.join('\n')));
    }

    void aKeyboardUsersReplacementReachesItsField()
    {
        TestEnvironment env;
        ScriptedPrompter prompter;
        registerCompiler(env, TestEnvironment::fixtureCompiler());
        Run run;
        MainWindow *w = run.main();
        w->OpenPage(env.writeFile("src/prog.bas", "wOld = 1\r\nwOld = 2\r\n"), false, hlTavrin, true);
        w->actReplace->trigger();
        QDialog *replace = w->FindReplaceDialog;
        QVERIFY(QTest::qWaitForWindowExposed(replace));
        // The keys go where the dialog's keyboard focus is.
        QCOMPARE(replace->focusWidget()->objectName(), QString("edFindText"));
        QTest::keyClicks(replace->focusWidget(), "wOld");
        QTest::keyClick(replace->focusWidget(), Qt::Key_Tab);
        QCOMPARE(replace->focusWidget()->objectName(), QString("edReplaceText"));
        QTest::keyClicks(replace->focusWidget(), "wNew");
        // On along the options and buttons to Replace All, and press it.
        for (int tabs = 0; replace->focusWidget()->objectName() != "btnReplaceAll"; ++tabs) {
            QVERIFY(tabs < 10);
            QTest::keyClick(replace->focusWidget(), Qt::Key_Tab);
        }
        QTest::keyClick(replace->focusWidget(), Qt::Key_Space);
        QCOMPARE(w->ActiveEditor->AdvMemo->Lines(), (QStringList{"wNew = 1", "wNew = 2"}));
    }
};

QTEST_MAIN(tst_DialogTabOrder)
#include "tst_DialogTabOrder.moc"

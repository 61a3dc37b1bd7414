// The options dialog of the real main window on an 800 by 600 screen, lower than the dialog's
// tallest page: the dialog fits the screen with its buttons, and its pages scroll to every control.
#include "MainWindowRun.h"

#include "OffscreenScreen.h"
#include "options/OptionsDialog.h"
#include "PromptedTests.h"
#include "ScriptedPrompter.h"

#include <QAction>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>

class tst_OptionsDialogSmallScreen : public PromptedTests {
    Q_OBJECT

private slots:
    void theDialogFitsTheScreenAndItsPagesScroll();

private:
    static QRect globalRect(const QWidget *w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); }
};

void tst_OptionsDialogSmallScreen::theDialogFitsTheScreenAndItsPagesScroll()
{
    const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    QCOMPARE(room.size(), QSize(800, 600));
    Run run;
    OptionsDialog *d = run.main()->fmOptions;
    for (int showing = 0; showing < 2; ++showing) {
        run.main()->Options1->trigger();
        QVERIFY(QTest::qWaitForWindowExposed(d));
        QVERIFY2(room.contains(d->frameGeometry()), qPrintable(QString("%1,%2 %3x%4").arg(d->frameGeometry().x())
                                                                  .arg(d->frameGeometry().y())
                                                                  .arg(d->frameGeometry().width())
                                                                  .arg(d->frameGeometry().height())));
        for (const QPushButton *button : {d->btnApply, d->btnOK, d->btnCancel})
            QVERIFY(room.contains(globalRect(button)));
        // Every control of every page can be scrolled into view, the lowest one too.
        bool scrolls = false;
        for (int page = 0; page < d->PageControl->count(); ++page) {
            d->PageControl->setCurrentIndex(page);
            QCoreApplication::processEvents();
            auto *scroller = qobject_cast<QScrollArea *>(d->PageControl->currentWidget());
            QVERIFY(scroller);
            scrolls = scrolls || scroller->verticalScrollBar()->maximum() > 0;
            for (QWidget *control : scroller->widget()->findChildren<QWidget *>()) {
                if (!control->isVisibleTo(scroller->widget()) || !control->findChildren<QWidget *>().isEmpty())
                    continue;
                scroller->ensureWidgetVisible(control, 0, 0);
                QVERIFY2(globalRect(scroller->viewport()).contains(globalRect(control)),
                         qPrintable(d->PageControl->tabText(page) + ": " + control->objectName()));
            }
        }
        QVERIFY(scrolls);  // the tallest page is higher than the room the dialog has
        d->move(room.right() - 100, room.bottom() - 100);  // the next showing puts it back on the screen
        d->hide();
    }
}

int main(int argc, char **argv) { return runOnScreen<tst_OptionsDialogSmallScreen>(argc, argv, "small", 800, 600); }

#include "tst_OptionsDialogSmallScreen.moc"

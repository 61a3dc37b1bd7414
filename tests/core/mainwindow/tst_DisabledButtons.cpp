// The main window's toolbar buttons with no page open, drawn through the program's own style and
// icon themes as the running program draws them: a disabled button looks disabled, whatever
// colours its picture has.
#include "MainWindowRun.h"

#include "DesktopIcons.h"
#include "DisabledImagesPatch.h"
#include "PromptedTests.h"

#include <QAction>
#include <QToolBar>
#include <QToolButton>

namespace {

QToolButton *buttonFor(MainWindow *w, QAction *action)
{
    for (QToolBar *bar : w->findChildren<QToolBar *>())
        if (auto *button = qobject_cast<QToolButton *>(bar->widgetForAction(action)))
            return button;
    return nullptr;
}

// How far the button's drawing stands out from the button's own background: the sum over its
// pixels of their distance in brightness from the background's.
long ink(const QImage &drawn)
{
    const int background = qGray(drawn.pixel(0, 0));
    long sum = 0;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            sum += qAbs(qGray(drawn.pixel(x, y)) - background);
    return sum;
}

}  // namespace

class tst_DisabledButtons : public PromptedTests {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        installDisabledImagesStyle();
        useDesktopIconThemes();
    }

    void aDisabledButtonsPictureFades_data()
    {
        QTest::addColumn<QString>("action");
        // Black theme pictures, one of deep colours and one of our own, and a coloured one.
        for (const char *name : {"actFind", "actReplace", "actIndent", "actOutDent", "actBlockComment",
                                 "actBlockUncomment", "actProgram", "actCut"})
            QTest::newRow(name) << QString(name);
    }
    // With no page the editing commands are disabled: each button's picture stands out from the
    // button at most about half as much as when the command is there to use, and still shows.
    void aDisabledButtonsPictureFades()
    {
        QFETCH(QString, action);
        Run run;
        MainWindow *w = run.main();
        w->ActCloseAllExecute();
        auto *command = w->findChild<QAction *>(action);
        QVERIFY(command && !command->icon().isNull());
        QToolButton *button = buttonFor(w, command);
        QVERIFY(button && button->isVisible());
        QVERIFY(!command->isEnabled());
        const long disabled = ink(button->grab().toImage());
        command->setEnabled(true);
        const long enabled = ink(button->grab().toImage());
        command->setEnabled(false);
        QVERIFY(disabled > 0);
        QVERIFY2(disabled * 10 <= enabled * 6,
                 qPrintable(QString("disabled %1, enabled %2").arg(disabled).arg(enabled)));
    }
};

QTEST_MAIN(tst_DisabledButtons)
#include "tst_DisabledButtons.moc"

/*
 * Drives the Pin Select wizard with real mouse clicks on its four lists and its tool buttons and
 * menu actions, using the fixture compiler's definition files. setUp fills the preferences, calls
 * Setup, sets Device and shows the wizard. The slots show that each showing reloads the device and
 * starts with no connections. The connect helper clicks a pin, then a peripheral, then Assign. The
 * slots check the PPS lines written to hlbCode, the pin colours from IsPinAllocated, which buttons
 * are enabled, and output to the clipboard or to a FakeToolPage with ScriptedPrompter answering
 * questions. Header contrast, menu access keys and the code list's font and colours are checked as
 * well.
 */
#include "FakeToolPage.h"
#include "MenuAccessKeys.h"
#include "ScriptedPrompter.h"
#include "TestEnvironment.h"
#include "TestFont.h"
#include "wizards/PinSelectWizard.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QToolButton>
#include <QtTest>

#include <algorithm>
#include <cmath>

class tst_PinSelectWizard : public QObject {
    Q_OBJECT

    FakePageSource pages;

    // Colours are packed integers, followed by what look like style flags. Waiting for exposure
    // ensures item rectangles and grabs are valid.
    void setUp(PinSelectWizard &wizard, const QString &device)
    {
        PinSelectWizardPreferences prefs;
        prefs.CompilerFolder = TestEnvironment::fixtureCompiler();
        prefs.KeywordMacro = {0x00FF0000, true, false, false, false};
        prefs.Comment = {0x00008000, false, true, false, false};
        wizard.Setup(prefs, &pages);
        wizard.Device = device;
        wizard.show();
        QVERIFY(QTest::qWaitForWindowExposed(&wizard));
    }

    static QListWidget *list(PinSelectWizard &w, const char *name) { return w.findChild<QListWidget *>(name); }
    static QToolButton *button(PinSelectWizard &w, const char *name) { return w.findChild<QToolButton *>(name); }
    static QAction *action(PinSelectWizard &w, const char *name) { return w.findChild<QAction *>(name); }

    // Clicks the centre of the row's rectangle inside the viewport, so the list's own mouse
    // handling runs rather than a programmatic selection.
    static void click(QListWidget *l, int row, Qt::MouseButton b = Qt::LeftButton)
    {
        QTest::mouseClick(l->viewport(), b, {}, l->visualItemRect(l->item(row)).center());
    }

    static QStringList texts(QListWidget *l)
    {
        QStringList out;
        for (int i = 0; i < l->count(); ++i)
            out << l->item(i)->text();
        return out;
    }

    // Pin `pin` connected to input `input` or output `output` through clicks and Assign.
    static void connect(PinSelectWizard &w, int pin, int input, int output)
    {
        click(list(w, "lbPins"), pin);
        if (input >= 0)
            click(list(w, "lbInputPeripherals"), input);
        else
            click(list(w, "lbOutputPeripherals"), output);
        QVERIFY(button(w, "aTbAssign")->isEnabled());
        QTest::mouseClick(button(w, "aTbAssign"), Qt::LeftButton);
    }

    // Order: Assign button, Assign menu action, Remove button, Remove menu action, Apply button.
    QList<bool> buttonStates(PinSelectWizard &w)
    {
        return {button(w, "aTbAssign")->isEnabled(), action(w, "puAssign")->isEnabled(),
                button(w, "atbRemove")->isEnabled(), action(w, "puRemove")->isEnabled(),
                button(w, "aTbApply")->isEnabled()};
    }

    // The contrast of two colours as the Web Content Accessibility Guidelines measure it.
    static double contrast(const QColor &a, const QColor &b)
    {
        const auto luminance = [](const QColor &c) {
            const auto linear = [](int v) {
                const double s = v / 255.0;
                return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
            };
            return 0.2126 * linear(c.red()) + 0.7152 * linear(c.green()) + 0.0722 * linear(c.blue());
        };
        const double la = luminance(a), lb = luminance(b);
        return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
    }

private slots:
    void theListHeadersAreReadable_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QColor>("background");  // the colour of the items the list connects
        // The output and input backgrounds equal the colours that IsPinAllocated gives a pin
        // connected to an output or to an input.
        QTest::newRow("outputs") << "Output Peripherals" << QColor(255, 128, 128);
        QTest::newRow("pins") << "PPSPins" << QColor(192, 192, 192);
        QTest::newRow("inputs") << "Input Peripherals" << QColor(0, 128, 192);
    }
    // Measured on the header as drawn: its text's strongest pixels stand against its background
    // with at least the contrast the guidelines ask of text (4.5 to 1).
    void theListHeadersAreReadable()
    {
        QFETCH(QString, caption);
        QFETCH(QColor, background);
        PinSelectWizard w;
        setUp(w, "24FJ64GA002");
        QLabel *header = nullptr;
        for (QLabel *label : w.findChildren<QLabel *>())
            if (label->text() == caption)
                header = label;
        QVERIFY(header && header->isVisible());
        const QImage drawn = header->grab().toImage();
        // The pixel at (1, 1) must show the background, so the header has to be filled near its
        // edge.
        QCOMPARE(drawn.pixelColor(1, 1), background);
        // Starts at 1, the ratio of a colour against itself.
        double strongest = 1;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x)
                strongest = std::max(strongest, contrast(drawn.pixelColor(x, y), background));
        QVERIFY2(strongest >= 4.5, qPrintable(QString("contrast %1:1").arg(strongest, 0, 'f', 2)));
    }

    void showsTheDevicesPinsAndPeripherals()
    {
        PinSelectWizard w;
        // The leading "P" is stripped on show, and the title uses the stripped name.
        setUp(w, "P24FJ64GA002");
        QCOMPARE(w.Device, QString("24FJ64GA002"));
        QCOMPARE(w.windowTitle(), QString("Peripheral Pin Mapping for 24FJ64GA002"));
        QCOMPARE(list(w, "lbPins")->count(), 16);
        QCOMPARE(list(w, "lbPins")->item(15)->text(), QString("RP15"));
        QCOMPARE(texts(list(w, "lbInputPeripherals")).first(), QString("External Interrupt 1"));
        QCOMPARE(texts(list(w, "lbOutputPeripherals")).last(), QString("Output Compare 2"));
        QCOMPARE(list(w, "hlbCode")->count(), 0);
        QCOMPARE(buttonStates(w), QList<bool>({false, false, false, false, false}));
        QVERIFY(w.findChild<QMenu *>("puApply"));
        QVERIFY(w.findChild<QMenu *>("PopupMenu"));
        // Each item of the Apply button's menu and of the lists' menu has an access key of its own.
        for (const char *name : {"puApply", "PopupMenu"})
            QCOMPARE(accessKeyFaults(w.findChild<QMenu *>(name), name), QStringList());
    }

    void assignsAndWritesTheLines()
    {
        PinSelectWizard w;
        setUp(w, "24FJ64GA002");
        // A pin alone does not enable Assign: a peripheral must be chosen too.
        click(list(w, "lbPins"), 2);
        QCOMPARE(buttonStates(w), QList<bool>({false, false, false, false, false}));
        connect(w, 2, -1, 2);  // U1TX
        connect(w, 0, 0, -1);  // INT1
        // Lines appear in the order they were assigned, not in pin order.
        QCOMPARE(texts(list(w, "hlbCode")),
                 QStringList({"PPS_Output(cOut_Pin_RP2, U1TX)'UART1 Transmit Connected to RP2",
                              "PPS_Input(cIn_Pin_RP0, INT1)'External Interrupt 1 Connected to RP0"}));
        QCOMPARE(w.IsPinAllocated(2), QColor(255, 128, 128));
        QCOMPARE(w.IsPinAllocated(0), QColor(0, 128, 192));
        // A free pin takes the palette's text colour.
        QCOMPARE(w.IsPinAllocated(1), w.palette().color(QPalette::WindowText));
        QVERIFY(button(w, "aTbApply")->isEnabled());
        QVERIFY(!w.grab().isNull());  // the owner-drawn lists and the mark-up paint
        // The connected output can't be connected twice.
        click(list(w, "lbPins"), 5);
        click(list(w, "lbOutputPeripherals"), 2);
        QVERIFY(!button(w, "aTbAssign")->isEnabled());
        QCOMPARE(list(w, "lbPins")->currentRow(), 2);  // its pin is selected instead

        w.CopytoClipboard1Click();
        // Every line ends with CRLF, the last included.
        QCOMPARE(QApplication::clipboard()->text(),
                 QString("PPS_Output(cOut_Pin_RP2, U1TX)'UART1 Transmit Connected to RP2\r\n"
                         "PPS_Input(cIn_Pin_RP0, INT1)'External Interrupt 1 Connected to RP0\r\n"));
    }

    void removeKeepsTheOtherPinsOnTheirLines()
    {
        PinSelectWizard w;
        setUp(w, "24FJ64GA002");
        connect(w, 0, 0, -1);
        connect(w, 1, 7, -1);
        connect(w, 2, -1, 2);
        // Choosing a code line selects its pin and its peripheral.
        click(list(w, "hlbCode"), 0);
        QCOMPARE(list(w, "lbPins")->currentRow(), 0);
        QCOMPARE(list(w, "lbInputPeripherals")->currentRow(), 0);
        QVERIFY(button(w, "atbRemove")->isEnabled());
        action(w, "puRemove")->trigger();
        QCOMPARE(list(w, "hlbCode")->count(), 2);
        QCOMPARE(list(w, "lbPins")->selectedItems().size(), 0);
        // After the first line is removed, pin 2's line moves up to row 1, and selecting the pin
        // finds that row and its output.
        click(list(w, "lbPins"), 2);
        QCOMPARE(list(w, "hlbCode")->currentRow(), 1);
        QCOMPARE(list(w, "lbOutputPeripherals")->currentRow(), 2);
        QCOMPARE(w.IsPinAllocated(0), w.palette().color(QPalette::WindowText));
    }

    void pastesAtTheCursorAfterTheQuestion()
    {
        ScriptedPrompter prompter;
        FakeToolPage page;
        page.lines = {"A", "B"};
        page.cursorLine = 1;
        pages.page = &page;
        PinSelectWizard w;
        setUp(w, "24FJ64GA002");
        connect(w, 2, -1, 2);
        connect(w, 0, 0, -1);

        prompter.answer(mbCancel);
        w.PastetoIDE1Click();
        QCOMPARE(page.lines, QStringList({"A", "B"}));

        prompter.answer(mbOK);
        w.PastetoIDE1Click();
        QCOMPARE(page.lines, QStringList({"A", "PPS_Output(cOut_Pin_RP2, U1TX)'UART1 Transmit Connected to RP2",
                                          "PPS_Input(cIn_Pin_RP0, INT1)'External Interrupt 1 Connected to RP0",
                                          "B"}));
        QVERIFY(page.modified);
        // One question per attempt, so there are two identical messages.
        QCOMPARE(prompter.messages(), QStringList({"Ensure Cursor is correctly positioned in the IDE",
                                                   "Ensure Cursor is correctly positioned in the IDE"}));
        QCOMPARE(prompter.asked.first().buttons, MsgButtons(mbOK | mbCancel));

        // A read-only page refuses, and says so at once, before any question about the cursor.
        page.readOnly = true;
        // Clearing asked also clears messages, as the next comparison expects only the refusal.
        prompter.asked.clear();
        w.PastetoIDE1Click();
        QCOMPARE(page.lines.size(), 4);
        QCOMPARE(prompter.messages(), QStringList({"The page is read-only: nothing was inserted."}));
        // Every message above the wizard that asks.
        for (const ScriptedPrompter::Asked &asked : prompter.asked)
            QCOMPARE(asked.owner.data(), &w);
        pages.page = nullptr;
    }

    void unsupportedAndMissingDevices()
    {
        ScriptedPrompter prompter;
        PinSelectWizard w;
        // An unsupported device gets a title saying so and an empty pin list, with no message box.
        setUp(w, "30F2010");
        QCOMPARE(w.windowTitle(), QString("Peripheral Pin Select is not supported on 30F2010"));
        QCOMPARE(list(w, "lbPins")->count(), 0);
        QVERIFY(prompter.messages().isEmpty());
        w.hide();

        w.Device = "24FJ99XX";
        w.show();
        QCOMPARE(w.windowTitle(), QString("Peripheral Pin Mapping for 24FJ99XX"));
        QCOMPARE(prompter.messages().size(), 1);
        // The path in the message is the fallback path PathFor builds when no file matches.
        QVERIFY(prompter.messages().first().startsWith("Unable to open " + TestEnvironment::fixtureCompiler() +
                                                      "/includes/Defs/24FJ99XX.def"));
        QCOMPARE(list(w, "lbPins")->count(), 0);
        QCOMPARE(buttonStates(w), QList<bool>({false, false, false, false, false}));
    }

    void everyShowingStartsOver()
    {
        PinSelectWizard w;
        setUp(w, "24Z303");
        // The second fixture device has four pins, and its peripheral texts carry characters such
        // as "&" and "<1>" into the line as they stand.
        QCOMPARE(list(w, "lbPins")->count(), 4);
        connect(w, 3, -1, 1);
        QCOMPARE(list(w, "hlbCode")->item(0)->text(), QString("PPS_Output(cOut_Pin_RP3, OC1)'Compare & PWM <1> Connected to RP3"));
        // Hiding and showing again clears the code and the colours, while Allocations keeps one
        // entry per pin.
        w.hide();
        w.show();
        QCOMPARE(list(w, "hlbCode")->count(), 0);
        QCOMPARE(w.IsPinAllocated(3), w.palette().color(QPalette::WindowText));
        QCOMPARE(w.Connections().Allocations().size(), 4);
    }

    void rightButtonChoosesTheItemUnderTheMouse()
    {
        PinSelectWizard w;
        setUp(w, "24FJ64GA002");
        QListWidget *inputs = list(w, "lbInputPeripherals");
        QListWidget *outputs = list(w, "lbOutputPeripherals");
        click(outputs, 1);
        // A right press selects the item under the mouse and clears the other peripheral list's
        // selection.
        QTest::mousePress(inputs->viewport(), Qt::RightButton, {}, inputs->visualItemRect(inputs->item(3)).center());
        QCOMPARE(inputs->currentRow(), 3);
        QCOMPARE(outputs->selectedItems().size(), 0);
        // Below the last item the choice is cleared.
        outputs->scrollToBottom();
        const QRect last = outputs->visualItemRect(outputs->item(outputs->count() - 1));
        // This part only runs when the list leaves room below its last item, which depends on its
        // height and font.
        if (last.bottom() + 5 < outputs->viewport()->height()) {
            QTest::mousePress(outputs->viewport(), Qt::RightButton, {}, QPoint(5, last.bottom() + 5));
            QCOMPARE(outputs->selectedItems().size(), 0);
            QCOMPARE(inputs->selectedItems().size(), 0);
        }
    }

    void keyboardChoiceKeepsOnePeripheralList()
    {
        PinSelectWizard w;
        setUp(w, "24FJ64GA002");
        click(list(w, "lbPins"), 4);
        click(list(w, "lbInputPeripherals"), 1);
        list(w, "lbOutputPeripherals")->setFocus();
        // A keyboard move in the outputs list clears the inputs selection, so Assign connects the
        // output.
        list(w, "lbOutputPeripherals")->setCurrentRow(3);
        QCOMPARE(list(w, "lbInputPeripherals")->selectedItems().size(), 0);
        QTest::mouseClick(button(w, "aTbAssign"), Qt::LeftButton);
        QCOMPARE(list(w, "hlbCode")->item(0)->text(), QString("PPS_Output(cOut_Pin_RP4, U1RTS)'UART1 Request To Send Connected to RP4"));
    }

    void codeListFollowsTheEditorSettings()
    {
        PinSelectWizard w;
        PinSelectWizardPreferences prefs;
        prefs.FontName = TestFont::family();
        prefs.FontSize = 13;
        // Stored as blue, green, red: 0x00F0E0D0 gives red D0, green E0 and blue F0.
        prefs.PageColour = 0x00F0E0D0;  // stored blue, green, red
        w.Setup(prefs, &pages);
        QListWidget *code = list(w, "hlbCode");
        QCOMPARE(code->font().family(), TestFont::family());
        QCOMPARE(code->font().pointSize(), 13);
        QCOMPARE(code->palette().color(QPalette::Base), QColor(0xD0, 0xE0, 0xF0));
        // An empty font name (a first start) keeps the default family.
        PinSelectWizard plain;
        // The family is taken before Setup so the comparison does not depend on the platform's
        // default font.
        const QString family = list(plain, "hlbCode")->font().family();
        plain.Setup(PinSelectWizardPreferences{}, &pages);
        QCOMPARE(list(plain, "hlbCode")->font().family(), family);
    }

    void executeTakesTheActivePagesDevice()
    {
        FakeToolPage page;
        page.device = "24Z303";
        pages.page = &page;
        PinSelectWizard w;
        PinSelectWizardPreferences prefs;
        prefs.CompilerFolder = TestEnvironment::fixtureCompiler();
        w.Setup(prefs, &pages);
        // The timer closes the modal dialog once it is running, so ExecuteForActivePage returns.
        QTimer::singleShot(0, &w, [&w] { w.reject(); });
        w.ExecuteForActivePage();
        QCOMPARE(w.windowTitle(), QString("Peripheral Pin Mapping for 24Z303"));
        // A page without a device opens nothing (the timer would close a dialog that opened).
        page.device.clear();
        bool opened = false;
        QTimer::singleShot(0, &w, [&] { opened = w.isVisible(); w.reject(); });
        w.ExecuteForActivePage();
        // The events run here, so the timer fires after the call and would only record a dialog
        // that was still visible. The device set by the first run is kept.
        QCoreApplication::processEvents();
        QVERIFY(!opened);
        QCOMPARE(w.Device, QString("24Z303"));
        pages.page = nullptr;
    }
};

QTEST_MAIN(tst_PinSelectWizard)
#include "tst_PinSelectWizard.moc"

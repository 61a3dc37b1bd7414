/*
 * Drives the interrupt wizard through its child widgets, found by object name. FakePageSource
 * stands in for the editor pages and ScriptedPrompter records messages and supplies answers. The
 * open helper calls Setup, sets DeviceName, then calls FormShow. The slots check the names read
 * from the device's PPI file, which of OK and the two output boxes are enabled, and the routine
 * text that OK copies to the clipboard or inserts into a page. The pages member is shared by every
 * slot, so a slot that points it at a local page sets it back to null before that page goes out of
 * scope.
 */
#include "FakeToolPage.h"
#include "wizards/InterruptWizard.h"
#include "ScriptedPrompter.h"
#include "TestEnvironment.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QPushButton>
#include <QtTest>

class tst_InterruptWizard : public QObject {
    Q_OBJECT

    FakePageSource pages;

    static QComboBox *combo(InterruptWizard &w, const char *name) { return w.findChild<QComboBox *>(name); }
    static QCheckBox *check(InterruptWizard &w, const char *name) { return w.findChild<QCheckBox *>(name); }
    static QPushButton *ok(InterruptWizard &w) { return w.findChild<QPushButton *>("btnOK"); }

    static QStringList names(InterruptWizard &w)
    {
        QStringList out;
        for (int i = 0; i < combo(w, "cmbInterruptName")->count(); ++i)
            out << combo(w, "cmbInterruptName")->itemText(i);
        return out;
    }

    // OK, the two output boxes.
    static QList<bool> enabled(InterruptWizard &w)
    {
        return {ok(w)->isEnabled(), check(w, "chkCopyToIDE")->isEnabled(), check(w, "chkCopyToClipboard")->isEnabled()};
    }

    // Setup must come before DeviceName and FormShow. FormShow reads the device's file and fills
    // the name list, and the slots expect it to return true even when the file is missing.
    void open(InterruptWizard &w, const QString &device, const QString &compiler = TestEnvironment::fixtureCompiler())
    {
        w.Setup(compiler, &pages);
        w.DeviceName = device;
        QVERIFY(w.FormShow());
        w.show();
    }

private slots:
    void listsTheDevicesInterrupts()
    {
        InterruptWizard w;
        open(w, "24FJ64GA002");
        QCOMPARE(w.windowTitle(), QString("Interrupt Wizard - 24FJ64GA002"));
        // 16 names, with the first selected, "Auto" mode and skip code on. Both output boxes start
        // unchecked yet enabled.
        QCOMPARE(names(w).size(), 16);
        QCOMPARE(names(w).first(), QString("_INT0Interrupt"));
        QCOMPARE(combo(w, "cmbInterruptName")->currentIndex(), 0);
        QCOMPARE(combo(w, "cmbContextMode")->currentText(), QString("Auto"));
        QVERIFY(check(w, "chkIncSkipCode")->isChecked());
        QVERIFY(!check(w, "chkCopyToIDE")->isChecked());
        QVERIFY(!check(w, "chkCopyToClipboard")->isChecked());
        QCOMPARE(enabled(w), QList<bool>({true, true, true}));
    }

    void missingFileThenAGoodDevice()
    {
        ScriptedPrompter prompter;
        InterruptWizard w;
        open(w, "24FJ99XX");
        // The PPI path puts "P" in front of the device, under "includes/PPI".
        QCOMPARE(prompter.messages(),
                 QStringList({"Unable to locate " + TestEnvironment::fixtureCompiler() + "/includes/PPI/P24FJ99XX.ppi"}));
        // When the file can't be read, the list holds a single placeholder and OK and both output
        // boxes are disabled.
        QCOMPARE(names(w), QStringList({"<Unavailable>"}));
        QCOMPARE(enabled(w), QList<bool>({false, false, false}));
        w.hide();

        // The same wizard is reused: a second FormShow on a good device refills the list and
        // enables everything again.
        w.DeviceName = "24FJ64GA002";
        QVERIFY(w.FormShow());
        QCOMPARE(w.windowTitle(), QString("Interrupt Wizard - 24FJ64GA002"));
        QCOMPARE(names(w).size(), 16);
        QCOMPARE(enabled(w), QList<bool>({true, true, true}));

        // A file without the section.
        w.DeviceName = "24Z303";
        QVERIFY(w.FormShow());
        QCOMPARE(prompter.messages().last(), QString("Unable to locate Interrupt Names in PPI file"));
        QCOMPARE(names(w), QStringList({"<Unavailable>"}));
    }

    void writesTheRoutineToTheClipboard()
    {
        InterruptWizard w;
        open(w, "24FJ64GA002");
        // A known clipboard value shows that OK with neither output box checked writes nothing.
        QApplication::clipboard()->setText("before");
        QTest::mouseClick(ok(w), Qt::LeftButton);
        QCOMPARE(QApplication::clipboard()->text(), QString("before"));  // no output chosen

        check(w, "chkCopyToClipboard")->setChecked(true);
        QTest::mouseClick(ok(w), Qt::LeftButton);
        // The routine uses CRLF line ends. In Auto mode it opens with "ISR" and closes with
        // "EndIsr ".
        QCOMPARE(QApplication::clipboard()->text(),
                 QString("ISR _INT0Interrupt\r\n\r\n'Insert your ISR code here\r\n\r\nEndIsr \r\n"));

        // Three settings change at once: mode index 1, no skip code and index 3, which is
        // _T1Interrupt. The expected text shows their combined effect.
        combo(w, "cmbContextMode")->setCurrentIndex(1);
        check(w, "chkIncSkipCode")->setChecked(false);
        combo(w, "cmbInterruptName")->setCurrentIndex(3);
        QTest::mouseClick(ok(w), Qt::LeftButton);
        QCOMPARE(QApplication::clipboard()->text(),
                 QString("ISR- _T1Interrupt, Unhandled\r\n\r\n'Insert your ISR code here\r\n\r\nEndIsr- \r\n"));
        QVERIFY(w.isVisible());  // the wizard stays open
    }

    void insertsAboveTheCursorLine()
    {
        ScriptedPrompter prompter;
        FakeToolPage page;
        page.lines = {"L0", "L1", "L2"};
        page.cursorLine = 1;
        pages.page = &page;
        InterruptWizard w;
        open(w, "24FJ64GA002");
        check(w, "chkCopyToIDE")->setChecked(true);

        // Cancel on the cursor question leaves the page as it was and unmarked as modified.
        prompter.answer(mbCancel);
        QTest::mouseClick(ok(w), Qt::LeftButton);
        QCOMPARE(page.lines.size(), 3);
        QVERIFY(!page.modified);

        prompter.answer(mbOK);
        QTest::mouseClick(ok(w), Qt::LeftButton);
        // The routine goes in as separate lines at the cursor line, pushing "L1" down, with one
        // blank line after "EndIsr ".
        QCOMPARE(page.lines, QStringList({"L0", "ISR _INT0Interrupt", "", "'Insert your ISR code here", "", "EndIsr ",
                                          "", "L1", "L2"}));
        QVERIFY(page.modified);
        QCOMPARE(prompter.messages().last(), QString("Ensure cursor is correctly placed"));
        QCOMPARE(prompter.asked.last().buttons, MsgButtons(mbOK | mbCancel));

        // Without an editor page nothing is inserted, and the clipboard still works.
        pages.page = nullptr;
        check(w, "chkCopyToClipboard")->setChecked(true);
        prompter.answer(mbOK);
        QTest::mouseClick(ok(w), Qt::LeftButton);
        QVERIFY(QApplication::clipboard()->text().startsWith("ISR _INT0Interrupt\r\n"));
    }

    // The wizard stays on top of the other windows: a message it shows must stand above it, or
    // the wizard waits for an answer to a box the user cannot see.
    void messagesShowAboveTheWizard()
    {
        ScriptedPrompter prompter;
        FakeToolPage page;
        page.readOnly = true;
        pages.page = &page;
        InterruptWizard w;
        open(w, "24FJ64GA002");
        QVERIFY(w.windowFlags() & Qt::WindowStaysOnTopHint);
        check(w, "chkCopyToIDE")->setChecked(true);
        QTest::mouseClick(ok(w), Qt::LeftButton);
        // Refused at once: no question about the cursor comes before it.
        QCOMPARE(prompter.messages(), QStringList({"The page is read-only: nothing was inserted."}));
        // Every message box is owned by the wizard, so it opens above a window that stays on top.
        for (const ScriptedPrompter::Asked &asked : prompter.asked)
            QCOMPARE(asked.owner.data(), &w);
        QVERIFY(page.lines.isEmpty());
        pages.page = nullptr;
    }

    void unsupportedDeviceClosesWithoutShowing()
    {
        ScriptedPrompter prompter;
        InterruptWizard w;
        // Execute is called without a show, and the unsupported device makes it return Rejected
        // with the wizard hidden.
        w.Setup(TestEnvironment::fixtureCompiler(), &pages);
        w.DeviceName = "18F4550";
        QCOMPARE(w.Execute(), int(QDialog::Rejected));
        QVERIFY(!w.isVisible());
        QCOMPARE(prompter.messages(),
                 QStringList({QString::fromUtf8("The PIC\u00AE 18F4550 does not support this form of interrupt.\r\n\r\n"
                                                "The wizard will now close")}));
    }

    void executeTakesTheActivePagesDevice()
    {
        FakeToolPage page;
        page.device = "24FJ64GA002";
        pages.page = &page;
        InterruptWizard w;
        w.Setup(TestEnvironment::fixtureCompiler(), &pages);
        // The zero-delay timer fires once the modal loop runs and clicks Cancel, so
        // ExecuteForActivePage returns.
        QTimer::singleShot(0, &w, [&w] { QTest::mouseClick(w.findChild<QPushButton *>("btnCancel"), Qt::LeftButton); });
        w.ExecuteForActivePage();
        QCOMPARE(w.DeviceName, QString("24FJ64GA002"));
        QCOMPARE(w.windowTitle(), QString("Interrupt Wizard - 24FJ64GA002"));
        QVERIFY(!w.isVisible());
        pages.page = nullptr;
    }

    void emptySectionLeavesNothingToWrite()
    {
        TestEnvironment env;
        // A PPI file whose name section is present but empty gives an empty list and a disabled
        // OK, with no placeholder.
        env.writeFile("compiler/Includes/PPI/P24E.ppi", "CORE=24\r\n[ISRSTART]\r\n[ISREND]\r\n");
        InterruptWizard w;
        open(w, "24E", env.root() + "/compiler");
        QVERIFY(names(w).isEmpty());
        QVERIFY(!ok(w)->isEnabled());
        // A name typed into the box is taken without its blanks.
        check(w, "chkCopyToClipboard")->setChecked(true);
        // Typing into the editable name box is enough to enable OK.
        QTest::keyClicks(combo(w, "cmbInterruptName"), "  MyInterrupt ");
        QVERIFY(ok(w)->isEnabled());
        QTest::mouseClick(ok(w), Qt::LeftButton);
        QVERIFY(QApplication::clipboard()->text().startsWith("ISR MyInterrupt\r\n"));
    }
};

QTEST_MAIN(tst_InterruptWizard)
#include "tst_InterruptWizard.moc"

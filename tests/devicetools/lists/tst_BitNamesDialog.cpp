/*
 * Qt Test suite for the bit-names window. It checks that the list is sized to its names, in rows
 * of 13 px, and capped by `ListHeight`. A double-click inserts the chosen name into a fake page
 * below the cursor line and closes the window. It also covers the read-only refusal and the cases
 * with no name to insert.
 */
#include "lists/BitNamesDialog.h"
#include "FakeToolPage.h"
#include "ScriptedPrompter.h"

#include <QListWidget>
#include <QScreen>
#include <QtTest>

class tst_BitNamesDialog : public QObject {
    Q_OBJECT

    FakePageSource pages;

    // The single click selects the item at its centre, so the following double-click acts on that
    // row.
    static void doubleClick(QListWidget *list, int row)
    {
        const QPoint at = list->visualItemRect(list->item(row)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    }

private slots:
    void bitNamesListIsAsHighAsItsNames()
    {
        BitNamesDialog w;
        const QStringList names = {"PORTAbits_RA0", "PORTAbits_RA1", "PORTAbits_RA2", "PORTAbits_RA3",
                                   "PORTAbits_RA4", "PORTAbits_RA5", "PORTAbits_RA6", "PORTAbits_RA7"};
        w.ShowRegister(names, "PORTA");
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto *list = w.findChild<QListWidget *>("lbBitNames");
        QCOMPARE(w.windowTitle(), QString("Register PORTA"));
        QCOMPARE(list->count(), 8);
        // 8 names at 13 px per row give (8 + 1) × 13 = 117: one row more than the names.
        QCOMPARE(list->height(), 9 * 13);
        QCOMPARE(w.height(), 9 * 13);
        QCOMPARE(list->visualItemRect(list->item(1)).top(), 13);
        // A long register list stays within the screen and scrolls.
        QCOMPARE(BitNamesDialog::ListHeight(500, 700), 700);
        QCOMPARE(BitNamesDialog::ListHeight(2, 700), 39);
        QStringList many;
        for (int i = 0; i < 500; ++i)
            many << QStringLiteral("PORTbits_R%1").arg(i);
        w.LoadBitNames(many, "PORT");
        // 500 names would exceed the cap, so the window must stay within the screen's available
        // height.
        QVERIFY(w.height() <= w.screen()->availableGeometry().height());
    }

    void doubleClickInsertsBelowTheCursorLineAndCloses()
    {
        FakeToolPage page;
        page.lines = {"L0", "L1", "L2"};
        page.cursorLine = 1;
        pages.page = &page;
        BitNamesDialog w;
        w.SetPageSource(&pages);
        w.ShowRegister({"PORTAbits_RA0", "PORTAbits_RA1"}, "PORTA");
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto *list = w.findChild<QListWidget *>("lbBitNames");
        doubleClick(list, 1);
        QCOMPARE(page.lines, QStringList({"L0", "L1", "PORTAbits_RA1", "L2"}));
        QVERIFY(page.modified);
        QVERIFY(!w.isVisible());

        // On the last line the name is appended.
        page.cursorLine = 3;
        w.ShowRegister({"PORTAbits_RA0"}, "PORTA");
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        doubleClick(list, 0);
        QCOMPARE(page.lines.last(), QString("PORTAbits_RA0"));

        // A read-only page refuses, in a message above the tool window that asks.
        ScriptedPrompter prompter;
        page.readOnly = true;
        w.ShowRegister({"PORTAbits_RA0"}, "PORTA");
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        doubleClick(list, 0);
        // The read-only page still holds its 5 lines; nothing was inserted.
        QCOMPARE(page.lines.size(), 5);
        QCOMPARE(prompter.messages(), QStringList{"The page is read-only: nothing was inserted."});
        QCOMPARE(prompter.asked.first().owner.data(), &w);
        pages.page = nullptr;
    }

    void doubleClickWithoutANameDoesNothing()
    {
        FakeToolPage page;
        pages.page = &page;
        BitNamesDialog w;
        w.SetPageSource(&pages);
        w.ShowRegister({"A"}, "R");
        // Calling the slot directly with no item chosen inserts nothing and leaves the window
        // open.
        w.lbBitNamesDblClick();
        QVERIFY(page.lines.isEmpty());
        QVERIFY(w.isVisible());
        // A register without names closes the window.
        w.ShowRegister({}, "R");
        QVERIFY(!w.isVisible());
        pages.page = nullptr;
    }

};

QTEST_MAIN(tst_BitNamesDialog)
#include "tst_BitNamesDialog.moc"

/*
 * Qt Test suite for the ASCII table window. It checks the grid's contents as the radio buttons
 * filter the rows, the window's placement within the screen, and the "add constants" button. That
 * button inserts the symbol lines into a fake page reached through the shared `pages` source.
 * `ScriptedPrompter` records the message shown when a page is read-only.
 */
#include "lists/AsciiTable.h"
#include "FakeToolPage.h"
#include "ScriptedPrompter.h"

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>
#include <QtTest>

class tst_AsciiTable : public QObject {
    Q_OBJECT

    FakePageSource pages;

    // A missing item reads as an empty string, so a row always compares against a full list with
    // one entry per column.
    static QStringList rowOf(QTableWidget *grid, int row)
    {
        QStringList out;
        for (int c = 0; c < grid->columnCount(); ++c)
            out << (grid->item(row, c) ? grid->item(row, c)->text() : QString());
        return out;
    }

private slots:
    void asciiTableRows()
    {
        AsciiTable w;
        auto *grid = w.findChild<QTableWidget *>("stgAscii");
        auto *all = w.findChild<QRadioButton *>("rbAllChars");
        auto *nonPrinting = w.findChild<QRadioButton *>("rbNonPrintOnly");
        QCOMPARE(w.windowTitle(), QString("ASCII Table"));
        // The fixed height of 882 px is what the screen-fit test relies on.
        QCOMPARE(w.height(), 882);
        QVERIFY(all->isChecked());
        // 127 rows, with each row index equal to its code: row 65 is "A" and row 126 is "~".
        QCOMPARE(grid->rowCount(), 127);
        QCOMPARE(grid->horizontalHeaderItem(4)->text(), QString("Description"));
        QCOMPARE((QList<int>{grid->columnWidth(0), grid->columnWidth(1), grid->columnWidth(2), grid->columnWidth(3),
                             grid->columnWidth(4)}),
                 (QList<int>{64, 64, 64, 100, 200}));
        QCOMPARE(rowOf(grid, 65), QStringList({"A", "65", "$41", "%01000001", ""}));
        QCOMPARE(rowOf(grid, 32).first(), QString(" "));
        QCOMPARE(rowOf(grid, 9), QStringList({"HT", "9", "$09", "%00001001", QString::fromUtf8("Horizontal\u00A0tab")}));

        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTest::mouseClick(nonPrinting, Qt::LeftButton);
        // Non-printing only leaves the 32 control codes 0 to 31.
        QCOMPARE(grid->rowCount(), 32);
        QCOMPARE(rowOf(grid, 31), QStringList({"US", "31", "$1F", "%00011111", "Unit separator"}));
        QTest::mouseClick(all, Qt::LeftButton);
        QCOMPARE(grid->rowCount(), 127);
        QCOMPARE(rowOf(grid, 126), QStringList({"~", "126", "$7E", "%01111110", ""}));
        QCOMPARE(rowOf(grid, 0), QStringList({"NUL", "0", "$00", "%00000000", "Null"}));
    }

    // 882 pixels are taller than many screens leave room for: shown, the table lies within the
    // screen's available area, and its rows scroll. It first opens over the window it is opened
    // from, later where the user left it.
    void theTableFitsIntoTheScreen()
    {
        AsciiTable w;
        // `availableGeometry` is the screen minus areas such as panels, so the frame must fit
        // inside it.
        const QRect room = w.screen()->availableGeometry();
        // The check is meaningful only on a screen shorter than the table's 882 px.
        QVERIFY2(room.height() < 882, "the test screen must be smaller than the table");
        // Returns an empty array when the frame fits, or else the frame's position and size for
        // the failure message.
        auto within = [&room](const QWidget &window) {
            const QRect frame = window.frameGeometry();
            return room.contains(frame) ? QByteArray()
                                        : QString("%1,%2 %3x%4").arg(frame.x()).arg(frame.y()).arg(frame.width())
                                              .arg(frame.height()).toUtf8();
        };
        QWidget opener;
        // The opener is inset by 200 px left, 100 top and 20 right and bottom, so a table centred
        // on it must still be moved to fit.
        opener.setGeometry(room.adjusted(200, 100, -20, -20));
        opener.show();
        QVERIFY(QTest::qWaitForWindowExposed(&opener));
        // The table opens over the active window, so the opener is made active first.
        QApplication::setActiveWindow(&opener);

        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(within(w), QByteArray());
        // The first showing centres the table horizontally on the opener, within one pixel of
        // rounding.
        QVERIFY(qAbs(w.frameGeometry().center().x() - opener.frameGeometry().center().x()) <= 1);
        // A positive scroll maximum shows the shortened table scrolls its rows.
        QVERIFY(w.findChild<QTableWidget *>("stgAscii")->verticalScrollBar()->maximum() > 0);

        w.hide();
        w.move(room.left() + 40, room.top() + 60);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(within(w), QByteArray());
        // Once the user has moved it, showing again keeps that left edge rather than re-centring.
        QCOMPARE(w.frameGeometry().left(), room.left() + 40);
    }

    void addConstantsInsertsAboveTheCursorLine()
    {
        FakeToolPage page;
        for (int i = 0; i < 12; ++i)
            page.lines << QStringLiteral("line %1").arg(i);
        page.cursorLine = 9;
        AsciiTable w;
        w.SetPageSource(&pages);
        auto *add = w.findChild<QPushButton *>("btnAddConstants");
        QCOMPARE(add->toolTip(), QString("Paste constants to Current Page"));

        w.findChild<QRadioButton *>("rbNonPrintOnly")->click();  // the rows shown don't matter
        QTest::mouseClick(add, Qt::LeftButton);                   // no page: nothing happens

        pages.page = &page;
        QTest::mouseClick(add, Qt::LeftButton);
        QCOMPARE(page.lines.size(), 12 + 34);
        QCOMPARE(page.lines[9], QString("Symbol NUL=$00"));
        QCOMPARE(page.lines[17], QString("Symbol BS =$08"));
        QCOMPARE(page.lines[41], QString("Symbol DEL=$7F"));
        QCOMPARE(page.lines[42], QString());
        QCOMPARE(page.lines[43], QString("line 9"));
        QVERIFY(page.modified);

        // A read-only page refuses, in a message above the table, which stays on top.
        ScriptedPrompter prompter;
        page.readOnly = true;
        QTest::mouseClick(add, Qt::LeftButton);
        // A read-only page keeps its 46 lines and gets a message instead.
        QCOMPARE(page.lines.size(), 12 + 34);
        QCOMPARE(prompter.messages(), QStringList{"The page is read-only: nothing was inserted."});
        // The message is owned by the table window, so it appears above it.
        QCOMPARE(prompter.asked.first().owner.data(), &w);
        // `pages` is a member, so it is reset to avoid pointing at the local page once it is
        // destroyed.
        pages.page = nullptr;
    }
};

QTEST_MAIN(tst_AsciiTable)
#include "tst_AsciiTable.moc"

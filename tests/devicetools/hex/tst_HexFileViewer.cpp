/*
 * Qt Test suite for the HEX viewer widget. Each test builds a throwaway directory holding a BASIC
 * source and, optionally, a HEX file beside it, then sets that page on `ActPageInfo`. It then
 * calls `LoadHexFile` or `UpdateHexFile` and compares the exact text of the code pane, the data
 * pane and the configuration string. The layout tests show the viewer and check scroll bars,
 * splitter shares after a reload or a font change, and the saved top line. The last test hosts the
 * viewer in pages that are destroyed and checks that it survives and stays connected to a tab
 * widget's page switches.
 */
#include "hex/HexFileViewer.h"
#include "TestEnvironment.h"
#include "TestFont.h"

#include <Qsci/qsciscintilla.h>

#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QPointer>
#include <QScrollBar>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QtTest>

class tst_HexFileViewer : public QObject {
    Q_OBJECT

    QByteArray fixture(const char *name)
    {
        // Returns a null `QByteArray` when the fixture can't be opened, and `page` then writes no
        // HEX file, so a missing fixture looks like the "missing" case rather than an empty file.
        QFile file(TestEnvironment::fixtures() + "/hex/" + name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // A BASIC page "name.bas" with the given HEX file beside it (none for an empty name).
    HexViewerPage page(TestEnvironment &env, const QString &name, const QByteArray &hex, int core,
                        const QString &hexName = {}, const QString &device = {})
    {
        // The source always names a device; an empty `device` argument writes "Device = 18F452"
        // followed by CRLF.
        const QString source =
            env.writeFile(name + ".bas", "Device = " + (device.isEmpty() ? "18F452" : device).toUtf8() + "\r\n");
        // Only a null array skips the file: an empty but non-null array would still write an empty
        // HEX file. `hexName` lets a test choose the case of the file name, as the page-switch
        // test does with "PROG.HEX".
        if (!hex.isNull()) env.writeFile(hexName.isEmpty() ? name + ".hex" : hexName, hex);
        // The page gets the `device` argument as passed, empty included, even when the source was
        // given the 18F452 default.
        return {source, core, device};
    }

    // The panes are compared as whole strings, so every "$" address, trailing space and "\r\n"
    // separator counts.
    static QString codeText(HexFileViewer &viewer) { return viewer.CodePane()->text(); }
    static QString dataText(HexFileViewer &viewer) { return viewer.DataPane()->text(); }
    // The configuration lines are read but not shown: neither pane holds them.
    static QString configText(HexFileViewer &viewer) { return viewer.PICCode().HexCode().DisplayConfig(); }

    // Expected code pane for mixed-regions.hex: a five-digit address, " - ", then words each
    // followed by a space. A new line starts where the addresses jump, as from $00000 to $07FFE to
    // $08000.
    const QString goodCode = "$00000 - $0EEF $00F0 $1122 $FFFF \r\n$07FFE - $A1A2 $A3A4 \r\n$08000 - $5566 $7788 \r\n";

private slots:
    // Checks the form's object names, and that both editors are read-only with no margins and the
    // preferences' page colour.
    void formHoldsItsNamedPanesReadOnly()
    {
        HexViewerPreferences prefs;
        prefs.FontName = TestFont::family();
        prefs.FontSize = 11;
        HexFileViewer viewer(prefs);
        viewer.resize(1400, 500);
        viewer.show();
        QVERIFY(QTest::qWaitForWindowExposed(&viewer));

        QCOMPARE(viewer.windowTitle(), QString("Hex File Viewer"));
        QCOMPARE(viewer.findChild<QLabel *>("Panel3")->text(), QString("Code"));
        QCOMPARE(viewer.findChild<QLabel *>("Panel4")->text(), QString("Data"));
        QVERIFY(viewer.findChild<QSplitter *>("Splitter1"));
        QVERIFY(viewer.findChild<QWidget *>("Panel2"));
        QVERIFY(viewer.findChild<QStatusBar *>("StatusBar"));
        for (const char *name : {"AdvMemo1", "AdvMemo2"}) {
            auto *pane = viewer.findChild<QsciScintilla *>(name);
            QVERIFY(pane);
            QVERIFY(pane->isReadOnly());
            // All three margins must add up to zero, so the panes show neither line numbers nor
            // symbol or fold margins.
            QCOMPARE(pane->marginWidth(0) + pane->marginWidth(1) + pane->marginWidth(2), 0);
            QCOMPARE(pane->paper(), prefs.PageColour);
        }
    }

    // Each row gives the HEX bytes, the core, the expected `LoadHexFile` result and the exact text
    // of both panes.
    void panesShowCodeAndDataOrTheError_data()
    {
        QTest::addColumn<QByteArray>("hex");
        QTest::addColumn<int>("core");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("data");
        // With a good file the data pane lists bytes with a three-digit offset, one line per
        // contiguous run.
        QTest::newRow("good") << fixture("mixed-regions.hex") << 18 << true << goodCode
                              << "$00 - $01 $03 \r\n$04 - $05 $07 \r\n";
        // With core 18 the data line read before the corrupt record is kept while the code pane
        // shows only the error.
        QTest::newRow("corrupt") << fixture("mixed-regions-bad-checksum.hex") << 18 << false
                                 << "Corrupt Record at 10" << "$00 - $01 $03 \r\n";
        // With core 12 the same file leaves the data pane empty, and the error text is the same.
        QTest::newRow("corrupt, core without regions")
            << fixture("mixed-regions-bad-checksum.hex") << 12 << false << "Corrupt Record at 10" << "";
        // The second record holds an "X", so the count in the message is the number of the record,
        // 2, not a byte position.
        QTest::newRow("non-hex character")
            << QByteArray(":0400000001020304F2\r\n:04000400010X0304EE\r\n") << 16 << false << "Corrupt Record at 2"
            << "";
        // A file that opens but yields no records gives "Invalid Hex File" rather than a record
        // error.
        QTest::newRow("invalid") << fixture("no-records.hex") << 18 << false << "Invalid Hex File" << "";
        // A null array means no HEX file is written: the load fails, yet both panes stay empty
        // with no message.
        QTest::newRow("missing") << QByteArray() << 18 << false << "" << "";
    }

    void panesShowCodeAndDataOrTheError()
    {
        QFETCH(QByteArray, hex);
        QFETCH(int, core);
        QFETCH(bool, ok);
        QFETCH(QString, code);
        QFETCH(QString, data);
        TestEnvironment env;
        HexFileViewer viewer{HexViewerPreferences()};
        // `ActPageInfo` must be set before `LoadHexFile`, which takes the HEX path from the page.
        viewer.ActPageInfo = page(env, "prog", hex, core);
        QCOMPARE(viewer.LoadHexFile(), ok);
        QCOMPARE(codeText(viewer), code);
        QCOMPARE(dataText(viewer), data);
    }

    // Files of each family as an assembler writes them: the EEPROM in the data pane at its
    // offsets, the configuration read as configuration, and nothing of either (nor of a PIC18's
    // ID locations) among the code.
    void eachFamilysConfigurationAndEepromStandApartFromTheCode_data()
    {
        QTest::addColumn<QString>("fixtureName");
        QTest::addColumn<QString>("device");
        QTest::addColumn<int>("core");
        QTest::addColumn<QString>("lastCode");
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("config");
        // `lastCode` is only the final code line, since the test checks just the start and end of
        // the code pane. In this row every EEPROM byte is followed by $00 in the data pane.
        QTest::newRow("enhanced mid-range")
            << "16f1827-assembler.hex" << "16F1827" << 14 << "$00020 - $2030 $9900 $9030 $9D00 $FF0B $2428 $2628 "
            << "$000 - $54 $00 $61 $00 $76 $00 $72 $00 $69 $00 $6E $00 $20 $00 $31 $00 \r\n"
               "$1F0 - $F8 $00 $F9 $00 $FA $00 $FB $00 $FC $00 $FD $00 $FE $00 $FF $00 \r\n"
            << "$0E - $E4 $0F $FF $1F \r\n";
        // The data lines at $000, $100 and $3F0 show that offsets reach $3FF and that a gap starts
        // a new line.
        QTest::newRow("PIC18 with 1024 bytes of EEPROM")
            << "18f46k22-assembler.hex" << "18F46K22" << 16 << "$00008 - $000E $936E $8A6A $010E $8A26 $FED7 $1200 "
            << "$000 - $54 $61 $76 $72 $69 $6E $20 $45 $45 $50 $52 $4F $4D $20 $30 $31 \r\n"
               "$100 - $10 $11 $12 $13 $14 $15 $16 $17 $18 $19 $1A $1B $1C $1D $1E $1F \r\n"
               "$3F0 - $F0 $F1 $F2 $F3 $F4 $F5 $F6 $F7 $F8 $F9 $FA $FB $FC $FD $FE $FF \r\n"
            << "$00 - $00 $28 $1F $3F $00 $BF $85 $00 $0F $C0 $0F $E0 $0F $40 \r\n";
        // The ID locations must appear neither in the code nor in the data pane, which here holds
        // 12 bytes.
        QTest::newRow("PIC18 with ID locations")
            << "18f4550-idlocs.hex" << "18F4550" << 16 << "$00020 - $FF0E $006E $002E $FED7 $1200 "
            << "$00 - $54 $61 $76 $72 $69 $6E $20 $49 $44 $20 $30 $31 \r\n"
            << "$00 - $24 $0E $3F $1E $00 $81 $85 $00 $0F $C0 $0F $E0 $0F $40 \r\n";
        // The dsPIC33 file has no EEPROM, so the data pane is empty while the configuration runs
        // over two lines.
        QTest::newRow("dsPIC33")
            << "33fj128gp802-assembler.hex" << "33FJ128GP802" << 33
            << "$00208 - $1100 $2000 $4016 $8800 $FFFF $3700 $0000 $0000 " << ""
            << "$00 - $CF $00 $CF $00 $07 $00 $81 $00 \r\n$10 - $E7 $00 $5F $00 $E7 $00 $C3 $00 \r\n";
    }

    void eachFamilysConfigurationAndEepromStandApartFromTheCode()
    {
        QFETCH(QString, fixtureName);
        QFETCH(QString, device);
        QFETCH(int, core);
        QFETCH(QString, lastCode);
        QFETCH(QString, data);
        QFETCH(QString, config);
        TestEnvironment env;
        HexFileViewer viewer{HexViewerPreferences()};
        // `fixture` takes a `const char*`, hence the Latin-1 conversion of the row's name.
        viewer.ActPageInfo = page(env, "prog", fixture(fixtureName.toLatin1().constData()), core, {}, device);
        QVERIFY(viewer.LoadHexFile());
        QVERIFY(codeText(viewer).startsWith("$00000 - "));
        QVERIFY(codeText(viewer).endsWith(lastCode + "\r\n"));
        QCOMPARE(dataText(viewer), data);
        QCOMPARE(configText(viewer), config);

        // The next page's file replaces them all.
        viewer.ActPageInfo = page(env, "next", fixture("end-only.hex"), core, {}, device);
        viewer.UpdateHexFile();
        // The concatenation is empty only if each of the three strings is empty.
        QCOMPARE(codeText(viewer) + dataText(viewer) + configText(viewer), QString());
    }

    void unreadableFileIsALoadError()
    {
        TestEnvironment env;
        HexFileViewer viewer{HexViewerPreferences()};
        // No HEX file is written here; the next line creates prog.hex unreadable, and its
        // non-empty result confirms the file was made.
        viewer.ActPageInfo = page(env, "prog", QByteArray(), 18);
        QVERIFY(!env.makeUnreadableFile("prog.hex").isEmpty());
        QVERIFY(!viewer.LoadHexFile());
        // An unreadable file reports "File Load Error" in the code pane, unlike a missing file,
        // which leaves the pane empty.
        QCOMPARE(codeText(viewer), QString("File Load Error"));
        QCOMPARE(dataText(viewer), QString());
    }

    void pageWithoutHexShowsNothingOfThePreviousPage()
    {
        TestEnvironment env;
        HexFileViewer viewer{HexViewerPreferences()};
        viewer.ActPageInfo = page(env, "first", fixture("mixed-regions.hex"), 18);
        viewer.UpdateHexFile();
        QCOMPARE(codeText(viewer), goodCode);

        // The second page has no HEX file, and the panes must be cleared rather than keep the
        // first page's text.
        viewer.ActPageInfo = page(env, "second", QByteArray(), 18);
        viewer.UpdateHexFile();
        QCOMPARE(codeText(viewer), QString());
        QCOMPARE(dataText(viewer), QString());

        // A default page with only a file name has no source on disk; updating must still leave
        // the code pane empty.
        viewer.ActPageInfo = HexViewerPage{};  // a new page, never saved
        viewer.ActPageInfo.Filename = "Untitled1.bas";
        viewer.UpdateHexFile();
        QCOMPARE(codeText(viewer), QString());
    }

    void reloadsOnPageSwitchAndFindsTheHexFileInAnyCase()
    {
        TestEnvironment env;
        HexFileViewer viewer{HexViewerPreferences()};
        // The tab widget's `currentChanged` stands in for the page switches that trigger
        // `UpdateHexFile`.
        QTabWidget pages;  // stands for the main window's page switches
        pages.addTab(new QWidget, "a");
        pages.addTab(new QWidget, "b");
        connect(&pages, &QTabWidget::currentChanged, &viewer, &HexFileViewer::UpdateHexFile);

        // The only record is an Intel HEX end-of-file record, so the first update leaves the code
        // pane empty. The file name is upper case while the source is prog.bas.
        viewer.ActPageInfo = page(env, "prog", ":00000001FF\r\n", 18, "PROG.HEX");
        pages.setCurrentIndex(1);
        QCOMPARE(codeText(viewer), QString());

        // Rewriting PROG.HEX and then switching back must reload it, showing the lookup matches
        // the name in any case.
        env.writeFile("PROG.HEX", fixture("mixed-regions.hex"));  // compiled again
        pages.setCurrentIndex(0);
        QCOMPARE(codeText(viewer), goodCode);
    }

    // A pane shows its horizontal scroll bar only while a line is wider than the pane.
    void horizontalScrollBarsOnlyForLinesWiderThanThePane()
    {
        TestEnvironment env;
        HexFileViewer viewer{HexViewerPreferences()};
        viewer.resize(900, 300);
        viewer.show();
        QVERIFY(QTest::qWaitForWindowExposed(&viewer));
        viewer.ActPageInfo = page(env, "prog", fixture("mixed-regions.hex"), 18);
        viewer.UpdateHexFile();
        QsciScintilla *code = viewer.CodePane();
        QsciScintilla *data = viewer.DataPane();
        // The control measures the lines as it draws them, and widens its scroll range a moment later.
        const auto scrolls = [](QsciScintilla *pane) {
            pane->viewport()->repaint();
            QApplication::processEvents();
            return pane->horizontalScrollBar()->isVisible();
        };
        QVERIFY(!scrolls(code));
        QVERIFY(!scrolls(data));

        auto *halves = viewer.findChild<QSplitter *>("Splitter1");
        // Squeezes the code half to 60 px so its first line, confirmed wider on the next line,
        // overflows.
        halves->setSizes({60, 840});
        QVERIFY(code->width() < QFontMetrics(code->font()).horizontalAdvance(codeText(viewer).section("\r\n", 0, 0)));
        // `QTRY_VERIFY` polls because the scroll range widens only after the repaint.
        QTRY_VERIFY(scrolls(code));
        QVERIFY(!scrolls(data));
        // A page without a HEX file leaves nothing to scroll to.
        const HexViewerPage compiled = viewer.ActPageInfo;
        viewer.ActPageInfo = page(env, "other", QByteArray(), 18);
        viewer.UpdateHexFile();
        QVERIFY(!scrolls(code));
        viewer.ActPageInfo = compiled;
        viewer.UpdateHexFile();
        // Reloading the text shares the splitter out again, undoing the 60/840 split, so no scroll
        // bar appears until it is squeezed again.
        QVERIFY(!scrolls(code));  // the halves are shared out again for the new lines
        halves->setSizes({60, 840});
        QTRY_VERIFY(scrolls(code));
        // At 450/450 the code lines fit, and the bar must go away at once, without polling.
        halves->setSizes({450, 450});
        QVERIFY(!scrolls(code));
    }

    // A larger font widens the code half to its lines in that font.
    void halvesAreSharedAgainForANewFont()
    {
        TestEnvironment env;
        HexViewerPreferences prefs;
        prefs.FontName = TestFont::family();
        prefs.FontSize = 9;
        HexFileViewer viewer(prefs);
        viewer.resize(1400, 300);
        viewer.show();
        QVERIFY(QTest::qWaitForWindowExposed(&viewer));
        viewer.ActPageInfo = page(env, "prog", fixture("mixed-regions.hex"), 18);
        viewer.UpdateHexFile();
        // "pnlCodeHldr" is the code half's holder, whose width is compared before and after the
        // font change.
        QWidget *code = viewer.findChild<QWidget *>("pnlCodeHldr");
        const int small = code->width();
        prefs.FontSize = 18;
        // `ApplyMemoPrefs` with size 18 instead of 9 must widen the code half, not just change the
        // font.
        viewer.ApplyMemoPrefs(prefs);
        QVERIFY2(code->width() > small, qPrintable(QString("%1 px, then %2 px").arg(small).arg(code->width())));
        const QString first = codeText(viewer).section("\r\n", 0, 0).trimmed();
        // The trimmed first line measured in the new font must fit in the viewport, so no
        // horizontal scrolling is needed.
        QVERIFY(viewer.CodePane()->viewport()->width() >= QFontMetrics(viewer.CodePane()->font()).horizontalAdvance(first));
    }

    void topLinesCanBeSavedAndRestored()
    {
        TestEnvironment env;
        QByteArray hex;
        for (int i = 0; i < 200; ++i) hex += ":0400000001020304F2\r\n";
        HexFileViewer viewer{HexViewerPreferences()};
        viewer.resize(900, 300);
        viewer.show();
        QVERIFY(QTest::qWaitForWindowExposed(&viewer));
        viewer.ActPageInfo = page(env, "prog", hex, 16);
        viewer.UpdateHexFile();
        viewer.SetCodeTopLine(50);
        QCOMPARE(viewer.CodeTopLine(), 50);
        QCOMPARE(viewer.DataTopLine(), 0);
        // Reloading identical text must keep the top line at 50 instead of jumping back to 0.
        viewer.UpdateHexFile();  // the same text: the reader keeps their place
        QCOMPARE(viewer.CodeTopLine(), 50);
    }

    void outlivesThePagesItIsShownIn()
    {
        TestEnvironment env;
        // `QPointer` becomes null if the viewer is destroyed, so `QVERIFY(viewer)` later shows it
        // outlived each page.
        QPointer<HexFileViewer> viewer = new HexFileViewer(HexViewerPreferences());
        QTabWidget pages;
        connect(&pages, &QTabWidget::currentChanged, viewer.data(), &HexFileViewer::UpdateHexFile);
        // Three rounds: round 1 destroys the page with `deleteLater` and the others with `delete`,
        // covering both paths.
        for (int closed = 0; closed < 3; ++closed) {
            // A page with its host panel, the viewer laid out inside; then the page is closed.
            auto *pageWidget = new QWidget;
            auto *pnlHexFileViewer = new QWidget(pageWidget);
            (new QVBoxLayout(pnlHexFileViewer))->addWidget(viewer);
            (new QVBoxLayout(pageWidget))->addWidget(pnlHexFileViewer);
            pages.addTab(pageWidget, "page");
            pages.show();
            QVERIFY(QTest::qWaitForWindowExposed(&pages));
            if (closed == 1)
                pageWidget->deleteLater();
            else
                delete pageWidget;
            // Deferred deletions run only from the event loop, so this flush makes the
            // `deleteLater` page actually go away before the checks.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY(viewer);
            // Once its page is gone the viewer must have no parent and be hidden.
            QVERIFY(!viewer->parentWidget());
            QVERIFY(!viewer->isVisible());
        }

        viewer->ActPageInfo = page(env, "prog", fixture("mixed-regions.hex"), 18);
        // After the three pages are gone the tab widget is empty, so adding a tab moves the
        // current index from -1 to 0 and emits `currentChanged`, which reloads the viewer.
        pages.addTab(new QWidget, "next");
        QCOMPARE(codeText(*viewer), goodCode);  // the page switch still reaches it
        // Qt drops the connections of a destroyed receiver, so adding another tab afterwards must
        // not reach the deleted viewer.
        delete viewer.data();
        pages.addTab(new QWidget, "after");  // and nothing is left connected
    }
};

QTEST_MAIN(tst_HexFileViewer)
#include "tst_HexFileViewer.moc"

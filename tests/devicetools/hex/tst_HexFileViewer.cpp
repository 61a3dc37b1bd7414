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
        QFile file(TestEnvironment::fixtures() + "/hex/" + name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // A BASIC page "name.bas" with the given HEX file beside it (none for an empty name).
    HexViewerPage page(TestEnvironment &env, const QString &name, const QByteArray &hex, int core,
                        const QString &hexName = {})
    {
        const QString source = env.writeFile(name + ".bas", "Device = 18F452\r\n");
        if (!hex.isNull()) env.writeFile(hexName.isEmpty() ? name + ".hex" : hexName, hex);
        return {source, core, {}};
    }

    static QString codeText(HexFileViewer &viewer) { return viewer.CodePane()->text(); }
    static QString dataText(HexFileViewer &viewer) { return viewer.DataPane()->text(); }

    const QString goodCode = "$00000 - $0EEF $00F0 $1122 $FFFF \r\n$07FFE - $A1A2 $A3A4 \r\n$08000 - $5566 $7788 \r\n";

private slots:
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
            QCOMPARE(pane->marginWidth(0) + pane->marginWidth(1) + pane->marginWidth(2), 0);
            QCOMPARE(pane->paper(), prefs.PageColour);
        }
        // The code half fits a line of eight words in the pane's font, with room to spare.
        QFont font(prefs.FontName, prefs.FontSize);
        font.setStyleHint(QFont::TypeWriter);
        const int expected =
            QFontMetrics(font).horizontalAdvance("$00004 - $0000 $0000 $0000 $0000 $0000 $0000 $0000 $0000") + 50;
        QCOMPARE(viewer.findChild<QWidget *>("pnlCodeHldr")->width(), expected);

        prefs.FontSize = 20;
        viewer.ApplyMemoPrefs(prefs);
        QCOMPARE(viewer.findChild<QWidget *>("pnlCodeHldr")->width(), expected);
    }

    void panesShowCodeAndDataOrTheError_data()
    {
        QTest::addColumn<QByteArray>("hex");
        QTest::addColumn<int>("core");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("data");
        QTest::newRow("good") << fixture("mixed-regions.hex") << 18 << true << goodCode
                              << "$00 - $01 $03 \r\n$04 - $05 $07 \r\n";
        QTest::newRow("corrupt") << fixture("mixed-regions-bad-checksum.hex") << 18 << false
                                 << "Corrupt Record at 10" << "$00 - $01 $03 \r\n";
        QTest::newRow("corrupt, core without regions")
            << fixture("mixed-regions-bad-checksum.hex") << 12 << false << "Corrupt Record at 10" << "";
        QTest::newRow("non-hex character")
            << QByteArray(":0400000001020304F2\r\n:04000400010X0304EE\r\n") << 16 << false << "Corrupt Record at 2"
            << "";
        QTest::newRow("invalid") << fixture("no-records.hex") << 18 << false << "Invalid Hex File" << "";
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
        viewer.ActPageInfo = page(env, "prog", hex, core);
        QCOMPARE(viewer.LoadHexFile(), ok);
        QCOMPARE(codeText(viewer), code);
        QCOMPARE(dataText(viewer), data);
    }

    void unreadableFileIsALoadError()
    {
        TestEnvironment env;
        HexFileViewer viewer{HexViewerPreferences()};
        viewer.ActPageInfo = page(env, "prog", QByteArray(), 18);
        QVERIFY(!env.makeUnreadableFile("prog.hex").isEmpty());
        QVERIFY(!viewer.LoadHexFile());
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

        viewer.ActPageInfo = page(env, "second", QByteArray(), 18);
        viewer.UpdateHexFile();
        QCOMPARE(codeText(viewer), QString());
        QCOMPARE(dataText(viewer), QString());

        viewer.ActPageInfo = HexViewerPage{};  // a new page, never saved
        viewer.ActPageInfo.Filename = "Untitled1.bas";
        viewer.UpdateHexFile();
        QCOMPARE(codeText(viewer), QString());
    }

    void reloadsOnPageSwitchAndFindsTheHexFileInAnyCase()
    {
        TestEnvironment env;
        HexFileViewer viewer{HexViewerPreferences()};
        QTabWidget pages;  // stands for the main window's page switches
        pages.addTab(new QWidget, "a");
        pages.addTab(new QWidget, "b");
        connect(&pages, &QTabWidget::currentChanged, &viewer, &HexFileViewer::UpdateHexFile);

        viewer.ActPageInfo = page(env, "prog", ":00000001FF\r\n", 18, "PROG.HEX");
        pages.setCurrentIndex(1);
        QCOMPARE(codeText(viewer), QString());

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
        halves->setSizes({60, 840});
        QVERIFY(code->width() < QFontMetrics(code->font()).horizontalAdvance(codeText(viewer).section("\r\n", 0, 0)));
        QTRY_VERIFY(scrolls(code));
        QVERIFY(!scrolls(data));
        // A page without a HEX file leaves nothing to scroll to.
        const HexViewerPage compiled = viewer.ActPageInfo;
        viewer.ActPageInfo = page(env, "other", QByteArray(), 18);
        viewer.UpdateHexFile();
        QVERIFY(!scrolls(code));
        viewer.ActPageInfo = compiled;
        viewer.UpdateHexFile();
        QTRY_VERIFY(scrolls(code));
        halves->setSizes({450, 450});
        QVERIFY(!scrolls(code));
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
        viewer.UpdateHexFile();  // the same text: the reader keeps their place
        QCOMPARE(viewer.CodeTopLine(), 50);
    }

    void outlivesThePagesItIsShownIn()
    {
        TestEnvironment env;
        QPointer<HexFileViewer> viewer = new HexFileViewer(HexViewerPreferences());
        QTabWidget pages;
        connect(&pages, &QTabWidget::currentChanged, viewer.data(), &HexFileViewer::UpdateHexFile);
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
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY(viewer);
            QVERIFY(!viewer->parentWidget());
            QVERIFY(!viewer->isVisible());
        }

        viewer->ActPageInfo = page(env, "prog", fixture("mixed-regions.hex"), 18);
        pages.addTab(new QWidget, "next");
        QCOMPARE(codeText(*viewer), goodCode);  // the page switch still reaches it
        delete viewer.data();
        pages.addTab(new QWidget, "after");  // and nothing is left connected
    }
};

QTEST_MAIN(tst_HexFileViewer)
#include "tst_HexFileViewer.moc"

// The editor page's device side on real pages: the change timer, the device taken from the text,
// its include files or the project, the view tabs and the assembler view, and the register and
// bit names coloured through the shared styler.
#include "CodeEditor.h"
#include "mainwindow/ApplicationForms.h"
#include "language/CodeAnalyser.h"
#include "editor/EditorPage.h"
#include "hex/HexFileViewer.h"
#include "mainwindow/IDEPageServices.h"
#include "MenuAccessKeys.h"
#include "language/BasicScanner.h"
#include "settings/Settings.h"
#include "project/ProjectManager.h"
#include "RegistryStore.h"
#include "ScriptedPrompter.h"
#include "TestEnvironment.h"
#include "language/Styler.h"

#include <Qsci/qscilexer.h>
#include <Qsci/qsciscintilla.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QTabBar>
#include <QTimer>
#include <QtTest>

#include <memory>
#include <random>

using Sci = QsciScintillaBase;

// Qt Test fixture whose init and cleanup slots run around every test slot, so each test gets a
// fresh directory tree, registry store, settings, styler, project manager and page services, and
// device files damaged or words coloured in one test never reach the next.
class tst_EditorDevice : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnvironment> env;
    // The members below are built by init and dropped by cleanup in the reverse order, because
    // services holds the styler and project manager it was given and must go before them.
    std::unique_ptr<ScriptedPrompter> prompter;
    std::unique_ptr<Settings> settings;
    std::unique_ptr<Styler> styler;
    std::unique_ptr<ProjectManager> projects;
    std::unique_ptr<IDEPageServices> services;

    // The test's own compiler installation under the environment root; init copies the fixture
    // device files into its Includes/PPI folder and points CompilerPath here.
    QString compiler() const { return env->root() + "/compiler"; }
    // Files land in src, the folder init sets as UserLibPath, so Include lines on a page find what
    // a test writes here; the full path from writeFile is returned for LoadFile.
    QString write(const QString &name, const QByteArray &bytes) { return env->writeFile("src/" + name, bytes); }

    // Builds a page the way the tests need it: the highlighter is set before any text is loaded so
    // loaded text is coloured at once, and the page is shown so the visibility checks on tabs and
    // views mean something.
    std::unique_ptr<EditorPage> open(const QString &path)
    {
        auto page = std::make_unique<EditorPage>();
        page->SetHighlighter(hlTavrin);
        page->resize(700, 500);
        page->show();
        // An empty path leaves a page that was never saved, which the include and fuse tests rely
        // on.
        if (!path.isEmpty())
            page->LoadFile(path);
        return page;
    }
    // The whole text is replaced through a selection, so the page sees it as an ordinary edit and
    // its change timer starts just as it would for typing.
    static void setText(EditorPage &page, const QString &text)
    {
        page.AdvMemo->selectAll();
        page.AdvMemo->replaceSelectedText(text);
    }
    // Returns the Scintilla style at the first occurrence of word, or at position -1 if the word
    // is absent.
    static int styleAt(CodeEditor *memo, const QString &word)
    {
        // Colours from 0 to the end (-1) first, so the style read next reflects the current text
        // rather than whatever the last paint left.
        memo->SendScintilla(Sci::SCI_COLOURISE, 0L, -1L);
        // Scintilla positions count bytes, so the search runs on the UTF-8 bytes instead of on
        // QString characters.
        const int at = int(memo->text().toUtf8().indexOf(word.toUtf8()));
        return int(memo->SendScintilla(Sci::SCI_GETSTYLEAT, long(at)));
    }

private slots:
    // The order matters: the environment exists before files are copied, the registry is reset
    // before Settings reads it, and IDESettings points at the new settings before
    // BuildCompiledExpressions runs and any page is made.
    void init()
    {
        env = std::make_unique<TestEnvironment>();
        // A compiler installation of our own, so a test may damage its device files.
        QDir().mkpath(compiler() + "/Includes/PPI");
        // Only the plain files of the fixture folder are copied; subfolders are not.
        const QString fixtures = TestEnvironment::fixtureCompiler() + "/Includes/PPI/";
        for (const QString &name : QDir(fixtures).entryList(QDir::Files))
            QFile::copy(fixtures + name, compiler() + "/Includes/PPI/" + name);
        // Each test starts from an empty store, so preferences written by an earlier test never
        // leak in.
        RegistryStore::resetInstance();
        prompter = std::make_unique<ScriptedPrompter>();
        settings = std::make_unique<Settings>(RegistryStore::instance(), ScreenMetrics{});
        AppPreferences prefs = settings->Preferences();
        prefs.CompilerPath = compiler();
        prefs.UserLibPath = env->root() + "/src";  // where the pages' include files lie
        settings->SetPreferences(prefs);
        IDESettings = settings.get();
        BuildCompiledExpressions();
        HighlightStyle colours;
        // The register style is bold with no background colour, and the bit-name style has no font
        // style; registerAndBitNamesAreColoured checks that the lexer takes its colour from here.
        colours.SFR = {0x0000FF, clNone, fsBold};
        colours.SFRBitName = {0x800000, clNone, {}};
        // The styler receives the fixture database path along with the colours and the editor
        // preferences from the settings.
        styler = std::make_unique<Styler>(colours, settings->MemoPrefs(),
                                                     TestEnvironment::fixtures() + "/database.mcd");
        projects = std::make_unique<ProjectManager>();
        services = std::make_unique<IDEPageServices>(styler.get(), projects.get());
        // Pages reach the services through this global, so it must be set before any page is
        // opened.
        EditorPageServices::setInstance(services.get());
    }
    // Teardown runs in reverse: the global instance is cleared before the services behind it are
    // destroyed, and IDESettings is cleared before the settings it points at.
    void cleanup()
    {
        EditorPageServices::setInstance(nullptr);
        services.reset();
        projects.reset();
        styler.reset();
        IDESettings = nullptr;
        settings.reset();
        prompter.reset();
        RegistryStore::resetInstance();
        env.reset();
    }

    // The change timer is started by the first edit and later edits do not push it back; had the
    // second insert restarted it, its remaining time would be close to the full interval again
    // instead of under 600 ms.
    void theTimerRunsFromTheFirstChangeAndIsNotPostponed()
    {
        auto page = open(write("t.bas", "' start\r\n"));
        QSignalSpy changed(page.get(), &EditorPage::OnEditTextChange);
        // A freshly loaded file has not started the timer; loading is not a change.
        QVERIFY(!page->Timer1->isActive());
        page->AdvMemo->insert("a");
        QVERIFY(page->Timer1->isActive());
        QTest::qWait(500);
        page->AdvMemo->insert("b");
        QVERIFY(page->Timer1->remainingTime() < 600);  // still the first change's second
        // Exactly one change event for both inserts, and the timer stops after firing instead of
        // repeating.
        QTRY_COMPARE_WITH_TIMEOUT(changed.size(), 1, 1000);
        QVERIFY(!page->Timer1->isActive());
    }

    // While keys keep arriving the timer is never restarted, and once it fires and stops the next
    // key starts it again, so a steady stream of typing yields roughly one event per second.
    void continuedTypingTellsOncePerSecond()
    {
        auto page = open(write("t.bas", "' start\r\n"));
        QSignalSpy changed(page.get(), &EditorPage::OnEditTextChange);
        QElapsedTimer clock;
        clock.start();
        // Each pass sends one key and then waits 50 ms for events, so the loop runs for about 3.5
        // seconds.
        while (clock.elapsed() < 3500) {
            QTest::keyClick(page->AdvMemo, Qt::Key_X);
            QTest::qWait(50);
        }
        // About seventy keystrokes in three and a half seconds: three events, give or take one.
        QVERIFY2(changed.size() >= 2 && changed.size() <= 4, qPrintable(QString::number(changed.size())));
    }

    // The page keeps what each line declares as the editor reports its edits; whatever the edit,
    // the items must be those of the text the editor holds.
    void theDeclarationsFollowEveryKindOfEdit()
    {
        // A tab turned to blanks lengthens an include name that runs on over it.
        auto page = open(write("e.bas", "Device = 18F452\r\nDim bA As Byte\r\n\tDim wTab As Word\r\nInclude my\tlib.inc\r\n"
                                        "Proc Work(pA As Byte)\r\nEndProc\r\nSymbol cOne = 1\r\n"));
        // Each check compares the page's kept items, updated edit by edit, with a full scan of the
        // editor's current lines, category by category, so any edit route that leaves the cache
        // stale fails here.
        CodeEditor *memo = page->AdvMemo;
        auto check = [&](const char *what) {
            const TItemLists kept = page->SourceItems().Items(SourceItemCache::Categories);
            const TItemLists whole = ScanItems(memo->Lines(), SourceItemCache::Categories);
            // The loop covers every category up to kCount, and the failure message names the step,
            // the category and both lists.
            for (int c = 0; c < ItemExpressions::kCount; ++c)
                QVERIFY2(kept[c] == whole[c], qPrintable(QString("%1, category %2: %3 / %4").arg(what).arg(c)
                                                             .arg(kept[c].join(','), whole[c].join(','))));
        };
        check("loaded");
        // The include name is kept with its tab already turned into blanks (four here), so the
        // cache must take the widened name from the loaded line.
        QVERIFY(page->SourceItems().Items({caIncludes})[caIncludes].contains("my    lib.inc"));
        // Column 14 is just after "Byte", ahead of the line's carriage return, so the insert
        // splits the line's ending and brings LF lines into CRLF text.
        memo->setCursorPosition(1, 14);
        memo->insert("\nSub Inserted\n$define FLAG");
        check("lines inserted inside a line");
        memo->setSelection(0, 3, 3, 5);
        memo->removeSelectedText();
        check("lines removed across lines");
        // Undo and redo replay the removal from the editor's history rather than through a new
        // edit.
        memo->undo();
        check("undone");
        memo->redo();
        check("redone");
        // Return followed by typed text exercises the key path, with one line break and one new
        // line per entry.
        for (const char *line : {"Label1:", "Dim wTyped As Word"}) {
            QTest::keyClick(memo, Qt::Key_Return);
            QTest::keyClicks(memo, line);
        }
        check("typed");
        // setText, LoadLines and removing everything are three further routes that replace the
        // text as a whole.
        memo->setText("Device = 16F877\nDim bNew As Byte\n");
        check("text set whole");
        memo->LoadLines({"Sub Loaded", "Dim bLoaded As Byte"}, 4);
        check("lines loaded");
        memo->selectAll();
        memo->removeSelectedText();
        check("emptied");
        // Typing into a page emptied a moment before covers the case where there is no line left
        // to update.
        QTest::keyClicks(memo, "Sub First");
        check("typed into an empty page");
    }

    // The view tabs appear only while the page has a device whose description file was read; the
    // checks follow the text from no device, to a known one, to one that cannot be found.
    void aKnownDeviceShowsTheViewsAnUnknownOneHidesThem()
    {
        auto page = open(write("d.bas", "' no device yet\r\n"));
        // A file with no Device line starts with its tabs hidden.
        QVERIFY(page->tsEditorTabs->isHidden());
        QSignalSpy device(page.get(), &EditorPage::OnDeviceChange);
        QSignalSpy changed(page.get(), &EditorPage::OnEditTextChange);

        setText(*page, "Device = 18f452\nPORTB = 0\n");
        QTRY_COMPARE_WITH_TIMEOUT(device.size(), 1, 2000);
        // The device is reported upper-cased even though the text says "18f452".
        QCOMPARE(device.takeFirst().at(0).toString(), QString("18F452"));
        QCOMPARE(changed.size(), 1);  // after the device event, in the same timer event
        QCOMPARE(page->GetPageInfo().Device, QString("18F452"));
        QCOMPARE(page->GetPageInfo().DeviceCore, 16);
        QVERIFY(page->tsEditorTabs->isVisible());
        // The register list and the styler's word lists are filled from the device description as
        // soon as the device is known.
        QVERIFY(page->GetDeviceSFRs().contains("PORTB"));
        QCOMPARE(styler->ElementStyle(hiDeviceName).Words, QStringList{"18F452"});
        QVERIFY(styler->ElementStyle(hiSFR).Words.contains("PORTB"));

        // Half typed: no description file, so the device goes, with its registers and colours,
        // and the page returns to its source, as the views go.
        page->GetBitNamesForSFR("PORTB");
        // The assembler view is selected first, to show that losing the device returns the page to
        // its source tab (index 0).
        page->tsEditorTabs->setCurrentIndex(2);
        setText(*page, "Device = 18F45\nPORTB = 0\n");
        QTRY_COMPARE_WITH_TIMEOUT(device.size(), 1, 2000);
        // An empty name is what the device event reports when the page has no device any more.
        QCOMPARE(device.takeFirst().at(0).toString(), QString());
        QVERIFY(page->tsEditorTabs->isHidden());
        QCOMPARE(page->GetPageInfo().DeviceCore, 0);
        QVERIFY(page->GetDeviceSFRs().isEmpty());
        QVERIFY(page->GetDeviceSFRBitNames().isEmpty());
        QVERIFY(page->SFRToBitNames().isEmpty());
        QVERIFY(page->AdvMemo->isVisible());
        QCOMPARE(page->tsEditorTabs->currentIndex(), 0);
        QVERIFY(styler->ElementStyle(hiSFR).Words.isEmpty());
        QVERIFY(styler->ElementStyle(hiSFRBitName).Words.isEmpty());
    }

    // A device that comes from an include file stays through edits that do not touch the Device or
    // Include lines.
    void aDeviceFromAnIncludeSurvivesTyping()
    {
        write("lib.inc", "Device = 16F877\r\n");
        auto page = open(write("main.bas", "Include \"lib.inc\"\r\n"));
        QCOMPARE(page->GetPageInfo().Device, QString("16F877"));
        QVERIFY(page->tsEditorTabs->isVisible());
        QSignalSpy device(page.get(), &EditorPage::OnDeviceChange);
        QSignalSpy changed(page.get(), &EditorPage::OnEditTextChange);
        page->AdvMemo->insert("' a comment\n");
        QTRY_COMPARE_WITH_TIMEOUT(changed.size(), 1, 2000);
        // Typing raises the change event but no device event, so the include's device was not lost
        // and found again.
        QCOMPARE(device.size(), 0);
        QCOMPARE(page->GetPageInfo().Device, QString("16F877"));
        QVERIFY(page->tsEditorTabs->isVisible());
        QVERIFY(!page->GetDeviceSFRs().isEmpty());

        // A device typed into the page itself still wins over the include's.
        page->AdvMemo->insert("Device = 18F452\n");
        // The device spy was at zero, so this one event is the switch to the typed device.
        QTRY_COMPARE_WITH_TIMEOUT(device.size(), 1, 2000);
        QCOMPARE(page->GetPageInfo().Device, QString("18F452"));
    }

    // Include lines are read from the editor's current text, so the device follows the text before
    // it is saved.
    void theDeviceFollowsTheIncludesTheTextNamesNotTheSavedFile()
    {
        write("lib.inc", "Device = 16F877\r\n");
        auto page = open(write("main.bas", "Include \"lib.inc\"\r\n"));
        QCOMPARE(page->GetPageInfo().Device, QString("16F877"));
        QSignalSpy device(page.get(), &EditorPage::OnDeviceChange);

        // The only Include line goes: so does the device, before any save.
        setText(*page, "' no include now\n");
        // Removing the only Include line reports an empty device at the next timer pause, with the
        // tabs and registers cleared along with it.
        QTRY_COMPARE_WITH_TIMEOUT(device.size(), 1, 2000);
        QCOMPARE(device.takeFirst().at(0).toString(), QString());
        QVERIFY(page->tsEditorTabs->isHidden());
        QVERIFY(page->GetDeviceSFRs().isEmpty());

        // An Include typed into a page never saved brings its device at the next pause.
        auto fresh = open(QString());
        QSignalSpy freshDevice(fresh.get(), &EditorPage::OnDeviceChange);
        fresh->AdvMemo->insert("Include \"lib.inc\"\n");
        QTRY_COMPARE_WITH_TIMEOUT(freshDevice.size(), 1, 2000);
        QCOMPARE(fresh->GetPageInfo().Device, QString("16F877"));
        QVERIFY(fresh->tsEditorTabs->isVisible());
    }

    // A page listed as a project's main source takes its device from the project, and a Device
    // line typed into it does not change that.
    void aProjectPageKeepsItsDevice()
    {
        const QString path = write("proj.bas", "' main of the project\r\n");
        // The project is created with device 18F452; the other arguments are passed as they stand.
        ProjectDocument project = ProjectDocument::Create("p", "18F452", "18", "20");
        project.InsertMainSource(path);
        projects->AssignProject(env->root() + "/p.xvproj", project);
        auto page = open(path);
        QCOMPARE(page->GetPageInfo().Device, QString("18F452"));
        QSignalSpy device(page.get(), &EditorPage::OnDeviceChange);
        QSignalSpy changed(page.get(), &EditorPage::OnEditTextChange);
        page->AdvMemo->insert("Device = 16F877\n");
        // The change event arrives but no device event does, and the device stays the project's.
        QTRY_COMPARE_WITH_TIMEOUT(changed.size(), 1, 2000);
        QCOMPARE(device.size(), 0);
        QCOMPARE(page->GetPageInfo().Device, QString("18F452"));
        QVERIFY(page->tsEditorTabs->isVisible());

        // The same text on a page outside the project takes the typed device.
        auto other = open(write("other.bas", "' not listed\r\n"));
        QSignalSpy otherDevice(other.get(), &EditorPage::OnDeviceChange);
        other->AdvMemo->insert("Device = 16F877\n");
        QTRY_COMPARE_WITH_TIMEOUT(otherDevice.size(), 1, 2000);
        QCOMPARE(other->GetPageInfo().Device, QString("16F877"));
    }

    // Each row gives a crystal line and the whole number the page is expected to report.
    void crystalValuesThatAreNoWholeNumberGiveZero_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("osc");
        QTest::newRow("plain") << "Declare Xtal = 20" << 20;
        // A fractional value is cut down to its whole part, 7.3728 giving 7.
        QTest::newRow("fraction") << "Declare Xtal = 7.3728" << 7;
        // A value too large for 32 bits reports 0 rather than wrapping.
        QTest::newRow("beyond 32 bits") << "Declare Xtal = 99999999999" << 0;
        QTest::newRow("no value") << "Declare Xtal = fast" << 0;
    }
    void crystalValuesThatAreNoWholeNumberGiveZero()
    {
        QFETCH(QString, text);
        QFETCH(int, osc);
        // The page starts at Osc 4, so a 0 in a row can only come from the new line and not from a
        // value left unchanged.
        auto page = open(write("x.bas", "Device = 18F452\r\nDeclare Xtal = 4\r\n"));
        QCOMPARE(page->GetPageInfo().Osc, 4);
        QSignalSpy changed(page.get(), &EditorPage::OnEditTextChange);
        // The Dim after the crystal line lets the test confirm that a bad crystal value does not
        // end the refresh early.
        setText(*page, "Device = 18F452\n" + text + "\nDim x As Byte\n");
        QTRY_COMPARE_WITH_TIMEOUT(changed.size(), 1, 2000);
        QCOMPARE(page->GetPageInfo().Osc, osc);
        // The refresh went all the way: the identifiers after the crystal are there.
        QVERIFY(styler->ElementStyle(hiIdentifier).Words.contains("x"));
    }

    // Folding must draw in blue: every dark pixel in the fold margin over the first four lines has
    // to be strongly blue.
    void foldLinesAreDrawnBlue()
    {
        auto page = open(write("f.bas", "Proc Main()\r\n    x = 1\r\n    x = 2\r\nEndProc\r\n"));
        CodeEditor *memo = page->AdvMemo;
        // Code folding is switched on before the window is exposed, so the first paint already
        // includes the fold margin.
        memo->SetCodeFolding(true);  // as the main window turns it on for a BASIC page
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
        // The widths of margins 0 and 1 added together give the x at which margin 2 begins.
        const int left = int(memo->SendScintilla(Sci::SCI_GETMARGINWIDTHN, 0L)) +
                         int(memo->SendScintilla(Sci::SCI_GETMARGINWIDTHN, 1L));
        // Margin 2 is the one searched, and its width must be above zero once folding is on.
        const int width = int(memo->SendScintilla(Sci::SCI_GETMARGINWIDTHN, 2L));
        const int bottom = int(memo->SendScintilla(Sci::SCI_TEXTHEIGHT, 0L)) * 4;
        QVERIFY(width > 0);
        // Every dark pixel of the fold margin over the four lines: the box and the lines of the fold.
        int blue = 0, other = 0;
        // The viewport is grabbed as it was painted, which is why the window had to be exposed
        // first.
        const QImage shot = memo->viewport()->grab().toImage();
        for (int y = 0; y < bottom; ++y)
            for (int x = left; x < left + width; ++x) {
                const QColor c = shot.pixelColor(x, y);
                // A pixel with lightness under 160 counts as drawn; it counts as blue only when
                // its blue channel is more than 80 above both red and green.
                if (c.lightness() < 160)
                    ++(c.blue() > c.red() + 80 && c.blue() > c.green() + 80 ? blue : other);
            }
        // More than ten blue pixels are needed, so an empty margin cannot pass, and any dark pixel
        // that is not blue fails the test.
        QVERIFY2(blue > 10 && other == 0, qPrintable(QString("%1 blue, %2 other").arg(blue).arg(other)));
    }

    // Registers, bit names and the device name each get their own style from the styler's word
    // lists, while an unknown PORT-like name stays in the default style.
    void registerAndBitNamesAreColoured()
    {
        auto page = open(write("c.bas", "Device = 18F452\r\nPORTB = 0\r\nPORTBbits_RB0 = 1\r\nPORTQ = 2\r\n"));
        QCOMPARE(page->GetPageInfo().DeviceCore, 16);
        QCOMPARE(styleAt(page->AdvMemo, "PORTB ="), int(scElement(hiSFR)));
        QCOMPARE(styleAt(page->AdvMemo, "PORTBbits_RB0"), int(scElement(hiSFRBitName)));
        QCOMPARE(styleAt(page->AdvMemo, "18F452"), int(scElement(hiDeviceName)));
        // PORTQ is not among this device's registers, so it keeps the default style.
        QCOMPARE(styleAt(page->AdvMemo, "PORTQ"), int(scDefault));
        // The colour of the style is the settings' one (0x0000FF is red in BGR).
        QCOMPARE(page->AdvMemo->lexer()->color(scElement(hiSFR)), QColor(255, 0, 0));
    }

    // A typed word takes the styler's letter case once it is finished by a space or by Return.
    void finishedWordsTakeTheStylersLetterCase()
    {
        auto page = open(write("w.bas", "Device = 18F452\r\n"));
        page->AdvMemo->setCursorPosition(1, 0);
        QTest::keyClick(page->AdvMemo, Qt::Key_End);
        QTest::keyClick(page->AdvMemo, Qt::Key_Return);
        QTest::keyClicks(page->AdvMemo, "dim portb ' device");
        QTest::keyClick(page->AdvMemo, Qt::Key_Return);
        QTest::keyClicks(page->AdvMemo, "portbbits_rb0 = 1");
        // dim and portb are recased while the comment text after the quote is left alone.
        QCOMPARE(page->AdvMemo->LineText(1), QString("Dim PORTB ' device"));  // the comment keeps its case
        QCOMPARE(page->AdvMemo->LineText(2), QString("PORTBbits_RB0 = 1"));  // the device's bit name
        QTest::keyClick(page->AdvMemo, Qt::Key_Return);
        QTest::keyClicks(page->AdvMemo, "portbbits_rb0 ");
        // The trailing space finishes the word, and the recase follows at once.
        QCOMPARE(page->AdvMemo->LineText(3), QString("PORTBbits_RB0 "));
        // A single undo restores the lower-case word but keeps the typed space, so the recase is
        // its own step in the undo history.
        page->AdvMemo->undo();
        QCOMPARE(page->AdvMemo->LineText(3), QString("portbbits_rb0 "));  // one step takes the case back
    }

    // Text dropped from outside is handled at once, without waiting for the change timer.
    void textDroppedFromAnotherProgramIsToldAtOnce()
    {
        auto page = open(write("drop.bas", "Device = 18F452\r\n"));
        QSignalSpy changed(page.get(), &EditorPage::OnEditTextChange);
        QMimeData data;
        data.setText("Dim dropped As Byte\n");
        // A drop reaches only the widget a drag entered first.
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(page->AdvMemo->viewport(), &enter);
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(page->AdvMemo->viewport(), &drop);
        // A 500 ms timeout means the event cannot have come from the change timer's one-second
        // wait.
        QTRY_COMPARE_WITH_TIMEOUT(changed.size(), 1, 500);  // before the change timer's second
        QVERIFY(styler->ElementStyle(hiIdentifier).Words.contains("dropped"));
    }

    // The page seen through the fuse configurator's interface, covering device parsing, line
    // edits, the unsaved mark and the switch back to the source view.
    void theFuseConfiguratorWritesThroughThePage()
    {
        auto page = open(write("f.bas", "Device = 18F452\r\nx = 1\r\n"));
        IFusePageTarget &target = *page;
        // Spacing and case are kept as written and the trailing comment is dropped, while
        // "Devices" does not count as a Device line.
        QCOMPARE(target.DeviceDeclaredBy("  device=16f877 ' comment"), QString("16f877"));
        QCOMPARE(target.DeviceDeclaredBy("Devices 18F452"), QString());
        // The display name is the file name without its extension.
        QCOMPARE(target.DisplayName(), QString("f"));
        target.InsertLines(0, {"Config1 = $FF"});
        target.ReplaceLines(2, 1, {"x = 2", "y = 3"});
        QCOMPARE(target.PageLines(), QStringList({"Device = 18F452", "Config1 = $FF", "x = 2", "y = 3"}));
        // The edits mark the page themselves, so Undo back to the file's text unmarks it; only a
        // mark without an edit is kept outside the text.
        target.MarkUnsaved();
        QVERIFY(page->Modified());
        // Two undos take back the two edits, leaving the file's text, so the page reports no
        // changes.
        page->AdvMemo->undo();
        page->AdvMemo->undo();
        QCOMPARE(target.PageLines(), QStringList({"Device = 18F452", "x = 1"}));
        QVERIFY(!page->Modified());
        target.MarkUnsaved();
        // A mark made with no edit gives ssUnsaved for a page that has a file.
        QCOMPARE(page->SavedState(), ssUnsaved);
        QVERIFY(page->Modified());
        page->tsEditorTabs->setCurrentIndex(2);
        target.ShowSourceView();
        // ShowSourceView goes back from the assembler tab to tab 0.
        QCOMPARE(page->tsEditorTabs->currentIndex(), 0);

        // A page that was never saved keeps asking for a name when it is saved.
        EditorPage fresh;
        // A page that was never loaded gets ssNewUnsaved from the same call.
        static_cast<IFusePageTarget &>(fresh).MarkUnsaved();
        QCOMPARE(fresh.SavedState(), ssNewUnsaved);
    }

    // Register names are matched regardless of case, and "PORT" gives at least as many bit names
    // as "PORTB".
    void registerBitsAndIncludesOfThePage()
    {
        auto page = open(write("r.bas", "Device = 18F452\r\nInclude \"a.inc\"\r\nInclude \"b.inc\"\r\n"));
        QCOMPARE(page->GetBitNamesForSFR("portb"), page->GetBitNamesForSFR("PORTB"));
        QVERIFY(!page->GetBitNamesForSFR("PORTB").isEmpty());
        QVERIFY(page->GetBitNamesForSFR("PORT").size() >= page->GetBitNamesForSFR("PORTB").size());
        // SFRToBitNames returns the result of the latest lookup, here the one for "PORT".
        QCOMPARE(page->SFRToBitNames(), page->GetBitNamesForSFR("PORT"));
        QCOMPARE(page->GetPageIncludeCount(), 2);
        // Include indices count from 0, so index 1 is the second include and index 2, past the
        // end, gives an empty string.
        QCOMPARE(page->GetPageIncludeByIndex(1), QString("b.inc"));
        QCOMPARE(page->GetPageIncludeByIndex(2), QString());
    }

    void theAssemblerViewShowsTheListingReadOnlyAndKeepsItsPlace()
    {
        // Four hundred lines, each naming its own index, so a line number can be checked against
        // its text.
        QByteArray listing;
        for (int i = 0; i < 400; ++i)
            listing += "    MOVLW " + QByteArray::number(i) + "\r\n";
        // The upper-case extension is still found for prog.bas.
        write("prog.ASM", listing);  // the compiler's letter case is its own
        auto page = open(write("prog.bas", "Device = 18F452\r\n"));
        QVERIFY(page->tsEditorTabs->isVisible());
        QList<QAction *> items = page->MemoPopUpExt->actions();
        // The context menu has nine actions; the checks use indices 1, 5 and 7.
        QCOMPARE(items.size(), 9);
        QCOMPARE(shownText(items[1]->text()), QString("Toggle Bookmark"));
        QCOMPARE(shownText(items[5]->text()), QString("Toggle Line Comment"));
        QCOMPARE(shownText(items[7]->text()), QString("Find           Ctrl + F"));

        // Tab 2 is the assembler view: it replaces the source editor, is read-only, and becomes
        // the search target.
        page->tsEditorTabs->setCurrentIndex(2);
        QVERIFY(page->AdvMemo1->isVisible());
        QVERIFY(!page->AdvMemo->isVisible());
        QVERIFY(page->AdvMemo1->isReadOnly());
        QCOMPARE(page->AdvMemo1->LineCount(), 400);
        QCOMPARE(page->AdvMemo1->LineText(7), QString("    MOVLW 7"));
        QCOMPARE(page->SearchTarget(), page->AdvMemo1);
        // Toggle Bookmark is hidden in the listing view while Find stays visible.
        QVERIFY(!items[1]->isVisible());
        QVERIFY(items[7]->isVisible());  // search works in every view
        QTest::keyClicks(page->AdvMemo1, "typed");  // the user cannot change the listing
        QCOMPARE(page->AdvMemo1->LineText(0), QString("    MOVLW 0"));

        // Leaving the view stores its first visible line in the static ScrollPosAsm, which every
        // page shares.
        page->AdvMemo1->setFirstVisibleLine(120);
        page->tsEditorTabs->setCurrentIndex(0);
        QVERIFY(page->AdvMemo->isVisible());
        QVERIFY(items[1]->isVisible());
        QCOMPARE(page->SearchTarget(), page->AdvMemo);
        QCOMPARE(EditorPage::ScrollPosAsm, 120);

        // Loaded again on each visit: a new compile's listing shows.
        write("prog.ASM", listing + "    END\r\n");
        page->tsEditorTabs->setCurrentIndex(2);
        QCOMPARE(page->AdvMemo1->LineCount(), 401);
        QCOMPARE(page->AdvMemo1->firstVisibleLine(), 120);
        page->tsEditorTabs->setCurrentIndex(0);

        // Another page's listing opens at the same place; one without a listing shows nothing.
        write("two.asm", listing);
        auto second = open(write("two.bas", "Device = 16F877\r\n"));
        second->tsEditorTabs->setCurrentIndex(2);
        QCOMPARE(second->AdvMemo1->firstVisibleLine(), 120);
        auto none = open(write("none.bas", "Device = 16F877\r\n"));
        none->tsEditorTabs->setCurrentIndex(2);
        // With no listing on disk the view is empty and searching stays with the source editor.
        QCOMPARE(none->AdvMemo1->LineCount(), 0);
        QCOMPARE(none->SearchTarget(), none->AdvMemo);
    }

    // The page uses the global fmHexFileViewer, which is set here and cleared at the end so that
    // no later test reaches a destroyed viewer.
    void theHexViewGetsThePageAndKeepsItsPlace()
    {
        HexViewerPreferences prefs;
        auto viewer = std::make_unique<HexFileViewer>(prefs);
        fmHexFileViewer = viewer.get();
        const QString path = write("h.bas", "Device = 18F452\r\n");
        // A PIC18 program as an assembler writes it, for a device whose description says CORE=16.
        QFile hex(TestEnvironment::fixtures() + "/hex/pic18-assembler.hex");
        QVERIFY(hex.open(QIODevice::ReadOnly));
        write("h.hex", hex.readAll());
        auto page = open(path);
        // Refresh hands the page's file name and core to the viewer.
        page->Refresh();
        QCOMPARE(viewer->ActPageInfo.Filename, path);
        QCOMPARE(viewer->ActPageInfo.DeviceCore, 16);
        QSignalSpy views(page.get(), &EditorPage::OnViewChange);
        // Tab 3 shows the hex viewer panel, and its code pane becomes the search target.
        page->tsEditorTabs->setCurrentIndex(3);
        QVERIFY(page->pnlHexFileViewer->isVisible());
        QCOMPARE(page->SearchTarget(), viewer->CodePane());
        // Code at its own word address, also at $4000-$42FF and above 64 KiB; the EEPROM bytes
        // each shown; the configuration bytes in neither pane.
        const QStringList code = viewer->CodePane()->text().split("\r\n", Qt::SkipEmptyParts);
        // The pane has seven non-empty lines, with the listed ones checked by their starting text.
        QCOMPARE(code.size(), 7);
        QVERIFY(code[3].startsWith("$02000 - $010E"));
        QVERIFY(code[5].startsWith("$02100 - $110E"));
        QCOMPARE(code[6], QString("$08000 - $210E $220E $230E $240E $1200 "));
        QCOMPARE(viewer->DataPane()->text(),
                 QString("$00 - $54 $61 $76 $72 $69 $6E $20 $45 $45 $50 $52 $4F $4D $20 $30 $31 \r\n"
                         "$10 - $00 $01 $02 $03 \r\n"));
        // Tab 1 holds the fuse configurator; each tab switch raises OnViewChange with the new
        // index, giving two events ending at 1.
        page->tsEditorTabs->setCurrentIndex(1);
        QVERIFY(page->pnlFuseConfigHldr->isVisible());
        QCOMPARE(views.size(), 2);
        QCOMPARE(views.last().at(0).toInt(), 1);
        // The global is cleared before the viewer goes out of scope.
        fmHexFileViewer = nullptr;
    }

    // Damaged device files, fed to the page's device side through the timer: every outcome is a
    // page with a device and its views, or none, never a crash or a hang.
    void damagedDeviceFilesNeverBreakThePage()
    {
        // The copied device file in the test's own installation is the one damaged here, so the
        // fixture stays intact.
        const QString file = compiler() + "/Includes/PPI/P18F452.ppi";
        QFile original(file);
        QVERIFY(original.open(QIODevice::ReadOnly));
        const QByteArray bytes = original.readAll();
        original.close();
        // A fixed seed produces the same damage on every run, so any failure can be repeated.
        std::mt19937 random(1107);
        // pick returns 0 to n-1, and 0 when n is zero or negative, so an empty or truncated buffer
        // never causes a modulo by zero.
        auto pick = [&random](int n) { return n <= 0 ? 0 : int(random() % unsigned(n)); };
        auto page = open(write("m.bas", "Device = 18f452\r\nPORTB = 0\r\n"));
        QElapsedTimer clock;
        clock.start();
        for (int round = 0; round < 400; ++round) {
            QByteArray mutated = bytes;
            // Each round applies one to four changes, stopping early if the bytes run out.
            for (int step = 1 + pick(4); step > 0 && !mutated.isEmpty(); --step) {
                const int at = pick(int(mutated.size()));
                switch (pick(4)) {
                // The replacement character comes from the 11 characters of the string, indices 0
                // to 10.
                case 0: mutated[at] = "[]=; \r\n\t0xX"[pick(11)]; break;
                case 1: mutated.truncate(at); break;
                case 2: mutated.remove(at, pick(200)); break;
                // The inserted bytes copy up to 79 bytes from a random place in the same buffer.
                default: mutated.insert(at, mutated.mid(pick(int(mutated.size())), pick(80))); break;
                }
            }
            QFile out(file);
            QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
            out.write(mutated);
            out.close();
            // Calling the timer slot directly runs one device pass each round without waiting a
            // second.
            page->Timer1Timer();  // the text's "18f452" differs from the upper-cased device: read again
            const PageRecord info = page->GetPageInfo();
            // isVisibleTo checks against the page rather than the screen, so the result depends
            // only on the page's own state.
            QCOMPARE(page->tsEditorTabs->isVisibleTo(page.get()), info.DeviceCore != 0);
            // A device name and a positive core either appear together or not at all, whatever the
            // file contains.
            QCOMPARE(info.Device.isEmpty(), info.DeviceCore <= 0);
            if (info.DeviceCore <= 0)
                QVERIFY(page->GetDeviceSFRs().isEmpty());
            // Looking up the bit names of every register also runs the bit-name parsing over the
            // damaged file.
            for (const QString &sfr : page->GetDeviceSFRs())
                page->GetBitNamesForSFR(sfr);
        }
        // The whole run is bounded at 60 seconds, so a hang or a very slow parse fails the test.
        QVERIFY2(clock.elapsed() < 60000, "the device side must stay quick on damaged files");
    }
};

// Creates the application, then runs every private slot with init and cleanup around each one; the
// moc include supplies the Q_OBJECT code for a class declared in a .cpp file.
QTEST_MAIN(tst_EditorDevice)
#include "tst_EditorDevice.moc"

// The editor pages inside the running program: the shared styler on every BASIC page, include
// files found beside the active page, the device in the status bar, the page's words in the
// styler after a page switch, the HEX viewer following the page shown, and the device tools
// writing into real pages.
#include "lists/AsciiTable.h"
#include "fuses/FuseConfigurator.h"
#include "hex/HexFileViewer.h"
#include "mainwindow/MainBuildHost.h"
#include "DeviceToolRuns.h"
#include "MainWindowRun.h"
#include "language/BasicLexer.h"
#include "options/OptionsDialog.h"
#include "ScriptedPrompter.h"
#include "language/Styler.h"

#include <Qsci/qsciscintilla.h>

#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QToolBar>
#include <QtTest>

#include <sys/inotify.h>
#include <unistd.h>

namespace {

// How often a file is opened, as the kernel reports it: what a program reads, counted without
// asking the program.
class FileOpens {
public:
    explicit FileOpens(const QString &path)
        // Closes are watched too: the kernel merges an event into an equal one still unread.
        : fd(inotify_init1(IN_NONBLOCK)),
          watch(inotify_add_watch(fd, QFile::encodeName(path).constData(), IN_OPEN | IN_CLOSE))
    {
    }
    ~FileOpens() { close(fd); }
    FileOpens(const FileOpens &) = delete;
    FileOpens &operator=(const FileOpens &) = delete;
    bool watching() const { return fd >= 0 && watch >= 0; }
    // The opens since the last call.
    int take()
    {
        int opens = 0;
        alignas(inotify_event) char buffer[4096];
        ssize_t got;
        while ((got = read(fd, buffer, sizeof buffer)) > 0)
            for (char *p = buffer; p < buffer + got; p += sizeof(inotify_event) + reinterpret_cast<inotify_event *>(p)->len)
                opens += (reinterpret_cast<inotify_event *>(p)->mask & IN_OPEN) != 0;
        return opens;
    }

private:
    int fd;
    int watch;
};

// A block the fuse configurator wrote for a 16F877 page.
const QString k16F877Block = "'" + QString(79, '-') + "\r\n'**** Added by Fuse Configurator ****\r\n"
                             "' Use the Fuses Tab to change these settings\r\n\r\n"
                             "Config HS_OSC, WDT_OFF, PWRTE_ON, CP_OFF, BOREN_ON, LVP_OFF, CPD_OFF, WRT_OFF, DEBUG_OFF\r\n"
                             "\r\n'**** End of Fuse Configurator Settings ****\r\n'" + QString(79, '-') + "\r\n";

QStringList fuseNames(const FuseConfigurator &form)
{
    QStringList names;
    for (int row = 0; row < form.FuseGrid->rowCount(); ++row)
        names << form.FuseGrid->item(row, 0)->text();
    return names;
}

QByteArray fixtureHex(const char *name)
{
    QFile file(TestEnvironment::fixtures() + "/hex/" + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

class tst_IDEPageWiring : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnvironment> env;
    std::unique_ptr<ScriptedPrompter> prompter;

private slots:
    void init()
    {
        env = std::make_unique<TestEnvironment>();
        prompter = std::make_unique<ScriptedPrompter>();
        // An installation as the older IDE registers it under Wine.
        env->writeFile("wine/user.reg", "WINE REGISTRY Version 2\n\n[Software\\\\VostrelleUK\\\\TavrinIDE\\\\Compiler]\n\"Path\"=\"" +
                                            TestEnvironment::fixtureCompiler().toUtf8() + "\"\n");
    }
    void cleanup()
    {
        prompter.reset();
        env.reset();
    }

    void aHiddenPageEditedInTheBackgroundLeavesTheShownPagesColours()
    {
        // The fuse configurator writes into a new page and returns to the first one: the new
        // page's change timer fires while the first page is shown and must not take the
        // shared styler's words away from it.
        const QString shown = env->writeFile("src/shown.bas", "Device = 18F452\r\nDim wDelay As Word\r\nwDelay = 0\r\n");
        const QString hidden = env->writeFile("src/hidden.bas", "Device = 18F452\r\nLATB = 0\r\n");
        Run run;
        MainWindow *w = run.main();
        Styler *styler = w->fmOptions->QMXStyler();
        w->OpenPage(hidden, false, hlTavrin, true);
        EditorPage *background = w->ActiveEditor;
        w->OpenPage(shown, false, hlTavrin, true);
        QVERIFY(styler->ElementStyle(hiIdentifier).Words.contains("wDelay"));

        background->AdvMemo->insertAt("Dim bOther As Byte\n", 1, 0);
        background->Timer1Timer();
        QVERIFY(styler->ElementStyle(hiIdentifier).Words.contains("wDelay"));
        QVERIFY(!styler->ElementStyle(hiIdentifier).Words.contains("bOther"));

        // Shown again, the edited page brings its own words.
        w->OpenPage(hidden, false, hlTavrin, true);
        QVERIFY(styler->ElementStyle(hiIdentifier).Words.contains("bOther"));
    }

    void basicPagesAreStyledAndFollowTheirDevice()
    {
        const QString lib = env->writeFile("src/lib.inc", "Device = 16F877\r\n");
        const QString main = env->writeFile("src/main.bas", "Include \"lib.inc\"\r\nPORTB = 0\r\n");
        const QString other = env->writeFile("src/other.bas", "Device = 18F452\r\nLATB = 0\r\n");
        const QString notes = env->writeFile("src/notes.txt", "Device = 18F452\r\n");
        Run run;
        QVERIFY(prompter->messages().isEmpty());
        MainWindow *w = run.main();
        Styler *styler = w->fmOptions->QMXStyler();
        QVERIFY(styler);
        QVERIFY(!styler->Keywords().isEmpty());  // the installation's keyword database

        w->OpenPage(main, false, hlTavrin, true);
        EditorPage *page = w->ActiveEditor;
        QVERIFY(page);
        // The include lies beside the page: found through the active page's folder.
        QCOMPARE(page->GetPageInfo().Device, QString("16F877"));
        QCOMPARE(w->StatusText(4), QString("16F877"));
        QVERIFY(qobject_cast<BasicLexer *>(page->AdvMemo->lexer()));
        QVERIFY(page->AdvMemo->CodeFolding());
        QVERIFY(page->tsEditorTabs->isVisible());
        QCOMPARE(w->BuildHost->includeFiles(main), QStringList{lib});
        QCOMPARE(w->BuildHost->deviceOfSource(other), QString("18F452"));
        if (auto *viewer = qobject_cast<HexFileViewer *>(fmHexFileViewer.data()))
            QCOMPARE(viewer->ActPageInfo.Filename, main);

        w->OpenPage(other, false, hlTavrin, true);
        QCOMPARE(styler->ElementStyle(hiDeviceName).Words, QStringList{"18F452"});
        QVERIFY(styler->ElementStyle(hiSFR).Words.contains("LATB"));
        QVERIFY(qobject_cast<BasicLexer *>(w->ActiveEditor->AdvMemo->lexer()));

        // Back to the first page: the styler shows its words again.
        w->OpenPage(main, false, hlTavrin, true);
        QCOMPARE(w->ActiveEditor.data(), page);
        QCOMPARE(styler->ElementStyle(hiDeviceName).Words, QStringList{"16F877"});
        QVERIFY(!styler->ElementStyle(hiSFR).Words.contains("LATB"));

        // Plain text is not coloured.
        w->OpenPage(notes, false, hlTavrin, true);
        QVERIFY(!w->ActiveEditor->AdvMemo->lexer());
        QVERIFY(w->ActiveEditor->tsEditorTabs->isHidden());
    }

    void aPageSwitchReadsTheHexFileOnce()
    {
        const QString main = env->writeFile("src/prog.bas", "Device = 18F452\r\n");
        const QString hex = env->writeFile("src/prog.hex", fixtureHex("pic18-assembler.hex"));
        const QString other = env->writeFile("src/other.bas", "Device = 16F877\r\n");
        Run run;
        MainWindow *w = run.main();
        w->OpenPage(main, false, hlTavrin, true);
        w->OpenPage(other, false, hlTavrin, true);
        FileOpens opens(hex);
        QVERIFY(opens.watching());
        w->OpenPage(main, false, hlTavrin, true);
        QCOMPARE(opens.take(), 1);
        auto *viewer = qobject_cast<HexFileViewer *>(fmHexFileViewer.data());
        QVERIFY(viewer);
        QVERIFY(viewer->CodePane()->text().startsWith("$00000 - $80EF $00F0"));
        // Leaving for a page of its own reads only that page's file.
        w->OpenPage(other, false, hlTavrin, true);
        QCOMPARE(opens.take(), 0);
        QCOMPARE(viewer->CodePane()->text(), QString());
    }

    // Pages of an enhanced mid-range device, a PIC18 with a large EEPROM and a dsPIC33, each with
    // the HEX file an assembler wrote beside it, shown in their "Hex File" view.
    void theHexViewShowsConfigurationAndEepromApartFromTheCode()
    {
        struct Case {
            QString device;
            const char *hex;
            QStringList dataAddresses, configAddresses;
        } cases[] = {
            {"16F1827", "16f1827-assembler.hex", {"$000", "$1F0"}, {"$0E"}},
            {"18F46K22", "18f46k22-assembler.hex", {"$000", "$100", "$3F0"}, {"$00"}},
            {"33FJ128GP802", "33fj128gp802-assembler.hex", {}, {"$00", "$10"}},
        };
        Run run;
        MainWindow *w = run.main();
        for (const Case &c : cases) {
            const QString source =
                env->writeFile("src/" + c.device + ".bas", "Device = " + c.device.toUtf8() + "\r\n");
            env->writeFile("src/" + c.device + ".hex", fixtureHex(c.hex));
            w->OpenPage(source, false, hlTavrin, true);
            QTabBar *views = w->ActiveEditor->tsEditorTabs;
            int hexView = 0;
            while (hexView < views->count() && views->tabText(hexView) != "Hex File") ++hexView;
            QTest::mouseClick(views, Qt::LeftButton, {}, views->tabRect(hexView).center());
            auto *viewer = qobject_cast<HexFileViewer *>(fmHexFileViewer.data());
            QVERIFY(viewer && viewer->isVisible());

            auto addresses = [](const QString &lines) {
                QStringList out;
                for (const QString &line : lines.split("\r\n", Qt::SkipEmptyParts))
                    out << line.section(' ', 0, 0);
                return out;
            };
            QCOMPARE(addresses(viewer->DataPane()->text()), c.dataAddresses);
            // Read as configuration, which neither pane shows.
            QCOMPARE(addresses(viewer->PICCode().HexCode().DisplayConfig()), c.configAddresses);
            // The code counts up from the reset vector and stops at the program's end.
            const QStringList code = addresses(viewer->CodePane()->text());
            QVERIFY(!code.isEmpty());
            QCOMPARE(code.first(), QString("$00000"));
            QVERIFY2(std::is_sorted(code.begin(), code.end()), qPrintable(code.join(' ')));
            QVERIFY(code.last() < "$00300");
            QVERIFY(prompter->messages().isEmpty());
        }
    }

    void aDocumentPageDoesNotShowTheEditorsCursorOrState()
    {
        // Switching from a changed source to a PDF page: the status bar holds nothing of the
        // source page, which would read as the document's own position and state.
        const QString source = env->writeFile("src/status.bas", "Device = 16F877\r\nPORTB = 0\r\n");
        const QString pdf = env->writeFile("src/manual.pdf", "%PDF-1.4\n");
        Run run;
        MainWindow *w = run.main();
        w->OpenPage(source, false, hlTavrin, true);
        w->ActiveEditor->AdvMemo->insertAt("Dim b As Byte\r\n", 1, 0);
        w->OnMemoClickEvent();
        QCOMPARE(w->StatusText(2), QString("Modified"));

        w->OpenPage(pdf, false, hlTavrin, true);
        for (int panel = 0; panel < 5; ++panel)
            QCOMPARE(w->StatusText(panel), QString());

        // Back on the source page its own state shows again.
        w->OpenPage(source, false, hlTavrin, true);
        QCOMPARE(w->StatusText(2), QString("Modified"));
        QCOMPARE(w->StatusText(1), QString("Insert"));
    }

    void theModifiedPanelFollowsEditsAndSaves()
    {
        // The panel changes with the page's state itself, not only when the caret next moves.
        const QString source = env->writeFile("src/saved.bas", "Device = 16F877\r\n");
        Run run;
        MainWindow *w = run.main();
        w->OpenPage(source, false, hlTavrin, true);
        w->ActiveEditor->AdvMemo->insertAt("Dim b As Byte\r\n", 1, 0);
        QCOMPARE(w->StatusText(2), QString("Modified"));
        w->actSave->trigger();
        QVERIFY(!w->ActiveEditor->Modified());
        QCOMPARE(w->StatusText(2), QString());
    }

    void theFuseConfiguratorReachesPagesThroughTheMainWindow()
    {
        const QString main = env->writeFile("src/fuses.bas", "Device = 18F452\r\n");
        Run run;
        MainWindow *w = run.main();
        w->OpenPage(main, false, hlTavrin, true);
        EditorPage *page = w->ActiveEditor;
        IFusePageTarget *added = page->AddBasicPage("fuses_cfg.inc");
        QVERIFY(added);
        QCOMPARE(run.tabs().last(), QString("fuses_cfg"));
        QCOMPARE(static_cast<IFusePageTarget *>(w->ActiveEditor.data()), added);
        page->ShowPage();
        QCOMPARE(w->ActiveEditor.data(), page);
        QCOMPARE(fmFuseConfig->ActivePage.data(), page);
    }

    // The device line retyped and Fuses opened within the second the page waits before it reads
    // its device again: the grid shows the device the text names now, and Apply never writes
    // fuses of a device the page no longer names.
    void theFusesViewFollowsTheDeviceJustTyped()
    {
        const QString main = env->writeFile("src/retyped.bas", ("Device = 16F877\r\n" + k16F877Block + "Main:\r\n").toLatin1());
        Run run;
        MainWindow *w = run.main();
        w->fmOptions->rbCurrentPage->setChecked(true);
        w->OpenPage(main, false, hlTavrin, true);
        EditorPage *page = w->ActiveEditor;
        page->tsEditorTabs->setCurrentIndex(1);
        QCOMPARE(fmFuseConfig->Fuses().Device, QString("16F877"));
        QVERIFY(fmFuseConfig->ConfigInSource());
        page->tsEditorTabs->setCurrentIndex(0);

        auto retype = [page](const QString &line) {
            page->AdvMemo->setSelection(0, 0, 0, page->AdvMemo->text(0).trimmed().size());
            page->AdvMemo->replaceSelectedText(line);
            QVERIFY(page->Timer1->isActive());
        };
        retype("Device = 18F452");
        page->tsEditorTabs->setCurrentIndex(1);
        QCOMPARE(fmFuseConfig->Fuses().Device, QString("18F452"));
        QCOMPARE(fuseNames(*fmFuseConfig).mid(0, 3), QStringList({"OSC", "OSCS", "PWRT"}));
        QCOMPARE(page->GetPageInfo().Device, QString("18F452"));

        // The text changes again while the grid is up: Apply shows the new device's fuses and
        // writes nothing.
        retype("Device = 16F877");
        const QStringList before = page->AdvMemo->Lines();
        prompter->answer(mbYes);
        fmFuseConfig->btnUpdate->click();
        QCOMPARE(page->AdvMemo->Lines(), before);
        QCOMPARE(prompter->messages(),
                 QStringList{"The page now names the device 16F877.\rIts fuses are shown: check them and Apply again."});
        QCOMPARE(fmFuseConfig->Fuses().Device, QString("16F877"));
        QVERIFY(fmFuseConfig->ConfigInSource());
    }

    void fusesAreNotWrittenIntoAReadOnlyPage()
    {
        const QString sample = env->writeFile("samples/blink.bas", "Device = 16F877\r\nMain:\r\n");
        Run run;
        MainWindow *w = run.main();
        w->fmOptions->rbCurrentPage->setChecked(true);
        w->OpenPage(sample, true, hlTavrin, true);  // as the welcome page opens its samples
        EditorPage *page = w->ActiveEditor;
        QVERIFY(page->AdvMemo->isReadOnly());
        page->tsEditorTabs->setCurrentIndex(1);
        QVERIFY(fmFuseConfig->FuseGrid->rowCount() > 0);
        prompter->answer(mbYes);
        prompter->answer(mbOK);
        fmFuseConfig->btnUpdate->click();
        QCOMPARE(prompter->messages(), QStringList{"The page is read-only: nothing was inserted."});
        QCOMPARE(page->AdvMemo->Lines(), QStringList({"Device = 16F877", "Main:"}));
        QVERIFY(!page->Modified());
        QCOMPARE(page->SavedState(), ssSaved);
    }

    // ---- The wizards write into the real page shown ----------------------------------------------

    // A BASIC page of the running program with the cursor at the start of line 1.
    EditorPage *pageWithCursorOnLine1(MainWindow *w, const QString &device)
    {
        const QString path = env->writeFile("src/wizard.bas", ("Device = " + device + "\r\nMain:\r\nEnd\r\n").toLatin1());
        w->OpenPage(path, false, hlTavrin, true);
        EditorPage *page = w->ActiveEditor;
        page->AdvMemo->setCursorPosition(1, 0);
        return page;
    }

    void theInterruptWizardWritesAboveTheCursorLine()
    {
        Run run;
        MainWindow *w = run.main();
        EditorPage *page = pageWithCursorOnLine1(w, "24FJ64GA002");
        prompter->answer(mbOK);
        copyInterruptHandlerIntoPage(w);
        QCOMPARE(page->AdvMemo->Lines(), QStringList({"Device = 24FJ64GA002", "ISR _INT0Interrupt", "",
                                                      "'Insert your ISR code here", "", "EndIsr ", "", "Main:", "End"}));
        QVERIFY(page->Modified());
        QCOMPARE(prompter->messages(), QStringList{"Ensure cursor is correctly placed"});
    }

    void thePinSelectWizardPastesAtTheCursor()
    {
        Run run;
        MainWindow *w = run.main();
        EditorPage *page = pageWithCursorOnLine1(w, "24FJ64GA002");
        prompter->answer(mbOK);
        pastePinAssignmentIntoPage(w);
        QCOMPARE(page->AdvMemo->Lines(),
                 QStringList({"Device = 24FJ64GA002", "PPS_Output(cOut_Pin_RP2, U1TX)'UART1 Transmit Connected to RP2",
                              "Main:", "End"}));
        QVERIFY(page->Modified());
    }

    // A sample opened read-only takes no wizard's code: the wizards say so at once, without first
    // asking the user to place the cursor as though something would be inserted.
    void theWizardsRefuseAReadOnlyPageBeforeAskingAboutTheCursor()
    {
        const QString sample = env->writeFile("samples/pps.bas", "Device = 24FJ64GA002\r\nMain:\r\n");
        Run run;
        MainWindow *w = run.main();
        w->OpenPage(sample, true, hlTavrin, true);
        EditorPage *page = w->ActiveEditor;
        QVERIFY(page->AdvMemo->isReadOnly());
        copyInterruptHandlerIntoPage(w);
        pastePinAssignmentIntoPage(w);
        const QString refusal = "The page is read-only: nothing was inserted.";
        QCOMPARE(prompter->messages(), QStringList({refusal, refusal}));
        QCOMPARE(page->AdvMemo->Lines(), QStringList({"Device = 24FJ64GA002", "Main:"}));
        QVERIFY(!page->Modified());
    }

    void theBitNamesListWritesBelowTheCursorLine()
    {
        Run run;
        MainWindow *w = run.main();
        EditorPage *page = pageWithCursorOnLine1(w, "18F452");
        const QStringList names = page->GetBitNamesForSFR("PORTB");  // as the code explorer asks
        QVERIFY(names.size() > 1);
        pickBitName(names, 1);
        QCOMPARE(page->AdvMemo->Lines(), QStringList({"Device = 18F452", "Main:", names[1], "End"}));
        QVERIFY(page->Modified());
        QVERIFY(!fmBitNames->isVisible());
    }

    void theAsciiTableWritesItsConstantsAboveTheCursorLine()
    {
        Run run;
        MainWindow *w = run.main();
        EditorPage *page = pageWithCursorOnLine1(w, "18F452");
        fmAsciiTable->findChild<QPushButton *>("btnAddConstants")->click();
        const QStringList lines = page->AdvMemo->Lines();
        QCOMPARE(lines.size(), 3 + 34);
        QCOMPARE(lines[1], QString("Symbol NUL=$00"));
        QCOMPARE(lines[33], QString("Symbol DEL=$7F"));
        QCOMPARE(lines[34], QString());
        QCOMPARE(lines.mid(35), QStringList({"Main:", "End"}));
        QVERIFY(page->Modified());

        // A sample opened read-only takes nothing, and the user is told.
        const QString sample = env->writeFile("samples/blink.bas", "Device = 18F452\r\nMain:\r\n");
        w->OpenPage(sample, true, hlTavrin, true);
        fmAsciiTable->findChild<QPushButton *>("btnAddConstants")->click();
        QCOMPARE(w->ActiveEditor->AdvMemo->Lines(), QStringList({"Device = 18F452", "Main:"}));
        QVERIFY(!w->ActiveEditor->Modified());
        QCOMPARE(prompter->messages(), QStringList{"The page is read-only: nothing was inserted."});
    }

    void theViewTabsDriveTheBookmarkBarAndFind()
    {
        const QString main = env->writeFile("src/v.bas", "Device = 18F452\r\n");
        Run run;
        MainWindow *w = run.main();
        w->OpenPage(main, false, hlTavrin, true);
        EditorPage *page = w->ActiveEditor;
        page->tsEditorTabs->setCurrentIndex(1);
        QVERIFY(!w->actFind->isEnabled());
        QVERIFY(!w->tbBookmarks->isVisible());
        page->tsEditorTabs->setCurrentIndex(2);
        QVERIFY(w->actFind->isEnabled());
        page->tsEditorTabs->setCurrentIndex(0);
        QVERIFY(w->tbBookmarks->isVisible());
    }
};

QTEST_MAIN(tst_IDEPageWiring)
#include "tst_IDEPageWiring.moc"

// The options dialog on the real form: creation from the settings, Apply, OK and Cancel with
// their effects on the settings, the active page and the shared styler, the colour grid, the
// Fuse Config page, help, and the programmer and header pages.
#include "CodeEditor.h"
#include "mainwindow/ApplicationForms.h"
#include "options/ColourControls.h"
#include "fuses/FuseConfigurator.h"
#include "explorers/SearchPathsDialog.h"
#include "options/OptionsRules.h"
#include "options/OptionsDialog.h"
#include "settings/Settings.h"
#include "RegistryStore.h"
#include "ScriptedPrompter.h"
#include "TestEnvironment.h"
#include "language/BasicLexer.h"
#include "language/Styler.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>

#include <memory>

// Each test builds its settings and dialog through make, on a fresh environment, registry and
// prompter from init; cleanup drops the dialog before the settings it reads, and clears
// IDESettings before those settings go.
class tst_OptionsDialog : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnvironment> env;
    // Gives the dialog's messages and file questions the answers queued with answer and
    // answerFile, and records what was asked so tests can count it.
    std::unique_ptr<ScriptedPrompter> prompter;
    // Owned here; IDESettings points at it while a test runs.
    std::unique_ptr<Settings> settings;
    // Reset first in cleanup, ahead of the editor and the settings it reaches.
    std::unique_ptr<OptionsDialog> dialog;
    // The editor that activePage hands to the dialog. The dialog's ActiveSourceMemo callback reads
    // this member on each call, so the member has to outlive the dialog.
    std::unique_ptr<CodeEditor> memo;

    // Settings whose compiler folder is `compiler` (the stand-in installation by default), with
    // `prepare` run on them before the dialog is made from them.
    OptionsDialog &make(const std::function<void(Settings &)> &prepare = {}, QString compiler = {})
    {
        // An empty argument means the fixtures' compiler folder; the pre-configured programmer
        // list is found relative to this folder, as addPreconfiguredTakesAnInstalledToolAtOnce
        // shows.
        if (compiler.isEmpty())
            compiler = TestEnvironment::fixtureCompiler();
        // Written to the registry before Settings is built, so the settings load it like any other
        // stored value.
        RegistryStore::instance().writeString(Settings::OwnTree + "\\Compiler", "Path", compiler);
        settings = std::make_unique<Settings>(RegistryStore::instance(), ScreenMetrics{});
        // The dialog reads the global IDESettings, so the global must point at these settings
        // before the dialog is constructed below.
        IDESettings = settings.get();
        // prepare runs after the settings are loaded and before the dialog reads them, so its
        // changes show up in the dialog without a round trip through the registry.
        if (prepare)
            prepare(*settings);
        dialog = std::make_unique<OptionsDialog>();
        // Forgets any questions asked while the dialog was being built, so a test counts only its
        // own.
        prompter->asked.clear();
        return *dialog;
    }
    // An editor the main window would report as the active page's.
    CodeEditor &activePage()
    {
        // Replacing memo deletes the previous editor; the callback below reads memo on each call,
        // so the dialog always gets the current editor.
        memo = std::make_unique<CodeEditor>();
        memo->setText("Dim a As Byte");
        dialog->ActiveSourceMemo = [this] { return memo.get(); };
        return *memo;
    }
    // A user-made entry: editable, with the parameters "-p", which
    // choosingAnEntryShowsItAndEndsAnAddCustom checks stay on the entry it does not touch.
    static ProgrammerTool custom(const QString &name, const QString &file)
    {
        ProgrammerTool p;
        p.DisplayName = name;
        p.FileName = file;
        p.ParamString = "-p";
        p.CanEdit = true;
        return p;
    }
    static QStringList items(const QListWidget *list)
    {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i)
            texts << list->item(i)->text();
        return texts;
    }
    static QStringList names(const ProgrammerTools &tools)
    {
        QStringList texts;
        for (int i = 0; i < tools.Count(); ++i)
            texts << tools.GetProgrammerInfo(i).DisplayName;
        return texts;
    }
    // Clicks the centre of the row in the viewport, so the dialog sees a real mouse selection with
    // its click handling; setCurrentRow would emit no click.
    static void clickRow(QListWidget *list, int row)
    {
        const QRect r = list->visualItemRect(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
    }
    // A script in the fixture compiler's Programmers folder, used wherever a test needs an
    // executable that exists.
    QString tool() const { return TestEnvironment::fixtureCompiler() + "/Programmers/record-args.sh"; }

private slots:
    void init()
    {
        env = std::make_unique<TestEnvironment>();
        RegistryStore::resetInstance();
        prompter = std::make_unique<ScriptedPrompter>();
    }
    void cleanup()
    {
        // Dialog first, then the editor its callback returns, then IDESettings and the settings,
        // so nothing the dialog can reach goes while the dialog still exists.
        dialog.reset();
        memo.reset();
        IDESettings = nullptr;
        settings.reset();
        prompter.reset();
        RegistryStore::resetInstance();
        env.reset();
    }

    // ---- Frame and creation ------------------------------------------------------------------

    void createdFromTheSettings()
    {
        OptionsDialog &d = make([](Settings &s) {
            EditorPreferences m = s.MemoPrefs();
            m.TabWidth = 6;
            m.RightMarginPos = 72;
            m.ShowRightMargin = false;
            m.ShowLeftHandGutter = false;
            m.ShowLineNumbers = true;
            m.Autoformat = fmLower;
            s.SetMemoPrefs(m);
            s.AvailableProgrammers().Add(custom("Mine", "/bin/true"));
        });
        QCOMPARE(d.windowTitle(), QString("IDE Settings"));
        // Modeless: the tests go on with their checks while it is shown.
        QVERIFY(!d.isModal());
        QCOMPARE(d.PageControl->count(), 5);
        const QStringList pages = {"General", "Highlighter", "Headers", "Programmers", "Fuse Config"};
        for (int i = 0; i < 5; ++i)
            QCOMPARE(d.PageControl->tabText(i), pages[i]);
        QCOMPARE(d.edCompilerPath->text(), TestEnvironment::fixtureCompiler());
        QVERIFY(!d.edOutputPath->isEnabled());
        QCOMPARE(d.seTabWidth->value(), 6);
        QCOMPARE(d.seRightGutterVal->value(), 72);
        // ShowRightMargin is false, so the margin column box is disabled even though it shows 72.
        QVERIFY(!d.seRightGutterVal->isEnabled());
        // Unticked gutter: its two boxes are disabled but keep their ticks.
        QVERIFY(d.chkShowLineNumbers->isChecked());
        QVERIFY(!d.chkShowLineNumbers->isEnabled());
        QVERIFY(!d.chkShowModifications->isEnabled());
        // Choice 2 of the keyword formatting buttons is the one for fmLower.
        QVERIFY(d.rgKeywordFormattingItems[2]->isChecked());
        // The library path box shows the first search path; value(0) gives an empty string when
        // the list is empty.
        QCOMPARE(d.cbLibraryPaths->currentText(), settings->SearchPathList().value(0));
        QCOMPARE(items(d.lbAvailableProgrammers), (QStringList{"<none>", "Mine"}));
        QCOMPARE(d.lbAvailableProgrammers->currentRow(), 0);
        // The pre-configured list comes from the programmer list file, one row per section in file
        // order.
        QCOMPARE(items(d.lbProgrammers), (QStringList{"PICkit 3", "Other", "NoDisplay"}));
        QVERIFY(!d.btnAddPreconfig->isEnabled());
        QVERIFY(d.btnRemoveProgrammer->isEnabled());
        // The dialog's working copy of the highlight style starts out equal to the stored one.
        QCOMPARE(d.HighLighter, settings->Highlights());
    }

    void showSelectsTheFirstPageAndFillsTheGrid()
    {
        OptionsDialog &d = make([](Settings &s) {
            HighlightStyle h = s.Highlights();
            h.SFR = FontDetail{0x000000FF, clNone, fsBold};
            h.Comment = FontDetail{0x00808080, 0x00FFFFFF, fsItalic | fsUnderline};
            s.SetHighlights(h);
        });
        // Page 3 is chosen before show to prove that showing goes back to page 0.
        d.PageControl->setCurrentIndex(3);
        d.show();
        QCOMPARE(d.PageControl->currentIndex(), 0);
        // Row 0 is the caption row, and column 1 holds the text colours.
        QCOMPARE(d.sgdColors->item(0, 1)->text(), QString(" Fore Color "));
        QCOMPARE(d.sgdColors->item(14, 0)->text(), QString("SFR"));
        // 0x000000FF shows as Red: the low byte is the red one.
        QCOMPARE(d.sgdColors->item(14, 1)->text(), QString("Red"));
        QCOMPARE(d.sgdColors->item(14, 2)->text(), QString("None"));
        QCOMPARE(d.sgdColors->item(14, 3)->text(), QString("Bold"));
        // Row 1 is Comment, whose two style flags show in Bold, Italic, Underline order.
        QCOMPARE(d.sgdColors->item(1, 3)->text(), QString("Italic|Underline"));
        // Text colour cells stay readable: white on 128,128,128, black on 128,128,129.
        QCOMPARE(d.sgdColors->item(1, 1)->foreground().color(), QColor(Qt::white));
        // 0x00808081 sums to 385, past InvertFontColor's limit of 384, so the cell text turns
        // black.
        d.SetGridColour(1, 1, 0x00808081);
        QCOMPARE(d.sgdColors->item(1, 1)->foreground().color(), QColor(Qt::black));
        // The styler already holds the stored SFR style right after show, with no Apply.
        QCOMPARE(d.QMXStyler()->ElementStyle(hiSFR).Font, (FontDetail{0x000000FF, clNone, fsBold}));
    }

    void theDialogKeepsOneSizeOnEveryPage()
    {
        OptionsDialog &d = make();
        d.show();
        // The size is taken once the window is exposed, after its first layout.
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        const QSize first = d.size();
        for (int page = 1; page < d.PageControl->count(); ++page) {
            d.PageControl->setCurrentIndex(page);
            // Lets any layout request caused by the page change run before the size is read again.
            QCoreApplication::processEvents();
            QVERIFY2(d.size() == first, qPrintable(d.PageControl->tabText(page)));
        }
    }

    // ---- Apply, OK, Cancel -----------------------------------------------------------------------

    void applyKeepsTheSettingsUntilOk()
    {
        OptionsDialog &d = make();
        // Copies of the stored preferences, used to check that Apply leaves the settings alone.
        const EditorPreferences storedMemo = settings->MemoPrefs();
        const AppPreferences storedApp = settings->Preferences();
        d.show();
        d.seTabWidth->setValue(storedMemo.TabWidth + 2);
        d.chkShowWelcomePage->setChecked(!storedApp.ShowWelcomePage);
        d.edSourcePath->setText("/typed/as/is");
        d.cmbFontSize->setEditText("12");
        // Apply updates only the dialog's MemPrefs and AppPrefs; the settings keep their stored
        // values until OK.
        QTest::mouseClick(d.btnApply, Qt::LeftButton);
        QCOMPARE(d.MemPrefs.TabWidth, storedMemo.TabWidth + 2);
        QCOMPARE(d.MemPrefs.FontSize, 12);
        // The path is kept exactly as typed.
        QCOMPARE(d.AppPrefs.DefSourcePath, QString("/typed/as/is"));
        QCOMPARE(settings->MemoPrefs(), storedMemo);
        QCOMPARE(settings->Preferences(), storedApp);
        // Apply does not close the dialog.
        QVERIFY(d.isVisible());

        // Cancel: the settings stay, and the editor controls show them again.
        QTest::mouseClick(d.btnCancel, Qt::LeftButton);
        QVERIFY(!d.isVisible());
        QCOMPARE(settings->MemoPrefs(), storedMemo);
        // Cancel also resets the working MemPrefs, not just the controls.
        QCOMPARE(d.MemPrefs, storedMemo);
        QCOMPARE(d.seTabWidth->value(), storedMemo.TabWidth);
        QCOMPARE(d.cmbFontSize->currentText(), QString::number(storedMemo.FontSize));

        // Only the editor values are typed again; the welcome page tick and the source path from
        // before the Cancel still reach the settings at OK below, so Cancel did not put those
        // back.
        d.show();
        d.seTabWidth->setValue(storedMemo.TabWidth + 2);
        d.cmbFontSize->setEditText("12");
        // OK writes the dialog's preferences into the settings and hides the dialog.
        QTest::mouseClick(d.btnOK, Qt::LeftButton);
        QVERIFY(!d.isVisible());
        QCOMPARE(settings->MemoPrefs().TabWidth, storedMemo.TabWidth + 2);
        QCOMPARE(settings->MemoPrefs().FontSize, 12);
        QCOMPARE(settings->Preferences().ShowWelcomePage, !storedApp.ShowWelcomePage);
        QCOMPARE(settings->Preferences().DefSourcePath, QString("/typed/as/is"));
        // Fields the dialog does not show keep the settings' values.
        QCOMPARE(settings->Preferences().UserLibPath, storedApp.UserLibPath);
    }

    void okKeepsTheLibraryExplorersOwnSwitches()
    {
        OptionsDialog &d = make();
        // The library explorer stores its switches while the dialog lives.
        LibraryExplorerPreferences lib = settings->LibExplrPrefs();
        lib.ShowProcOnly = !lib.ShowProcOnly;
        lib.HideDuplicates = !lib.HideDuplicates;
        settings->SetLibExplrPrefs(lib);
        // The handler is called directly. Switches that the library explorer stored after the
        // dialog was made must survive, so OK does not write the dialog's older copy of them over
        // the newer values.
        d.btnOKClick();
        QCOMPARE(settings->LibExplrPrefs().ShowProcOnly, lib.ShowProcOnly);
        QCOMPARE(settings->LibExplrPrefs().HideDuplicates, lib.HideDuplicates);
    }

    void searchPathsReachTheSettingsOnApply()
    {
        OptionsDialog &d = make([](Settings &s) {
            // The result of SearchPathList is assigned to, and the later count of 3 shows that the
            // assignment reached the settings.
            s.SearchPathList() = {"/a/", "/b/", "/c/"};
            LibraryExplorerPreferences lib = s.LibExplrPrefs();
            // CheckedPaths is a bit mask over the search path list, bit i for path i: a value of 1
            // ticks only the first path.
            lib.CheckedPaths = 1;
            s.SetLibExplrPrefs(lib);
        });
        QCOMPARE(d.cbLibraryPaths->count(), 3);
        QCOMPARE(d.cbLibraryPaths->currentText(), QString("/a/"));
        SearchPathsDialog paths;
        // The dialog finds the search paths dialog through the global fmSearchPaths, which is
        // cleared again before paths goes out of scope.
        fmSearchPaths = &paths;
        // 6 sets bits 1 and 2: the second and third paths are ticked.
        paths.CheckedPaths = 6;
        d.show();  // re-ticks the search paths dialog's list from its mask
        QCOMPARE(paths.lbxSearchPaths->item(0)->checkState(), Qt::Unchecked);
        QCOMPARE(paths.lbxSearchPaths->item(2)->checkState(), Qt::Checked);
        // With /a/ gone, mask 2 (bit 1) ticks the second remaining path, /c/.
        delete paths.lbxSearchPaths->takeItem(0);
        paths.CheckedPaths = 2;
        // OK takes both the list and the mask from the search paths dialog.
        d.btnOKClick();
        fmSearchPaths = nullptr;
        QCOMPARE(settings->SearchPathList(), paths.Paths());
        QCOMPARE(settings->LibExplrPrefs().CheckedPaths, 2);
    }

    void emptyFontSizeKeepsTheStoredSize()
    {
        OptionsDialog &d = make();
        const int stored = settings->MemoPrefs().FontSize;
        // An empty box is not a size, so OK keeps the stored one, just as FontSizeFromText falls
        // back.
        d.cmbFontSize->setEditText("");
        d.btnOKClick();
        QCOMPARE(settings->MemoPrefs().FontSize, stored);
        QVERIFY(stored > 0);
    }

    // A stored font this machine lacks is kept; the box shows its name as its text, as for any
    // other font, and its tooltip names the face the pages are drawn in instead.
    void aMissingFontIsNamedAndKept()
    {
        OptionsDialog &d = make([](Settings &s) {
            EditorPreferences m = s.MemoPrefs();
            m.FontName = "No Such Font Here";
            s.SetMemoPrefs(m);
        });
        QCOMPARE(d.FontSelector->currentText(), QString("No Such Font Here"));
        // No placeholder text: the font's name is the box's own text.
        QCOMPARE(d.FontSelector->placeholderText(), QString());
        // QFontInfo gives the family Qt draws in place of the missing font.
        const QString drawnIn = QFontInfo(QFont("No Such Font Here")).family();
        QVERIFY(QFontDatabase::hasFamily(drawnIn));
        QCOMPARE(d.FontSelector->toolTip(), "No Such Font Here is not installed: pages show " + drawnIn);
        // OK stores the missing font's name unchanged, not the name of the face drawn instead.
        d.btnOKClick();
        QCOMPARE(settings->MemoPrefs().FontName, QString("No Such Font Here"));
        // An installed font needs no word.
        d.FontSelector->setCurrentFont(QFont(drawnIn));
        QCOMPARE(d.FontSelector->toolTip(), QString());
    }

    // Typed where the user types, into the box, which hands keys on to its edit field; pasted
    // text is held to the same rule.
    void fontSizeBoxTakesOnlyDigitsOfASizeTheEditorShows_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // Letters, the point and the minus are refused key by key, so only 1 and 2 remain.
        QTest::newRow("letters and signs") << "1a.-2" << "12";
        // Each key is taken only while the text stays a size of at most 72: after the first 9, a
        // second one would make 99, so the remaining keys are refused.
        QTest::newRow("too large") << "9999" << "9";
        QTest::newRow("largest") << "72" << "72";
        // 73 is over 72, so the 3 is refused.
        QTest::newRow("one past") << "73" << "7";
        // The sign is dropped and only the digit remains.
        QTest::newRow("plus sign") << "+8" << "8";
    }
    void fontSizeBoxTakesOnlyDigitsOfASizeTheEditorShows()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        OptionsDialog &d = make();
        d.show();
        // Page 1 is shown so the box can take focus.
        d.PageControl->setCurrentIndex(1);
        d.cmbFontSize->setEditText("");
        d.cmbFontSize->setFocus();
        // Keys go to the combo box, which hands them on to its edit field, so the rule is checked
        // along the same path real typing takes.
        QTest::keyClicks(d.cmbFontSize, typed);
        QCOMPARE(d.cmbFontSize->currentText(), shown);
        // Backspace removes the last character even when the rest is not a size, for example
        // leaving "" after "8".
        QTest::keyClick(d.cmbFontSize, Qt::Key_Backspace);
        QCOMPARE(d.cmbFontSize->currentText(), shown.chopped(1));
        // Text inserted through the edit field is refused as a whole: "x" is not a digit, so not
        // even the 5 gets in.
        d.cmbFontSize->lineEdit()->insert("5x");
        QCOMPARE(d.cmbFontSize->currentText(), shown.chopped(1));
    }

    // A size no editor shows never reaches the page or the settings, and after Apply the box
    // shows the size in effect instead of the one refused.
    void anOutOfRangeFontSizeKeepsTheStoredSize_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("pasted");  // else typed key by key
        // Typing "2" is allowed as the start of a size, so the bad value reaches the box and Apply
        // has to refuse it.
        QTest::newRow("too small, typed") << "2" << false;
        // setEditText goes around the key rule, so a value that typing would stop still reaches
        // the box.
        QTest::newRow("too large, pasted") << "9999" << true;
        QTest::newRow("nothing") << "" << true;
    }
    void anOutOfRangeFontSizeKeepsTheStoredSize()
    {
        QFETCH(QString, typed);
        QFETCH(bool, pasted);
        OptionsDialog &d = make();
        CodeEditor &page = activePage();
        const int stored = settings->MemoPrefs().FontSize;
        // The stored size must differ from every value tried, or the checks after Apply would
        // prove nothing.
        QVERIFY(stored > 2);
        d.show();
        d.PageControl->setCurrentIndex(1);
        d.cmbFontSize->setEditText("");
        if (pasted) {
            d.cmbFontSize->setEditText(typed);
        } else {
            d.cmbFontSize->setFocus();
            QTest::keyClicks(d.cmbFontSize, typed);
        }
        // The refused value really is in the box before Apply.
        QCOMPARE(d.cmbFontSize->currentText(), typed);
        QTest::mouseClick(d.btnApply, Qt::LeftButton);
        // Apply keeps the stored size in MemPrefs and on the page, and writes it back into the
        // box.
        QCOMPARE(d.MemPrefs.FontSize, stored);
        QCOMPARE(page.font().pointSize(), stored);
        QCOMPARE(d.cmbFontSize->currentText(), QString::number(stored));
    }

    // Cancel takes back whatever the dialog showed on the active page, previews and applied
    // choices alike, and the controls show the stored preferences again.
    void cancelPutsEveryPreviewBack()
    {
        const QStringList families = QFontDatabase::families();
        // Two families are needed so that a font change shows on the page.
        QVERIFY(families.size() >= 2);
        // Stored preferences that set each probed value, so every change below differs from a
        // known starting state.
        const auto stored = [&](Settings &s) {
            EditorPreferences m = s.MemoPrefs();
            m.ShowLeftHandGutter = true;
            m.ShowLineNumbers = true;
            m.ShowModifications = true;
            m.ShowCodeFolding = true;
            m.ShowParameterHints = true;
            m.ShowRightMargin = false;
            m.RightMarginPos = 80;
            m.TabWidth = 4;
            m.FontName = families[0];
            // Cream; with red in the low byte, the page's paper is QColor(0xFF, 0xFB, 0xF0), the
            // value the page colour case expects.
            m.PageColour = 0x00F0FBFF;
            m.ActiveLine = 0x00C0DCC0;
            s.SetMemoPrefs(m);
        };
        using Change = std::function<void(OptionsDialog &)>;
        using Shown = std::function<QVariant(CodeEditor &)>;
        // Each case holds a change made in the dialog, a probe that reads the effect from the
        // editor, and the probe's value under the stored preferences.
        const struct {
            const char *name;
            Change change;
            Shown shown;
            QVariant storedShown;
            bool basic = false;  // a BASIC page: its lexer holds the hint switch
        } cases[] = {
            {"tab width", [](OptionsDialog &d) { d.seTabWidth->setValue(8); },
             [](CodeEditor &m) { return QVariant(m.tabWidth()); }, 4},
            {"right margin",
             [](OptionsDialog &d) {
                 d.seRightGutterVal->setValue(60);
                 // The stored preferences leave the edge off, which the probe reads as -1; ticking
                 // the box makes it draw at 60.
                 d.chkShowRightGutter->setChecked(true);
             },
             [](CodeEditor &m) { return QVariant(m.edgeMode() == QsciScintilla::EdgeNone ? -1 : m.edgeColumn()); }, -1},
            {"gutter", [](OptionsDialog &d) { d.chkShowLHgutter->setChecked(false); },
             [](CodeEditor &m) { return QVariant(m.GutterShown()); }, true},
            {"line numbers", [](OptionsDialog &d) { d.chkShowLineNumbers->setChecked(false); },
             [](CodeEditor &m) { return QVariant(m.LineNumbersShown()); }, true},
            {"change marks", [](OptionsDialog &d) { d.chkShowModifications->setChecked(false); },
             [](CodeEditor &m) { return QVariant(m.ShowModifications()); }, true},
            {"folding", [](OptionsDialog &d) { d.chkShowCodeFolding->setChecked(false); },
             [](CodeEditor &m) { return QVariant(m.CodeFolding()); }, true},
            {"parameter hints", [](OptionsDialog &d) { d.chkShowParameterHints->setChecked(false); },
             [](CodeEditor &m) { return QVariant(m.findChild<BasicLexer *>()->ParameterHints()); }, true, true},
            {"font", [&](OptionsDialog &d) { d.FontSelector->setCurrentFont(QFont(families[1])); },
             [](CodeEditor &m) { return QVariant(m.font().family()); }, families[0]},
            {"page colour",
             [](OptionsDialog &d) {
                 d.cbPageColorSelector->Select(0x00A4A0A0);
                 // Applied too, so this case checks that Cancel also takes back an applied choice,
                 // not just a preview.
                 d.btnApplyClick();
             },
             [](CodeEditor &m) { return QVariant(m.paper()); }, QColor(0xFF, 0xFB, 0xF0)},
            {"active line colour",
             [](OptionsDialog &d) {
                 d.cbActiveLineColorSelector->Select(0x00A4A0A0);
                 d.btnApplyClick();
             },
             [](CodeEditor &m) {
                 // Read back from Scintilla as an int, which compares directly with the stored
                 // value 0x00C0DCC0.
                 return QVariant(int(m.SendScintilla(QsciScintillaBase::SCI_GETCARETLINEBACK)));
             },
             0x00C0DCC0},
        };
        // Each case gets its own dialog and editor from the same stored preferences; cleanup and
        // init at the end start the next case from nothing.
        for (const auto &c : cases) {
            OptionsDialog &d = make(stored);
            CodeEditor &page = activePage();
            // Only the parameter hints case needs a lexer, with the page as its parent.
            if (c.basic)
                page.AttachLexer(new BasicLexer(*d.QMXStyler(), &page));
            d.show();
            c.change(d);
            // Proves the change reached the page, so the check after Cancel is not empty.
            QVERIFY2(c.shown(page) != c.storedShown, c.name);  // the dialog acted on the page
            d.btnCancelClick();
            QVERIFY2(c.shown(page) == c.storedShown,
                     qPrintable(QString("%1: %2").arg(c.name, c.shown(page).toString())));
            // The controls are back at the stored preferences: an Apply takes nothing else.
            d.btnApplyClick();
            // Once the controls are back at the stored values, an Apply leaves MemPrefs equal to
            // the settings.
            QVERIFY2(d.MemPrefs == settings->MemoPrefs(), c.name);
            // Called by hand between cases, because QtTest runs init and cleanup only around whole
            // test functions.
            cleanup();
            init();
        }
    }

    void titleChangesOnlyWithAnActivePage()
    {
        OptionsDialog &d = make();
        QSignalSpy title(&d, &OptionsDialog::OnTitleChanged);
        // The full path box is ticked, but with no active page Apply emits no title change.
        d.chkShowFullPath->setChecked(true);
        d.btnApplyClick();
        QCOMPARE(title.count(), 0);
        // ActiveSourceMemo now returns an editor, so Apply emits once, passing the full-path
        // setting.
        activePage();
        d.btnApplyClick();
        QCOMPARE(title.count(), 1);
        QCOMPARE(title.at(0).at(0).toBool(), true);
    }

    void applyAndCancelOnTheActivePage()
    {
        OptionsDialog &d = make([](Settings &s) {
            EditorPreferences m = s.MemoPrefs();
            m.ShowLeftHandGutter = true;
            m.ShowLineNumbers = true;
            m.ShowCodeFolding = true;
            m.ShowModifications = true;
            m.TabWidth = 4;
            s.SetMemoPrefs(m);
        });
        CodeEditor &page = activePage();
        // The page is set to match the stored preferences, so the previews below show as changes.
        page.SetCodeFolding(true);
        page.SetShowModifications(true);
        page.setTabWidth(4);
        d.show();
        // Previews act at once.
        d.chkShowCodeFolding->setChecked(false);
        d.chkShowModifications->setChecked(false);
        d.seTabWidth->setValue(7);
        // The margin tick and value are previewed as well, though this test checks only folding,
        // change marks and tab width.
        d.chkShowRightGutter->setChecked(true);
        d.seRightGutterVal->setValue(60);
        QVERIFY(!page.CodeFolding());
        QVERIFY(!page.ShowModifications());
        QCOMPARE(page.tabWidth(), 7);
        // Cancel brings back the stored folding, change marks and tab width.
        d.btnCancelClick();
        QVERIFY(page.CodeFolding());
        QVERIFY(page.ShowModifications());
        QCOMPARE(page.tabWidth(), 4);

        d.show();
        d.chkShowCodeFolding->setChecked(false);
        d.btnApplyClick();
        QVERIFY(!page.CodeFolding());
        // Colours are chosen and then applied, and they reach the page through Apply.
        d.cbPageColorSelector->Select(0x00C0DCC0);
        d.cbActiveLineColorSelector->Select(0x00F0CAA6);
        d.btnApplyClick();
        QCOMPARE(page.paper(), QColor(0xC0, 0xDC, 0xC0));
        QCOMPARE(d.MemPrefs.PageColour, 0x00C0DCC0);
        // The shared styler holds the applied page colour too, not only the editor.
        QCOMPARE(d.QMXStyler()->PageColour(), 0x00C0DCC0);
        // A page colour chosen but not applied does not reach the BASIC pages through Cancel.
        d.cbPageColorSelector->Select(0x00A4A0A0);
        d.btnCancelClick();
        // Cancel leaves the styler at the stored page colour, not at the one chosen but never
        // applied.
        QCOMPARE(d.QMXStyler()->PageColour(), settings->MemoPrefs().PageColour);
    }

    // ---- Colour grid and the styler --------------------------------------------------------------

    void gridColoursReachTheStylerOnApplyAndTheSettingsOnOk()
    {
        OptionsDialog &d = make([](Settings &s) {
            HighlightStyle h = s.Highlights();
            h.SFR = FontDetail{0x000000FF, clNone, fsBold};
            s.SetHighlights(h);
        });
        d.show();
        d.SetGridColour(14, 1, 0x00FF0000);       // Blue text
        d.SetGridColour(14, 2, 0x00F0FBFF);       // Cream background
        // Style cells are written as text and read back as fsItalic on Apply.
        d.sgdColors->item(14, 3)->setText("Italic");
        d.SetGridColour(19, 1, 0x00008000);       // numbers green
        QCOMPARE(d.QMXStyler()->ElementStyle(hiSFR).Font.Color, 0x000000FF);  // not before Apply
        d.btnApplyClick();
        const FontDetail sfr{0x00FF0000, 0x00F0FBFF, fsItalic};
        QCOMPARE(d.QMXStyler()->ElementStyle(hiSFR).Font, sfr);
        // Row 19 is Number, which the styler hands out through NumberStyle.
        QCOMPARE(d.QMXStyler()->NumberStyle().Color, 0x00008000);
        QCOMPARE(d.HighLighter.SFR, sfr);
        // Apply leaves the settings as stored; OK below writes them.
        QCOMPARE(settings->Highlights().SFR, (FontDetail{0x000000FF, clNone, fsBold}));
        d.btnOKClick();
        QCOMPARE(settings->Highlights().SFR, sfr);

        // "None" typed back into a background cell stores the no-colour value.
        d.show();
        // clNone writes "None" into the cell, and OK stores it back as clNone.
        d.SetGridColour(14, 2, clNone);
        d.btnOKClick();
        QCOMPARE(settings->Highlights().SFR.BKColor, clNone);
    }

    void cancelPutsTheStoredColoursBackIntoTheStyler()
    {
        OptionsDialog &d = make();
        const FontDetail stored = settings->Highlights().Declare;
        d.show();
        // Row 2 is Declare.
        d.SetGridColour(2, 1, 0x00123456);
        d.btnApplyClick();
        QCOMPARE(d.QMXStyler()->ElementStyle(hiDeclares).Font.Color, 0x00123456);
        d.btnCancelClick();
        // Cancel restores the styler, the working HighLighter and the grid text alike.
        QCOMPARE(d.QMXStyler()->ElementStyle(hiDeclares).Font, stored);
        QCOMPARE(d.HighLighter.Declare, stored);
        QCOMPARE(d.sgdColors->item(2, 1)->text(), ColourCellText(stored.Color));
    }

    void uncheckedParenthesisHighlightDrawsPlainBlack()
    {
        OptionsDialog &d = make([](Settings &s) {
            HighlightStyle h = s.Highlights();
            h.Parenthesis = FontDetail{0x000000FF, 0x00FFFF00, fsBold};
            s.SetHighlights(h);
        });
        d.show();
        // Unticked, the styler gets plain black on no colour with no style, while the dialog's
        // copy and the grid keep the stored red style.
        d.chkHighLightParenthesis->setChecked(false);
        d.btnApplyClick();
        QCOMPARE(d.QMXStyler()->ElementStyle(hiParenthesis).Font, (FontDetail{0, clNone, {}}));
        QCOMPARE(d.HighLighter.Parenthesis, (FontDetail{0x000000FF, 0x00FFFF00, fsBold}));
        QCOMPARE(d.sgdColors->item(ParenthesisRow, 1)->text(), QString("Red"));
    }

    // Every colour name fits its cell, whichever colour a cell is given.
    void colourNamesAreNeverCut()
    {
        OptionsDialog &d = make();
        d.show();
        d.PageControl->setCurrentIndex(1);
        // clNone and an unnamed hex colour join the 20 named colours, so the longest text of each
        // kind is tried.
        QList<TColorRef> colours{clNone, 0x00123456};
        for (const NamedColour &c : PickerColours())
            colours << c.Value;
        QAbstractItemDelegate *delegate = d.sgdColors->itemDelegate();
        QStyleOptionViewItem option;
        // initFrom gives the option the viewport's font and style, which decide the width the
        // delegate asks for.
        option.initFrom(d.sgdColors->viewport());
        for (int col : {1, 2})
            for (TColorRef colour : colours) {
                d.SetGridColour(1, col, colour);
                // The width the delegate wants for the cell's text has to fit the column as it is
                // laid out.
                const int needed = delegate->sizeHint(option, d.sgdColors->model()->index(1, col)).width();
                QVERIFY2(needed <= d.sgdColors->columnWidth(col),
                         qPrintable(QString("%1 in column %2").arg(ColourCellText(colour)).arg(col)));
            }
    }

    // A click on a Style cell opens its list where it stands. The grid has nothing to scroll
    // sideways, however often the dialog is shown; otherwise a held button scrolls it while the
    // list is down.
    void editingAStyleKeepsTheGridInPlace()
    {
        OptionsDialog &d = make();
        QTableWidget *grid = d.sgdColors;
        // Checked on two showings, because a second show could lay the grid out differently.
        for (int shown = 0; shown < 2; ++shown) {
            d.show();
            d.PageControl->setCurrentIndex(1);
            QVERIFY(QTest::qWaitForWindowExposed(&d));
            QCOMPARE(grid->horizontalScrollBar()->maximum(), 0);
            // The header spans exactly the viewport, so the columns fill it with nothing left over
            // to scroll.
            QCOMPARE(grid->horizontalHeader()->length(), grid->viewport()->width());
            d.hide();
        }
        d.show();
        d.PageControl->setCurrentIndex(1);
        // The Style column first, then both colour columns.
        for (int col : {3, 1, 2}) {
            const QModelIndex cell = grid->model()->index(4, col);
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
            // Waits for the popup, which opens only after the click has been handled.
            QTRY_VERIFY(QApplication::activePopupWidget());
            QCOMPARE(grid->horizontalScrollBar()->value(), 0);
            // Column 0 still starts at the left edge, so nothing has scrolled.
            QCOMPARE(grid->visualRect(grid->model()->index(4, 0)).left(), 0);
            QApplication::activePopupWidget()->close();
        }
    }

    // Tab walks the colour grid cell by cell without dropping a list down, and after the last
    // cell goes on to the font; Alt+Down drops a cell's list, and Tab there takes the entry
    // pointed at and goes on to the next cell.
    void theColourGridIsWalkedByKeyboard()
    {
        OptionsDialog &d = make();
        d.show();
        d.PageControl->setCurrentIndex(1);
        d.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&d));
        QTableWidget *grid = d.sgdColors;
        // The current cell as (column, row), to match QPoint(x, y) in the comparisons below.
        const auto cell = [grid] { return QPoint(grid->currentIndex().column(), grid->currentIndex().row()); };
        const auto press = [](Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
            QTest::keyClick(QApplication::focusWidget(), key, modifiers);
            QApplication::processEvents();  // where a list would drop down
        };
        // Focus starts on the control just before the grid, so the first Tab enters the grid at
        // row 1, column 1.
        d.chkUseQMXColours->setFocus(Qt::TabFocusReason);

        // Tab visits columns 1 to ColourGridColumns-1 of rows 1 to ColourGridRows-1, row by row,
        // skipping the caption row and the caption column.
        for (int row = 1; row < ColourGridRows; ++row)
            for (int col = 1; col < ColourGridColumns; ++col) {
                press(Qt::Key_Tab);
                QVERIFY2(!QApplication::activePopupWidget(), qPrintable(QString("row %1, column %2").arg(row).arg(col)));
                QCOMPARE(QApplication::focusWidget(), grid);
                QCOMPARE(cell(), QPoint(col, row));
                QCOMPARE(grid->selectedItems(), QList<QTableWidgetItem *>{grid->currentItem()});  // in sight
            }
        press(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), d.FontSelector);
        // Shift+Tab from the font comes back to the last cell, not the first.
        press(Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), grid);
        QCOMPARE(cell(), QPoint(3, ColourGridRows - 1));
        QCOMPARE(grid->selectedItems(), QList<QTableWidgetItem *>{grid->currentItem()});
        // Shift+Tab inside the grid steps back one cell.
        press(Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(cell(), QPoint(2, ColourGridRows - 1));

        const QString before = grid->currentItem()->text();
        // Alt+Down drops the list of the background cell in the last row.
        press(Qt::Key_Down, Qt::AltModifier);
        QTRY_VERIFY(QApplication::activePopupWidget());
        press(Qt::Key_Up);  // the entry above: a background of no colour is the last one
        // Tab takes the pointed entry, closes the list and moves on to column 3.
        press(Qt::Key_Tab);
        QVERIFY(!QApplication::activePopupWidget());
        QCOMPARE(QApplication::focusWidget(), grid);
        QCOMPARE(cell(), QPoint(3, ColourGridRows - 1));
        QVERIFY(grid->item(ColourGridRows - 1, 2)->text() != before);
    }

    // Each way of choosing in a cell's list closes the list once and shows the choice at once,
    // twenty choices in a row in each column, the lists opened by each way there is; Escape
    // keeps the cell as it was. Apply and OK store the grid, Cancel leaves the stored colours.
    void everyChoiceClosesItsListOnce_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("road");
        const QStringList roads = {"click", "Return", "Enter", "Tab", "Shift+Tab", "Escape", "F4", "Alt+Up", "Alt+Down"};
        // Nine roads for each of three columns make 27 rows; F4, Alt+Up and Alt+Down close a
        // dropped list just as they can open one.
        for (int column : {1, 2, 3})
            for (const QString &road : roads)
                QTest::addRow("%s by %s", column == 3 ? "style" : column == 2 ? "back" : "fore", qPrintable(road))
                    << column << road;
    }
    void everyChoiceClosesItsListOnce()
    {
        QFETCH(int, column);
        QFETCH(QString, road);
        // Qt prints this warning when closeEditor names an editor the view no longer holds, as
        // happens when a list is closed twice; the test fails on it.
        QTest::failOnWarning(QRegularExpression("editor that does not belong to this view"));
        OptionsDialog &d = make();
        QTableWidget *grid = d.sgdColors;
        // Counts the delegate's closeEditor emissions; each choice must give exactly one.
        QSignalSpy closes(grid->itemDelegate(), &QAbstractItemDelegate::closeEditor);
        const auto press = [](Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
            QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        };
        const auto open = [&] {
            d.show();
            d.PageControl->setCurrentIndex(1);
            QApplication::setActiveWindow(&d);  // shown again, the offscreen screen leaves it inactive
            return QTest::qWaitForWindowActive(&d);
        };
        // Opens the cell's list the `way`th way, points at another entry and chooses it by the road.
        const auto choose = [&](int row, int way) {
            const QModelIndex cell = grid->model()->index(row, column);
            const QString before = cell.data().toString();
            grid->setCurrentIndex(cell);
            grid->setFocus(Qt::OtherFocusReason);
            // Four ways of opening the list, taken in turn by choice number: click, Alt+Down, F4
            // and F2.
            switch (way % 4) {
            case 0: QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center()); break;
            case 1: press(Qt::Key_Down, Qt::AltModifier); break;
            case 2: press(Qt::Key_F4); break;
            default: press(Qt::Key_F2);
            }
            QTRY_VERIFY(QApplication::activePopupWidget());
            // The open editor is a QComboBox set as the cell's index widget.
            auto *list = qobject_cast<QComboBox *>(grid->indexWidget(cell));
            QVERIFY(list);
            QAbstractItemView *entries = list->view();
            // Points at the next entry, or at the previous one at the end of the list, so the
            // pointed entry always differs from the current one.
            press(entries->currentIndex().row() + 1 < list->count() ? Qt::Key_Down : Qt::Key_Up);
            const QString pointed = entries->currentIndex().data().toString();
            QVERIFY(pointed != before);
            // Only emissions from here on are counted.
            closes.clear();
            if (road == "click")
                QTest::mouseClick(entries->viewport(), Qt::LeftButton, {}, entries->visualRect(entries->currentIndex()).center());
            else
                press(road == "Return" ? Qt::Key_Return : road == "Enter" ? Qt::Key_Enter : road == "F4" ? Qt::Key_F4
                      : road == "Escape" ? Qt::Key_Escape : road.endsWith("Tab") ? Qt::Key_Tab
                      : road == "Alt+Up" ? Qt::Key_Up : Qt::Key_Down,
                      road == "Shift+Tab" ? Qt::ShiftModifier : road.startsWith("Alt") ? Qt::AltModifier : Qt::NoModifier);
            // Every road closes the popup at once.
            QVERIFY(!QApplication::activePopupWidget());
            // What a list closed twice did comes after the event loop has run and deleted it.
            QTest::qWait(1);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QTest::qWait(1);
            // Exactly one close, and for this very list; the editor is gone from the cell.
            QCOMPARE(closes.size(), 1);
            QCOMPARE(closes[0][0].value<QWidget *>(), list);
            QVERIFY(!grid->indexWidget(cell));
            QCOMPARE(QApplication::focusWidget(), grid);
            // Tab moves one cell on, Shift+Tab one back, and the other roads stay on the cell.
            const int step = road == "Tab" ? 1 : road == "Shift+Tab" ? -1 : 0;
            // Cells are numbered row * ColourGridColumns + column. A step into column 0 moves one
            // further back, and a step to ColourGridColumns moves one further on, past the next
            // row's column 0. With four columns, Shift+Tab from row r, column 1 gives 4r - 1: row
            // r-1, column 3.
            const int next = row * ColourGridColumns + column + step + (column + step == 0 ? -1 : column + step == ColourGridColumns ? 1 : 0);
            QCOMPARE(grid->currentIndex(), grid->model()->index(next / ColourGridColumns, next % ColourGridColumns));
            // Escape keeps the old text; every other road takes the pointed entry.
            QCOMPARE(cell.data().toString(), road == "Escape" ? before : pointed);
            // In the colour columns, the value the dialog holds for the cell must read back as the
            // text shown.
            if (column < 3)
                QCOMPARE(ColourCellText(d.GridColour(row, column)), cell.data().toString());
        };
        const auto shown = [&] {
            QStringList texts;
            for (int row = 1; row < ColourGridRows; ++row)
                texts << grid->item(row, column)->text();
            return texts;
        };
        // The texts the grid would show for a style, built by the same rules, so stored and shown
        // lists compare directly.
        const auto stored = [&](const HighlightStyle &style) {
            QStringList texts;
            for (int row = 1; row < ColourGridRows; ++row) {
                const FontDetail &detail = *GetFontInfo(style, row);
                texts << (column == 3 ? StyleToString(detail.Style)
                                      : ColourCellText(column == 1 ? detail.Color : detail.BKColor));
            }
            return texts;
        };

        QVERIFY(open());
        const QStringList before = stored(settings->Highlights());
        // Rows 2 to 18 in turn (choice % 17) over twenty choices, so rows 2 to 4 are chosen twice
        // and each way of opening is used five times.
        for (int choice = 0; choice < 20; ++choice) {
            choose(2 + choice % 17, choice);
            // Stops at the first failure: a failed check inside the lambda returns only from the
            // lambda.
            if (QTest::currentTestFailed())
                return;
        }
        // Only Escape leaves the grid as stored.
        QCOMPARE(shown() == before, road == "Escape");
        QTest::mouseClick(d.btnApply, Qt::LeftButton);
        // Apply copies the grid into HighLighter but not into the settings.
        QCOMPARE(stored(d.HighLighter), shown());
        QCOMPARE(stored(settings->Highlights()), before);
        // One more choice, then Cancel: the settings stay as before, and reopening shows them
        // again.
        choose(5, 0);
        if (QTest::currentTestFailed())
            return;
        QTest::mouseClick(d.btnCancel, Qt::LeftButton);
        QCOMPARE(stored(settings->Highlights()), before);
        QVERIFY(open());
        QCOMPARE(shown(), before);
        choose(6, 1);
        if (QTest::currentTestFailed())
            return;
        // OK stores exactly what the grid shows.
        const QStringList chosen = shown();
        QTest::mouseClick(d.btnOK, Qt::LeftButton);
        QCOMPARE(stored(settings->Highlights()), chosen);
    }

    // Keys faster than the list drops down: a cell's editor closed before then leaves no list
    // behind to choose from.
    void aListClosedBeforeItDropsStaysClosed()
    {
        QTest::failOnWarning(QRegularExpression("editor that does not belong to this view"));
        OptionsDialog &d = make();
        d.show();
        d.PageControl->setCurrentIndex(1);
        QApplication::setActiveWindow(&d);
        QVERIFY(QTest::qWaitForWindowActive(&d));
        QTableWidget *grid = d.sgdColors;
        const QModelIndex cell = grid->model()->index(3, 1);
        grid->setCurrentIndex(cell);
        for (Qt::Key close : {Qt::Key_Escape, Qt::Key_Tab, Qt::Key_Return}) {
            grid->setFocus(Qt::OtherFocusReason);
            // F2 makes the editor, and the next key arrives before its list has dropped.
            QTest::keyClick(grid, Qt::Key_F2);
            QWidget *list = grid->indexWidget(grid->currentIndex());
            QVERIFY(list);
            // The key goes straight to the editor.
            QTest::keyClick(list, close);
            // Gives any pending drop-down time to show; none must appear.
            QTest::qWait(20);
            QVERIFY2(!QApplication::activePopupWidget(), qPrintable(QKeySequence(close).toString()));
            QVERIFY(!grid->indexWidget(grid->currentIndex()));
        }
    }

    void noneIsOfferedForBackgroundsOnly()
    {
        OptionsDialog &d = make();
        d.show();
        QAbstractItemDelegate *delegate = d.sgdColors->itemDelegate();
        // The delegate makes the editors directly, and the returned unique_ptr owns each one
        // because no view holds it.
        auto editorFor = [&](int row, int col) {
            QWidget *editor = delegate->createEditor(d.sgdColors->viewport(), QStyleOptionViewItem(),
                                                     d.sgdColors->model()->index(row, col));
            return std::unique_ptr<QWidget>(editor);
        };
        auto back = editorFor(5, 2);
        auto *backList = qobject_cast<QComboBox *>(back.get());
        QVERIFY(backList);
        // A background list has the 20 named colours plus None as entry 20.
        QCOMPARE(backList->count(), 21);
        QCOMPARE(backList->itemText(20), QString("None"));
        auto fore = editorFor(5, 1);
        QCOMPARE(qobject_cast<QComboBox *>(fore.get())->count(), 20);
        auto style = editorFor(5, 3);
        // The style list has the five StyleChoices.
        QCOMPARE(qobject_cast<QComboBox *>(style.get())->count(), 5);
        // No editor for the caption row or the caption column.
        QVERIFY(!editorFor(0, 1));
        QVERIFY(!editorFor(5, 0));

        // A choice in a colour list writes the cell as the grid shows it.
        delegate->setEditorData(back.get(), d.sgdColors->model()->index(5, 2));
        backList->setCurrentIndex(4);  // Navy
        delegate->setModelData(back.get(), d.sgdColors->model(), d.sgdColors->model()->index(5, 2));
        QCOMPARE(d.sgdColors->item(5, 2)->text(), QString("Navy"));
        // GridColour returns the cell's TColorRef, here 0x00800000, the value ColourCellText names
        // Navy.
        QCOMPARE(d.GridColour(5, 2), 0x00800000);
    }

    // A new page colour keeps what was edited in the grid; backgrounds of no colour show it.
    void changingThePageColourKeepsUnappliedGridEdits()
    {
        OptionsDialog &d = make([](Settings &s) {
            HighlightStyle h = s.Highlights();
            h.SFR = FontDetail{0x000000FF, clNone, fsBold};
            s.SetHighlights(h);
        });
        d.show();
        d.SetGridColour(3, 1, 0x00123456);
        d.sgdColors->item(3, 3)->setText("Underline");
        // findData looks the entry up by its TColorRef.
        const int cream = d.cbPageColorSelector->findData(0x00F0FBFF);
        d.cbPageColorSelector->setCurrentIndex(cream);
        // activated is emitted by hand, as a user's choice would emit it, because setCurrentIndex
        // alone does not.
        emit d.cbPageColorSelector->activated(cream);
        // The unapplied edits in row 3 survive the refill.
        QCOMPARE(d.sgdColors->item(3, 1)->text(), QString("0123456"));
        QCOMPARE(d.sgdColors->item(3, 3)->text(), QString("Underline"));
        QCOMPARE(d.sgdColors->item(14, 2)->text(), QString("None"));
        // A None background cell is painted in the page colour, Cream, shown as QColor(0xFF, 0xFB,
        // 0xF0).
        QCOMPARE(d.sgdColors->item(14, 2)->background().color(), QColor(0xFF, 0xFB, 0xF0));
        d.btnApplyClick();
        // Row 3 is DeviceName: its colour and style come from the grid edits, and its background
        // is left as it is.
        QCOMPARE(d.HighLighter.DeviceName, (FontDetail{0x00123456, d.HighLighter.DeviceName.BKColor, fsUnderline}));
        QCOMPARE(d.HighLighter.SFR.BKColor, clNone);
    }

    void resetColoursAnsweredNoChangesNothing()
    {
        OptionsDialog &d = make();
        d.show();
        d.SetGridColour(4, 1, 0x00123456);
        const HighlightStyle stored = settings->Highlights();
        // Answered No: one question, nothing reset, and the unapplied grid edit stays.
        prompter->answer(mbNo);
        QTest::mouseClick(d.btnResetColours, Qt::LeftButton);
        QCOMPARE(prompter->messages().size(), 1);
        QCOMPARE(settings->Highlights(), stored);
        QCOMPARE(d.sgdColors->item(4, 1)->text(), QString("0123456"));

        // Yes resets the highlights in the settings at once and refills both the grid and the page
        // colour from them.
        prompter->answer(mbYes);
        QTest::mouseClick(d.btnResetColours, Qt::LeftButton);
        QCOMPARE(d.HighLighter, settings->Highlights());
        QCOMPARE(settings->Highlights().FontName, QString("Courier New"));
        QCOMPARE(d.sgdColors->item(4, 1)->text(), ColourCellText(settings->Highlights().Identifier.Color));
        QCOMPARE(d.cbPageColorSelector->Selected(), 0x00F0FBFF);
    }

    // ---- Fuse Config page ------------------------------------------------------------------------

    void fuseConfigPageFromAndToTheSettings()
    {
        OptionsDialog &d = make([](Settings &s) {
            FuseConfigPreferences &f = s.FuseConfigPrefs();
            // PasteToDest 0 is shown by rbCurrentPage; after rbClipboard, OK stores 3.
            f.PasteToDest = 0;
            f.RegFormatOn = false;
            f.ASMCodingOn = false;
            f.HideTipPopup = true;
            f.HintPopupDelay = 7;
            f.DefToCompiler = false;
        });
        QVERIFY(d.rbCurrentPage->isChecked());
        QVERIFY(d.rbFormat2->isChecked());
        QVERIFY(d.rbDefToMicrochip->isChecked());
        QVERIFY(!d.chkShowPopup->isChecked());
        QCOMPARE(d.spedHintDly->value(), 7);
        // With ASM coding off and the popup hidden, the delay controls and the syntax controls are
        // disabled.
        for (QWidget *w : {static_cast<QWidget *>(d.spedHintDly), static_cast<QWidget *>(d.lblDelay),
                           static_cast<QWidget *>(d.rbFormat1), static_cast<QWidget *>(d.lblCGSyntax2),
                           d.pnlFCCodeGenSyntax})
            QVERIFY(!w->isEnabled());
        // Ticking the two boxes enables those controls at once, before any Apply.
        d.chkASMEnabled->setChecked(true);
        d.chkShowPopup->setChecked(true);
        QVERIFY(d.rbFormat1->isEnabled());
        QVERIFY(d.lblCGSyntax2->isEnabled());
        QVERIFY(d.spedHintDly->isEnabled());
        d.rbClipboard->setChecked(true);
        d.btnOKClick();
        const FuseConfigPreferences &f = settings->FuseConfigPrefs();
        QCOMPARE(f.PasteToDest, 3);
        QVERIFY(f.ASMCodingOn);
        QVERIFY(!f.HideTipPopup);
        // RegFormatOn stays false because nothing changed the format buttons.
        QVERIFY(!f.RegFormatOn);
    }

    void applyHandsTheFuseConfiguratorItsOptions()
    {
        OptionsDialog &d = make();
        FuseConfigurator configurator;
        // The dialog reaches the configurator through the global fmFuseConfig, which is cleared
        // before configurator goes out of scope.
        fmFuseConfig = &configurator;
        d.rbFormat2->setChecked(true);
        d.chkIncludeTabs->setChecked(true);
        d.chkASMEnabled->setChecked(true);
        d.rbNewPage->setChecked(true);
        d.spedHintDly->setValue(5);
        d.btnApplyClick();
        fmFuseConfig = nullptr;
        QVERIFY(configurator.CodeGen().UseRegFormat);
        QVERIFY(configurator.CodeGen().AddTabPrefix);
        QVERIFY(configurator.CodeGen().ASMCodingOn);
        QCOMPARE(configurator.OPMode(), 2);
        // The delay is given in seconds in the dialog and handed over in milliseconds: 5 becomes
        // 5000.
        QCOMPARE(configurator.HintDly(), 5000);
    }

    // ---- Help --------------------------------------------------------------------------------------

    void f1OpensHelpForThePageShown()
    {
        OptionsDialog &d = make();
        d.show();
        d.PageControl->setCurrentIndex(3);
        // Each page has its own help context: 32 for page 3, 29 for page 0.
        QCOMPARE(d.HelpContextNumber(), 32);
        // F1 pressed in a control inside the page also opens help.
        QTest::keyClick(d.edProgName, Qt::Key_F1);
        QCOMPARE(prompter->messages().size(), 1);  // the help file is not beside the test
        QVERIFY(prompter->messages().first().contains("Tavrin Studio.chm"));
        d.PageControl->setCurrentIndex(0);
        QCOMPARE(d.HelpContextNumber(), 29);
    }

    // ---- Programmers -------------------------------------------------------------------------------

    void freshSettingsOfferOnlyNone()
    {
        OptionsDialog &d = make();
        QCOMPARE(items(d.lbAvailableProgrammers), QStringList{"<none>"});
        QVERIFY(d.btnRemoveProgrammer->isEnabled());
        QSignalSpy refill(&d, &OptionsDialog::ProgrammerSelectorRefill);
        QTest::mouseClick(d.btnRemoveProgrammer, Qt::LeftButton);
        QCOMPARE(items(d.lbAvailableProgrammers), QStringList{"<none>"});
        QCOMPARE(refill.count(), 0);
    }

    void addCustomThenChangeIt()
    {
        OptionsDialog &d = make();
        d.show();
        d.PageControl->setCurrentIndex(3);
        // New Prog starts add mode (AddCustom), with Update disabled until both a name and a file
        // are given.
        QTest::mouseClick(d.btnNewProg, Qt::LeftButton);
        QVERIFY(d.AddCustom);
        QVERIFY(!d.btnUpdateProg->isEnabled());
        d.edProgName->setText("Bench tool");
        QVERIFY(!d.btnUpdateProg->isEnabled());  // no file yet
        d.edProgFile->setText(tool());
        QVERIFY(d.btnUpdateProg->isEnabled());
        d.edProgParams->setText("\"$long-hex-filename$\"");
        // Update in add mode appends the entry to the settings at once, selects it and leaves add
        // mode.
        QTest::mouseClick(d.btnUpdateProg, Qt::LeftButton);
        QVERIFY(!d.AddCustom);
        QCOMPARE(items(d.lbAvailableProgrammers), (QStringList{"<none>", "Bench tool"}));
        QCOMPARE(d.lbAvailableProgrammers->currentRow(), 1);
        QCOMPARE(settings->AvailableProgrammers().Count(), 1);
        ProgrammerTool stored = settings->AvailableProgrammers().GetProgrammerInfo(0);
        QCOMPARE(stored.FileName, tool());
        QCOMPARE(stored.ParamString, QString("\"$long-hex-filename$\""));
        QVERIFY(stored.CanEdit);

        // A changed name renames the entry in place.
        clickRow(d.lbAvailableProgrammers, 1);
        // Choosing an editable entry enables its fields.
        QVERIFY(d.edProgName->isEnabled());
        d.edProgName->setText("Renamed");
        QTest::mouseClick(d.btnUpdateProg, Qt::LeftButton);
        QCOMPARE(items(d.lbAvailableProgrammers), (QStringList{"<none>", "Renamed"}));
        QCOMPARE(names(settings->AvailableProgrammers()), QStringList{"Renamed"});

        // The entries stay in the settings whatever closes the dialog.
        d.btnCancelClick();
        QCOMPARE(names(settings->AvailableProgrammers()), QStringList{"Renamed"});
    }

    void choosingAnEntryShowsItAndEndsAnAddCustom()
    {
        OptionsDialog &d = make([this](Settings &s) {
            s.AvailableProgrammers().Add(custom("One", tool()));
            s.AvailableProgrammers().Add(custom("Two", tool()));
        });
        d.show();
        clickRow(d.lbAvailableProgrammers, 2);
        // New Prog while Two is highlighted starts add mode, and a name is typed.
        QTest::mouseClick(d.btnNewProg, Qt::LeftButton);
        d.edProgName->setText("Typed");
        // A click on the highlighted entry brings its details back; Update then writes it only.
        clickRow(d.lbAvailableProgrammers, 2);
        QVERIFY(!d.AddCustom);
        QCOMPARE(d.edProgName->text(), QString("Two"));
        // LocalDefProg follows the list row, so 2 means Two.
        QCOMPARE(d.LocalDefProg, 2);
        d.edProgParams->setText("-changed");
        QTest::mouseClick(d.btnUpdateProg, Qt::LeftButton);
        // No third entry: the update wrote Two in place and left One alone.
        QCOMPARE(names(settings->AvailableProgrammers()), (QStringList{"One", "Two"}));
        QCOMPARE(settings->AvailableProgrammers().GetProgrammerInfo(1).ParamString, QString("-changed"));
        QCOMPARE(settings->AvailableProgrammers().GetProgrammerInfo(0).ParamString, QString("-p"));
    }

    void updateWithNoneSelectedAddsInsteadOfOverwriting()
    {
        OptionsDialog &d = make([this](Settings &s) { s.AvailableProgrammers().Add(custom("One", tool())); });
        d.show();
        clickRow(d.lbAvailableProgrammers, 1);
        clickRow(d.lbAvailableProgrammers, 0);  // "<none>"; the fields stay enabled
        d.edProgName->setText("Typed");
        d.edProgFile->setText(tool());
        QVERIFY(!d.AddCustom);
        QTest::mouseClick(d.btnUpdateProg, Qt::LeftButton);
        QCOMPARE(items(d.lbAvailableProgrammers), (QStringList{"<none>", "One", "Typed"}));
        QCOMPARE(names(settings->AvailableProgrammers()), (QStringList{"One", "Typed"}));
    }

    // The entry removed was highlighted to be removed, not chosen: the programmer chosen stays
    // chosen and highlighted, on its new place, until it is removed itself; then none is.
    void removeKeepsTheChosenProgrammerAndRefillsNothing()
    {
        OptionsDialog &d = make([this](Settings &s) {
            for (const char *n : {"A", "B", "C"})
                s.AvailableProgrammers().Add(custom(n, tool()));
            AppPreferences prefs = s.Preferences();
            prefs.DefaultProgrammer = 2;  // B
            s.SetPreferences(prefs);
        });
        d.show();
        QSignalSpy refill(&d, &OptionsDialog::ProgrammerSelectorRefill);
        QSignalSpy removed(&d, &OptionsDialog::ProgrammerRemoved);
        // Row 3, C, is highlighted and removed, while B stays chosen at row 2.
        clickRow(d.lbAvailableProgrammers, 3);
        QTest::mouseClick(d.btnRemoveProgrammer, Qt::LeftButton);
        QCOMPARE(items(d.lbAvailableProgrammers), (QStringList{"<none>", "A", "B"}));
        QCOMPARE(d.lbAvailableProgrammers->currentRow(), 2);
        QCOMPARE(d.LocalDefProg, 2);
        QCOMPARE(d.AppPrefs.DefaultProgrammer, 2);
        QCOMPARE(d.edProgName->text(), QString("B"));
        // The selector drops the entry; which programmer it runs is not chosen here.
        QCOMPARE(removed.count(), 1);
        // ProgrammerRemoved carries the removed row, 3.
        QCOMPARE(removed.at(0).at(0).toInt(), 3);
        QCOMPARE(refill.count(), 0);

        // Removing A moves B up to row 1, and the chosen index follows it there.
        clickRow(d.lbAvailableProgrammers, 1);
        QTest::mouseClick(d.btnRemoveProgrammer, Qt::LeftButton);
        QCOMPARE(items(d.lbAvailableProgrammers), (QStringList{"<none>", "B"}));
        QCOMPARE(d.lbAvailableProgrammers->currentRow(), 1);
        QCOMPARE(d.LocalDefProg, 1);
        QCOMPARE(d.edProgName->text(), QString("B"));

        clickRow(d.lbAvailableProgrammers, 1);
        QTest::mouseClick(d.btnRemoveProgrammer, Qt::LeftButton);
        QCOMPARE(items(d.lbAvailableProgrammers), QStringList{"<none>"});
        QCOMPARE(d.lbAvailableProgrammers->currentRow(), 0);
        QCOMPARE(d.LocalDefProg, 0);
        QCOMPARE(d.edProgName->text(), QString());
        QCOMPARE(names(settings->AvailableProgrammers()), QStringList{});
        // No refill through all three removals.
        QCOMPARE(refill.count(), 0);
    }

    void addPreconfiguredAsksForAMissingExecutable()
    {
        OptionsDialog &d = make();
        d.show();
        clickRow(d.lbProgrammers, 1);  // "Other", whose Windows path is not here
        QVERIFY(d.btnAddPreconfig->isEnabled());
        // The tool's file is not found, so the user is asked for it; with no answer queued the
        // question is cancelled and nothing is added.
        QTest::mouseClick(d.btnAddPreconfig, Qt::LeftButton);  // no file picked
        QCOMPARE(prompter->asked.size(), 1);
        QCOMPARE(prompter->asked[0].kind, QString("open"));
        QCOMPARE(prompter->asked[0].text, QString("Locate the Programmer file"));
        QCOMPARE(settings->AvailableProgrammers().Count(), 0);

        // Queued: the next file question is answered with the tool script.
        prompter->answerFile(tool());
        QTest::mouseClick(d.btnAddPreconfig, Qt::LeftButton);
        QCOMPARE(items(d.lbAvailableProgrammers), (QStringList{"<none>", "Other One"}));
        const ProgrammerTool added = settings->AvailableProgrammers().GetProgrammerInfo(0);
        QCOMPARE(added.FileName, tool());
        QCOMPARE(added.ParamString, QString("$hex-filename$"));
        // The added entry is pre-configured and not editable, so its fields, Browse and Update are
        // all disabled.
        QVERIFY(!added.CanEdit);
        QCOMPARE(d.lbAvailableProgrammers->currentRow(), 1);
        QVERIFY(!d.edProgName->isEnabled());  // a pre-configured tool is not edited
        QVERIFY(!d.btnBrowse->isEnabled());
        QVERIFY(!d.btnUpdateProg->isEnabled());
        // The selection in the pre-configured list is cleared after adding.
        QCOMPARE(d.lbProgrammers->currentRow(), -1);
        QVERIFY(!d.btnAddPreconfig->isEnabled());  // nothing chosen to add any more
        // An icon is shown for the chosen tool.
        QVERIFY(!d.imgIcon->pixmap().isNull());
    }

    void aWindowsToolInTheWinePrefixIsFound()
    {
        env->makeWinePrefix();
        // The file is written under drive_c of the prefix made above, with a case different from
        // the list's C:\Tools\other.exe, and it is still found.
        env->writeFile(env->winePrefix() + "/drive_c/TOOLS/Other.exe", "MZ");
        OptionsDialog &d = make();
        d.show();
        clickRow(d.lbProgrammers, 1);  // "Other": C:\Tools\other.exe
        QTest::mouseClick(d.btnAddPreconfig, Qt::LeftButton);
        QVERIFY(prompter->asked.isEmpty());  // no question for a tool that is there
        QCOMPARE(names(settings->AvailableProgrammers()), QStringList{"Other One"});
        QVERIFY(!d.imgIcon->pixmap().isNull());

        // A custom entry may name its tool in Windows form as well.
        QTest::mouseClick(d.btnNewProg, Qt::LeftButton);
        d.edProgName->setText("Typed");
        // A custom entry's file in Windows form, in lower case, enables Update as well.
        d.edProgFile->setText(R"(c:\tools\other.exe)");
        QVERIFY(d.btnUpdateProg->isEnabled());
    }

    void addPreconfiguredTakesAnInstalledToolAtOnce()
    {
        // A list file with one section, whose file name is the existing tool script.
        const QString ini = "[Bench]\r\nDisplay=Bench\r\nFilename=" + tool() + "\r\nParams=-x\r\n";
        env->writeFile("inst/programmer.ini", ini.toUtf8());
        // The compiler folder is inst/QMX and the list file sits in inst beside it, so the list is
        // looked up in the compiler folder's parent.
        OptionsDialog &d = make({}, env->root() + "/inst/QMX");
        QCOMPARE(items(d.lbProgrammers), QStringList{"Bench"});
        clickRow(d.lbProgrammers, 0);
        // The file exists, so no question is asked.
        QTest::mouseClick(d.btnAddPreconfig, Qt::LeftButton);
        QVERIFY(prompter->asked.isEmpty());
        QCOMPARE(names(settings->AvailableProgrammers()), QStringList{"Bench"});
    }

    void programmerLookupAndTheDefaultProgrammer()
    {
        OptionsDialog &d = make([this](Settings &s) {
            s.AvailableProgrammers().Add(custom("A", tool()));
            s.AvailableProgrammers().Add(custom("B", "/bin/false"));
        });
        // GetProgrammerInfo counts from 1 over the stored tools: 2 is B.
        QCOMPARE(d.GetProgrammerInfo(2).DisplayName, QString("B"));
        QCOMPARE(d.GetProgrammerInfo(2).FileName, QString("/bin/false"));
        // One past the last tool gives a tool named EOF with no file.
        QCOMPARE(d.GetProgrammerInfo(3).DisplayName, QString("EOF"));
        QCOMPARE(d.GetProgrammerInfo(3).FileName, QString());
        // 0 gives an empty tool.
        QCOMPARE(d.GetProgrammerInfo(0), ProgrammerTool());

        QSignalSpy refill(&d, &OptionsDialog::ProgrammerSelectorRefill);
        // SetActiveProgrammer selects the row and sets LocalDefProg only; the settings change at
        // OK, which also emits one refill carrying the index.
        d.SetActiveProgrammer(2);
        QCOMPARE(d.lbAvailableProgrammers->currentRow(), 2);
        QCOMPARE(d.LocalDefProg, 2);
        QCOMPARE(settings->Preferences().DefaultProgrammer, 0);
        d.btnOKClick();
        QCOMPARE(settings->Preferences().DefaultProgrammer, 2);
        QCOMPARE(refill.count(), 1);
        QCOMPARE(refill.at(0).at(0).toInt(), 2);
    }

    void browseFillsTheExecutableAndAnEmptyName()
    {
        OptionsDialog &d = make();
        d.show();
        QTest::mouseClick(d.btnNewProg, Qt::LeftButton);
        d.edProgParams->setText("old");
        prompter->answerFile(tool());
        // Browse puts the picked file into the file box and, as the name was empty, into the name
        // as well, and it clears the parameters.
        QTest::mouseClick(d.btnBrowse, Qt::LeftButton);
        QCOMPARE(d.edProgFile->text(), tool());
        QCOMPARE(d.edProgName->text(), tool());
        QCOMPARE(d.edProgParams->text(), QString());
        QVERIFY(d.btnUpdateProg->isEnabled());
        QVERIFY(prompter->asked[0].text == "Locate the Programmer file");
        // Handed on as written: the dialog layer alone turns it into a file dialog filter.
        QCOMPARE(prompter->asked[0].filter, QString("Execuatable Files (*.exe)|*.exe"));
        // qtFileFilter turns the "text|pattern" form into a filter for the file dialog.
        QVERIFY(!qtFileFilter(prompter->asked[0].filter).isEmpty());
    }

    // ---- Headers -------------------------------------------------------------------------------------

    void headersFollowTicksApplyAndTemplates()
    {
        OptionsDialog &d = make([](Settings &s) {
            HeaderPreferences h = s.HeaderPrefs();
            h.CheckedFiles = 0b10;  // Author
            h.CheckedRoutines = 0b1;
            h.Author = "Stored Author";
            s.SetHeaderPrefs(h);
            EditorPreferences m = s.MemoPrefs();
            m.RightMarginPos = 40;
            s.SetMemoPrefs(m);
        });
        QCOMPARE(d.FileHeaderLines(), MakeFileHeaderLines(0b10, "Stored Author", "", 40));
        QCOMPARE(d.RoutineHeaderLines(), MakeRoutineHeaderLines(1, 40));

        // A tick rebuilds at once, with the author last applied, not the one being typed.
        d.edAuthor->setText("Typed Author");
        // Item 0 is Name, so ticking it sets bit 0 and the mask becomes 0b11.
        d.clbFileHdr->item(0)->setCheckState(Qt::Checked);
        QCOMPARE(d.FileHeaderLines(), MakeFileHeaderLines(0b11, "Stored Author", "", 40));
        // Unticking the only routine item leaves no routine header at all.
        d.clbRoutineHdr->item(0)->setCheckState(Qt::Unchecked);
        QVERIFY(d.RoutineHeaderLines().isEmpty());

        // Apply stores the masks and puts the typed author into the text.
        d.btnApplyClick();
        QCOMPARE(d.HdrPrefs.CheckedFiles, 0b11);
        QCOMPARE(d.HdrPrefs.CheckedRoutines, 0);
        QCOMPARE(d.FileHeaderLines(), MakeFileHeaderLines(0b11, "Typed Author", "", 40));

        // A custom header file replaces the text; a missing one leaves it as it was.
        const QString hdr = env->writeFile("hdr.txt", "' my header\r\n' second\r\n");
        // With the template box ticked and a file given, Apply replaces the built lines by the
        // lines of the file.
        d.chkUseFileHeaderTemplate->setChecked(true);
        d.edFileHeaderTemplate->setText(hdr);
        d.btnApplyClick();
        QCOMPARE(d.FileHeaderLines(), (QStringList{"' my header", "' second"}));
        // A missing template leaves the last lines in place, but OK still stores the path and the
        // tick.
        d.edFileHeaderTemplate->setText(env->root() + "/gone.txt");
        d.btnOKClick();
        QCOMPARE(d.FileHeaderLines(), (QStringList{"' my header", "' second"}));
        QCOMPARE(settings->HeaderPrefs().FileTemplate, env->root() + "/gone.txt");
        QVERIFY(settings->HeaderPrefs().UseFileTemplate);
        QCOMPARE(settings->HeaderPrefs().Author, QString("Typed Author"));
    }

    void templateButtonsPutThePickedFileIntoTheField()
    {
        OptionsDialog &d = make();
        // One answer is queued: the second question gets none and counts as cancelled, so the
        // routine field keeps its stored value.
        prompter->answerFile("/t/file.TXT");
        QTest::mouseClick(d.btnFileHdrTemplate, Qt::LeftButton);
        // The picked path is copied as given, with its case kept.
        QCOMPARE(d.edFileHeaderTemplate->text(), QString("/t/file.TXT"));
        QTest::mouseClick(d.btnRoutineHdrTemplate, Qt::LeftButton);  // cancelled
        QCOMPARE(d.edRoutineHeaderTemplate->text(), settings->HeaderPrefs().RoutineTemplate);
        QCOMPARE(prompter->asked[0].filter, QString("Text files (*.txt)|*.TXT"));
        QCOMPARE(prompter->asked[1].filter, QString("Text files (*.txt)|*.txt"));
    }
};

QTEST_MAIN(tst_OptionsDialog)
#include "tst_OptionsDialog.moc"

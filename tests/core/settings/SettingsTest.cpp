/*
 * Tests for Settings: how preferences are read and written through a RegistryStore file, and the
 * encoding helpers beside it. Each fixture test gets a fresh TestEnvironment with a Wine prefix
 * and its C: drive link. A test can plant an older IDE's registry with installOlderIde or write
 * values into the store file with storeValues. It then builds Settings over the RegistryStore
 * singleton with load and checks the loaded values, the prompter's messages or the file Save
 * leaves. load resets the singleton first, so every Settings built reads the file as it is at that
 * moment; the plain TESTs at the end need no fixture.
 */
#include "ColorRef.h"
#include "IniFile.h"
#include "settings/Settings.h"
#include "RegistryStore.h"
#include "ScriptedPrompter.h"
#include "TestEnvironment.h"
#include "WinPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// Root of the settings tree. Tests write under it to stand for an earlier run, and read it back to
// check what Save wrote.
const QString Own = "\\Software\\WexTools\\TavrinNewIde";
// The whole text of the one message a first start without the older IDE shows; it is compared to
// prompter.messages() as written.
const QString NotInstalled = "Tavrin Studio requires QMX to be iinstalled";
// 1920 by 1080 at 96 dpi. At this density a first start fills the whole screen, as the first case
// of FirstStartGeometryFollowsTheScreen shows.
const ScreenMetrics Screen{1920, 1080, 96};

// Holds one environment and one prompter per test; storeFile is where Save writes and where load
// reads.
class SettingsTest : public ::testing::Test {
protected:
    TestEnvironment env;
    ScriptedPrompter prompter;
    // Uses env, so it must stay declared after env: members are initialised in declaration order.
    QString storeFile = env.configHome() + "/TavrinStudio/user.reg";

    void SetUp() override
    {
        // Without this a store from the previous test, holding another environment's file, could
        // be reused.
        RegistryStore::resetInstance();
        // The Wine prefix's C: drive, as a Windows installation of the compiler leaves it.
        QDir().mkpath(env.winePrefix() + "/drive_c");
        // Wine keeps drive letters as links in dosdevices; the relative link makes C: paths land
        // under drive_c, which the suffix check in the first test relies on.
        QDir().mkpath(env.winePrefix() + "/dosdevices");
        QFile::link("../drive_c", env.winePrefix() + "/dosdevices/c:");
    }
    // Resetting here as well means no singleton outlives this test's temporary files.
    void TearDown() override { RegistryStore::resetInstance(); }

    // An empty argument means the fixture file, so an empty registry cannot be planted this way;
    // tests that want no older IDE simply do not call this.
    void installOlderIde(const QByteArray &userReg = QByteArray())
    {
        env.writeFile(env.winePrefix() + "/user.reg",
                      userReg.isEmpty() ? env.readFile(TestEnvironment::fixtures() + "/settings/wine-user.reg")
                                        : userReg);
    }
    // Values put straight into the store file, as an earlier run would have left them.
    void storeValues(const std::function<void(RegistryStore &)> &write)
    {
        // A store of its own on the same file, separate from the singleton that load creates
        // afterwards.
        RegistryStore store(storeFile);
        write(store);
        // The values must be on disk before load resets the singleton and rereads the file. A
        // failed ASSERT here returns only from this helper, not from the test.
        ASSERT_TRUE(store.flush());
    }
    std::unique_ptr<Settings> load(const ScreenMetrics &screen = Screen)
    {
        // Resetting before each construction lets a later load see what an earlier Save,
        // storeValues or another store wrote.
        RegistryStore::resetInstance();
        return std::make_unique<Settings>(RegistryStore::instance(), screen);
    }
    bool saveDefaults(Settings &s, const QStringList *files = nullptr, const QString &active = QString())
    {
        // Save's arguments, as SaveThenLoadGivesBackEveryValue maps them: top, left, height,
        // width, the left, right and bottom docks, large icons, window state, the reopen list and
        // the active file. Here they are the placeholders 1 to 7, small icons and a normal window.
        return s.Save(1, 2, 3, 4, 5, 6, 7, false, wsNormal, files, active);
    }
    // The user's folder from WinPaths; tests add "User/" or "Includes/" to it.
    static QString home() { return WinPaths::userQMXFolder(); }
};

// The order is text colour, background colour, style, as every expected highlight below is
// written.
FontDetail detail(TColorRef color, TColorRef back, TFontStyles style) { return FontDetail{color, back, style}; }

// With the fixture registry and a programmer list beside the older compiler folder, a first start
// takes every folder from it and asks nothing.
TEST_F(SettingsTest, FirstStartTakesTheOlderIdeFolders)
{
    installOlderIde();
    // The list sits in the parent of the compiler folder, the same place the next test finds it
    // for a plain path.
    env.writeFile(env.winePrefix() + "/drive_c/Program Files (x86)/TavrinIDE/programmer.ini",
                  "[PICkit 2]\r\nDisplay=PICkit 2 Programmer\r\n");
    auto s = load();

    // The messages are joined so a failure shows what was asked.
    EXPECT_TRUE(prompter.asked.isEmpty()) << prompter.messages().join("|").toStdString();
    const AppPreferences &p = s->Preferences();
    EXPECT_EQ(p.CompilerPath, WinPaths::toNative("C:\\Program Files (x86)\\TavrinIDE\\QMX"));
    // The same path checked both ways: as WinPaths converts it, and as a path inside the prefix's
    // drive_c.
    EXPECT_TRUE(p.CompilerPath.endsWith("/drive_c/Program Files (x86)/TavrinIDE/QMX"));
    EXPECT_EQ(p.UserLibPath, WinPaths::toNative("C:\\users\\tester\\QMX\\Libraries\\"));
    const QString sources = WinPaths::toNative("C:\\users\\tester\\QMX\\My Sources\\");
    EXPECT_EQ(p.DefSourcePath, sources);
    EXPECT_EQ(p.OutputPath, sources);
    // Two entries: the source folder first, then the user's Includes folder.
    EXPECT_EQ(s->SearchPathList(), QStringList({sources, home() + "Includes/"}));
    EXPECT_TRUE(s->ProgrammersList().exists());
    EXPECT_EQ(s->ProgrammersList().ReadSections(), QStringList{"PICkit 2"});

    EXPECT_TRUE(p.OpenLastFilesOnRestart);
    EXPECT_TRUE(p.SaveMetaData);
    EXPECT_TRUE(p.ShowWelcomePage);
    EXPECT_FALSE(p.UseQMXIDEHighlighterSettings);
    EXPECT_FALSE(p.ShowFullFileNamePathinAppTitle);
    EXPECT_EQ(p.DefaultProgrammer, -1);
    // At 96 dpi the window takes the whole 1920 by 1080 screen from its corner.
    EXPECT_EQ(std::tie(p.Left, p.Top, p.Width, p.Height), std::make_tuple(0, 0, 1920, 1080));

    const EditorPreferences &m = s->MemoPrefs();
    EXPECT_EQ(m.FontName, "Courier New");
    EXPECT_EQ(m.FontSize, 8);
    EXPECT_EQ(m.TabWidth, 4);
    EXPECT_EQ(m.RightMarginPos, 80);
    EXPECT_TRUE(m.ShowLineNumbers && m.ShowRightMargin && m.ShowLeftHandGutter && m.ShowParameterHints
                && m.SmartTabs && m.UseBlockComment && m.BlockCommentLineByLine && m.ShowCodeFolding
                && m.HighlightParenthesis && m.ShowModifications);
    // Colours are stored blue, green, red from the high byte down; 0xF0FBFF shows as red FF, green
    // FB, blue F0, as the encoding test at the end checks.
    EXPECT_EQ(m.PageColour, 0xF0FBFF);
    EXPECT_EQ(m.ActiveLine, 0xC0DCC0);
    EXPECT_EQ(m.HighLights, 0xF0CAA6);
    EXPECT_EQ(m.Autoformat, fmDatabase);
    EXPECT_EQ(s->LibExplrPrefs(), (LibraryExplorerPreferences{true, true, 3}));
    EXPECT_EQ(s->HeaderPrefs().Author, "<Author>");
    EXPECT_EQ(s->HeaderPrefs().Copyright, "<Copyright>");
    EXPECT_FALSE(s->HeaderPrefs().UseFileTemplate || s->HeaderPrefs().UseRoutineTemplate);
    EXPECT_EQ(s->FuseConfigPrefs(), (FuseConfigPreferences{0, true, false, false, 5, true, true, true}));
    EXPECT_EQ(s->AsciiTablePrefs(), AsciiTablePreferences{});

    // No colours stored anywhere: the defaults come without a question.
    const HighlightStyle &h = s->Highlights();
    EXPECT_EQ(h.FontName, "Courier New");
    EXPECT_EQ(h.FontSize, 10);
    EXPECT_EQ(h.Comment, detail(0x800000, clNone, fsItalic));
    EXPECT_EQ(h.KeywordTavrin, detail(0x000000, clNone, fsBold));
    EXPECT_EQ(h.Parenthesis, detail(0xFFFF00, clNone, {}));
    EXPECT_EQ(h.fString, detail(0x008000, clNone, {}));

    // Loading wrote nothing.
    EXPECT_FALSE(QFile::exists(storeFile));
}

// With no older IDE there is exactly one message. The compiler path stays empty, and the source
// and output folders become the user's User folder.
TEST_F(SettingsTest, FirstStartWithoutTheOlderIdeStillSetsUsableDefaults)
{
    auto s = load();
    EXPECT_EQ(prompter.messages(), QStringList{NotInstalled});
    const AppPreferences &p = s->Preferences();
    EXPECT_EQ(p.CompilerPath, "");
    EXPECT_EQ(p.DefSourcePath, home() + "User/");
    EXPECT_EQ(p.OutputPath, home() + "User/");
    EXPECT_EQ(s->SearchPathList(), QStringList({home() + "User/", home() + "Includes/"}));
    // The folders the dialogs and the project wizard start in are made when missing.
    EXPECT_TRUE(QFileInfo(home() + "User/").isDir());
    EXPECT_TRUE(QFileInfo(home() + "Includes/").isDir());
    EXPECT_TRUE(p.OpenLastFilesOnRestart);
    EXPECT_EQ(p.DefaultProgrammer, -1);
    EXPECT_EQ(s->MemoPrefs().TabWidth, 4);
    EXPECT_EQ(s->MemoPrefs().FontName, "Courier New");
    EXPECT_EQ(s->MemoPrefs().FontSize, 8);
    EXPECT_EQ(s->LibExplrPrefs().CheckedPaths, 3);
    EXPECT_EQ(s->Highlights().Declare, detail(0x000080, clNone, fsBold));
    // With no compiler folder the programmer list is a bare file name.
    EXPECT_EQ(s->ProgrammersList().FileName(), "programmer.ini");
}

// An older registry holding only a compiler path and no options gives empty source and output
// folders. The empty first search path then survives Save and the next load.
TEST_F(SettingsTest, FirstStartWithoutOlderOptionsKeepsAnEmptyFirstSearchPath)
{
    // A minimal registry file with one key and its Path value.
    installOlderIde("WINE REGISTRY Version 2\n\n[Software\\\\VostrelleUK\\\\TavrinIDE\\\\Compiler] 1\n"
                    "\"Path\"=\"/opt/T/QMX\"\n");
    auto s = load();
    EXPECT_EQ(s->Preferences().DefSourcePath, "");
    EXPECT_EQ(s->Preferences().OutputPath, "");
    EXPECT_EQ(s->Preferences().CompilerPath, "/opt/T/QMX");
    // The list is looked for in the parent of the compiler folder: /opt/T/QMX gives
    // /opt/T/programmer.ini.
    EXPECT_EQ(s->ProgrammersList().FileName(), "/opt/T/programmer.ini");
    const QStringList expected{"", home() + "Includes/"};
    EXPECT_EQ(s->SearchPathList(), expected);
    ASSERT_TRUE(saveDefaults(*s));
    s.reset();

    RegistryStore check(storeFile);
    // An empty first path is written as nothing before the separator, the same form
    // DecodeSearchPaths reads back.
    EXPECT_EQ(check.readString(Own + "\\Options", "SearchPaths"), "|" + home() + "Includes/");
    EXPECT_EQ(load()->SearchPathList(), expected);
}

TEST_F(SettingsTest, FirstStartGeometryFollowsTheScreen)
{
    // The expected numbers keep these relations. At 96 dpi the window is the whole screen, with
    // side docks of a fifth of its width (1920/5 = 384) and a bottom dock of a sixth of its height
    // (1080/6 = 180). At 120 dpi the width is two thirds of the screen's (1280, 512) and the
    // window is centred: (1920-1280)/2 = 320, (1080-911)/2 = 84.5 giving 84. The docks drop
    // fractions: 512/5 = 102.4 gives 102, 911/6 = 151.8 gives 151.
    const struct {
        ScreenMetrics screen;
        int left, top, width, height, dockLeft, dockRight, dockBottom;
    } cases[] = {
        {{1920, 1080, 96}, 0, 0, 1920, 1080, 384, 384, 180},
        {{1920, 1080, 120}, 320, 84, 1280, 911, 256, 256, 151},
        {{768, 432, 120}, 128, 34, 512, 364, 102, 102, 60},  // 364.5 rounds to even
    };
    installOlderIde();
    for (const auto &c : cases) {
        // Two cases share 120 dpi, so the trace alone does not tell them apart; the screen size
        // does.
        SCOPED_TRACE(c.screen.DotsPerInch);
        const AppPreferences p = load(c.screen)->Preferences();
        EXPECT_EQ(std::tie(p.Left, p.Top, p.Width, p.Height), std::tie(c.left, c.top, c.width, c.height));
        EXPECT_EQ(std::tie(p.LeftHandDock, p.RightHandDock, p.BottomDock),
                  std::tie(c.dockLeft, c.dockRight, c.dockBottom));
    }
}

TEST_F(SettingsTest, SaveThenLoadGivesBackEveryValue)
{
    installOlderIde();
    auto s = load();

    AppPreferences p = s->Preferences();
    p.UseQMXIDEHighlighterSettings = false;
    p.OpenLastFilesOnRestart = true;
    p.ShowFullFileNamePathinAppTitle = true;
    p.SaveMetaData = false;
    p.ShowWelcomePage = false;
    p.DefSourcePath = "/src/my sources/";
    p.CompilerPath = "/opt/TavrinIDE/QMX";
    p.OutputPath = "/out/";
    p.DefaultProgrammer = 2;
    s->SetPreferences(p);

    EditorPreferences m;
    m.FontName = "DejaVu Sans Mono";
    m.FontSize = 13;
    m.ShowLeftHandGutter = false;
    m.ShowLineNumbers = true;
    m.ShowRightMargin = false;
    m.RightMarginPos = 100;
    m.TabWidth = 3;
    m.SmartTabs = false;
    m.UseBlockComment = true;
    m.BlockCommentLineByLine = false;
    m.ShowCodeFolding = true;
    m.ShowModifications = false;
    m.ShowParameterHints = true;
    m.HighlightParenthesis = false;
    m.PageColour = 0x123456;
    m.ActiveLine = clNone;
    // 0xFF000005 read as a signed 32-bit number: 4278190085 - 4294967296 = -16777211. It is the
    // first system-colour case of the encoding test, which shows it must come back unchanged.
    m.HighLights = -16777211;  // a system colour
    m.Autoformat = fmLower;
    s->SetMemoPrefs(m);
    s->SetLibExplrPrefs({false, true, -1});
    s->SetHeaderPrefs({"Ann \"A\" Author", true, "(c) 2026", "/t/file.txt", true, "/t/routine.txt", false, 0x55, 7});
    HighlightStyle h = s->Highlights();
    h.Comment = detail(0x010203, 0x040506, fsBold | fsUnderline);
    h.Number = detail(0x0A0B0C, clNone, fsItalic);
    s->SetHighlights(h);
    // SearchPathList returns the stored list itself, so assigning to it changes what Save writes.
    s->SearchPathList() = QStringList{"/a b/", "/plain", "\"quoted\"", "\"lead", ""};
    s->AvailableProgrammers().Add({"Tool A", "/bin/a", "", "-p $hex-filename$", false, true});
    s->AvailableProgrammers().Add({"Tool B", "C:\\Tools\\b.exe", "", "", false, false});
    s->FuseConfigPrefs() = {3, false, true, true, 9, false, false, false};
    s->AsciiTablePrefs() = {11, 12, 13, 14};
    s->SetCodeExplrSorted(true);
    const QStringList files{"/p/a.bas", "/p/b.inc", "/p/c.xvproj"};
    // The docks are 256 and 255 so a left/right mix-up would show. Large icons and wsMaximized
    // come back as LargeIcons and Maximized.
    ASSERT_TRUE(s->Save(84, 320, 911, 1280, 256, 255, 151, true, wsMaximized, &files, "/p/b.inc"));
    const HighlightStyle savedColours = s->Highlights();
    s.reset();

    auto r = load();
    AppPreferences expected = p;
    expected.LastActiveFile = "/p/b.inc";
    expected.LargeIcons = true;
    // Save takes top before left and height before width, hence this order.
    std::tie(expected.Top, expected.Left, expected.Height, expected.Width) = std::make_tuple(84, 320, 911, 1280);
    std::tie(expected.LeftHandDock, expected.RightHandDock, expected.BottomDock) = std::make_tuple(256, 255, 151);
    expected.Maximized = true;
    EXPECT_EQ(r->Preferences(), expected);
    EXPECT_EQ(r->MemoPrefs(), m);
    EXPECT_EQ(r->LibExplrPrefs(), (LibraryExplorerPreferences{false, true, -1}));
    EXPECT_EQ(r->HeaderPrefs(), (HeaderPreferences{"Ann \"A\" Author", true, "(c) 2026", "/t/file.txt", true,
                                              "/t/routine.txt", false, 0x55, 7}));
    HighlightStyle colours = r->Highlights();
    // The record's own font is not stored.
    EXPECT_EQ(colours.FontName, "");
    EXPECT_EQ(colours.FontSize, 0);
    colours.FontName = savedColours.FontName;
    colours.FontSize = savedColours.FontSize;
    EXPECT_EQ(colours, savedColours);
    // A name wholly in quotes loses them when read; one that only starts with a quote stays whole,
    // as in the decoding table at the end.
    EXPECT_EQ(r->SearchPathList(), QStringList({"/a b/", "/plain", "quoted", "\"lead", ""}));
    ASSERT_EQ(r->AvailableProgrammers().Count(), 2);
    EXPECT_EQ(r->AvailableProgrammers().GetProgrammerInfo(0), (ProgrammerTool{"Tool A", "/bin/a", "", "-p $hex-filename$", false, true}));
    // A Windows-style path comes back converted through WinPaths, not as it was stored.
    EXPECT_EQ(r->AvailableProgrammers().GetProgrammerInfo(1).FileName, WinPaths::toNative("C:\\Tools\\b.exe"));
    // The last programmer added is the selected one, as the ProgrammerTools test shows for Add.
    EXPECT_EQ(r->AvailableProgrammers().ItemIndex(), 1);
    EXPECT_EQ(r->FuseConfigPrefs(), (FuseConfigPreferences{3, false, true, true, 9, false, false, false}));
    EXPECT_EQ(r->AsciiTablePrefs(), (AsciiTablePreferences{11, 12, 13, 14}));
    EXPECT_TRUE(r->CodeExplrSorted());
    // Reopen entries come one per call in saved order, then an empty string once the list is
    // spent.
    EXPECT_EQ(r->GetNextFileItem(), "/p/a.bas");
    EXPECT_EQ(r->GetNextFileItem(), "/p/b.inc");
    EXPECT_EQ(r->GetNextFileItem(), "/p/c.xvproj");
    EXPECT_EQ(r->GetNextFileItem(), "");
}

// Save writes subkeys and values in a fixed order, so the file compares line for line with the
// golden file in the next test.
TEST_F(SettingsTest, SaveWritesKeysAndValuesInTheirOrder)
{
    installOlderIde();
    auto s = load();
    ASSERT_TRUE(saveDefaults(*s));
    RegistryStore check(storeFile);
    EXPECT_EQ(check.subKeyNames(Own), QStringList({"MainWindow", "Options", "FileItems", "Programmers", "Compiler",
                                                    "FuseConfigurator", "AsciiTable"}));
    EXPECT_EQ(check.subKeyNames(Own + "\\Options"), QStringList({"Header", "Highlighter"}));
    EXPECT_EQ(check.valueNames(Own + "\\Options\\Header"),
              QStringList({"Author", "Copyright", "FileTemplate", "RoutineTemplate", "CheckedFiles",
                           "CheckedRoutines", "UseHeaderTemplate", "UseRoutineTemplate", "AddFileHeader"}));
    EXPECT_EQ(check.valueNames(Own + "\\FuseConfigurator"),
              QStringList({"AddTabPrefix", "ASMCodingOn", "DefToCompiler", "HideTipPopup", "HintPopupDelay",
                           "HintPrevValue", "PasteToDest", "RegFormatOn"}));
    const QStringList options = check.valueNames(Own + "\\Options");
    EXPECT_EQ(options.first(), "UseQMXSettings");
    EXPECT_EQ(options.last(), "AutoFormat");
    // Options holds 28 values from UseQMXSettings to AutoFormat; only the ends and the count are
    // pinned here.
    EXPECT_EQ(options.size(), 28);
    EXPECT_EQ(check.valueNames(Own + "\\Options\\Highlighter").mid(0, 5),
              QStringList({"FontName", "FontSize", "CommentColor", "CommentBackColor", "CommentStyle"}));
    // Styles are stored as letters, the default comment style being italic only.
    EXPECT_EQ(check.readString(Own + "\\Options\\Highlighter", "CommentStyle"), "I");
    EXPECT_EQ(check.readInteger(Own + "\\Options\\Highlighter", "CommentBackColor"), clNone);
    // saveDefaults passes wsNormal, so 0 is stored.
    EXPECT_EQ(check.readInteger(Own + "\\MainWindow", "Maximized"), 0);
}

// The whole file a first start followed by Save writes: every registry name, type, default and
// order at a glance. On a mismatch the actual file is written beside the build for comparison.
TEST_F(SettingsTest, FirstSaveWritesTheExpectedFile)
{
    installOlderIde();
    auto s = load();
    ASSERT_TRUE(s->Save(84, 320, 911, 1280, 256, 256, 151, false, wsMaximized, nullptr, ""));
    QByteArray actual = env.readFile(storeFile);
    // The canonical spelling of the root is masked first and then the spelling as given, so the
    // golden file does not depend on the temporary folder or a link leading to it.
    actual.replace(QDir(env.root()).canonicalPath().toUtf8(), "@ROOT@");
    actual.replace(env.root().toUtf8(), "@ROOT@");
    const QString golden = TestEnvironment::fixtures() + "/settings/first-save.reg";
    const QByteArray expected = env.readFile(golden);
    if (actual != expected) {
        // Written into the working directory, beside the build, for comparison with the golden
        // file.
        QFile out(QFileInfo("first-save.reg.new").absoluteFilePath());
        if (out.open(QIODevice::WriteOnly))
            out.write(actual);
        ADD_FAILURE() << "differs from " << golden.toStdString() << "; see " << out.fileName().toStdString();
    }
}

// Key and value names match in any letter case, with or without the leading backslash. A stored 2
// counts as true for Maximized.
TEST_F(SettingsTest, NamesAreFoundInAnyLetterCase)
{
    storeValues([](RegistryStore &r) {
        r.writeInteger("\\SOFTWARE\\wextools\\TAVRINNEWIDE\\options", "tabwidth", 6);
        r.writeString("software\\WexTools\\TavrinNewIde\\fileitems", "f0", "/p/a.bas");
        r.writeString("software\\WexTools\\TavrinNewIde\\FILEITEMS", "LASTFILE", "/p/a.bas");
        r.writeInteger("software\\WexTools\\TavrinNewIde\\mainwindow", "MAXIMIZED", 2);
    });
    auto s = load();
    EXPECT_EQ(s->MemoPrefs().TabWidth, 6);
    EXPECT_EQ(s->Preferences().LastActiveFile, "/p/a.bas");
    EXPECT_TRUE(s->Preferences().Maximized);
    // Only F0 was written, so one file comes back and then the empty end.
    EXPECT_EQ(s->GetNextFileItem(), "/p/a.bas");
    EXPECT_EQ(s->GetNextFileItem(), "");
}

// Once the settings tree exists a missing value takes its fallback, not its first-start value.
// Out-of-range numbers (tab width 0, margin -5, format 7, font size -3) are replaced too.
TEST_F(SettingsTest, OwnTreeWithoutValuesUsesTheFallbacks)
{
    storeValues([](RegistryStore &r) {
        r.createKey(Own + "\\Options");
        r.writeString(Own + "\\Options", "OutputPath", "/x");
        r.writeInteger(Own + "\\Options", "TabWidth", 0);
        r.writeInteger(Own + "\\Options", "RightGutterWidth", -5);
        r.writeInteger(Own + "\\Options", "AutoFormat", 7);
        r.writeString(Own + "\\Options\\Highlighter", "FontName", "Mono");
        r.writeInteger(Own + "\\Options\\Highlighter", "FontSize", -3);
    });
    auto s = load();
    EXPECT_TRUE(prompter.asked.isEmpty());
    const AppPreferences &p = s->Preferences();
    // Half the screen, centred: 960 = 1920/2, 480 = (1920-960)/2; 540 and 270 the same way from
    // 1080.
    EXPECT_EQ(std::tie(p.Left, p.Top, p.Width, p.Height), std::make_tuple(480, 270, 960, 540));
    EXPECT_EQ(std::tie(p.LeftHandDock, p.RightHandDock, p.BottomDock), std::make_tuple(0, 0, 0));
    EXPECT_EQ(p.CompilerPath, WinPaths::toNative("C:\\Program Files (x86)\\TavrinIDE\\QMX"));
    EXPECT_EQ(p.OutputPath, home() + "User/");
    EXPECT_EQ(s->ProgrammersList().FileName(),
              WinPaths::toNative("C:\\Program Files (x86)\\TavrinIDE\\") + "programmer.ini");
    EXPECT_EQ(s->MemoPrefs().TabWidth, 4);
    EXPECT_EQ(s->MemoPrefs().RightMarginPos, 80);
    EXPECT_EQ(s->MemoPrefs().FontName, "Mono");
    EXPECT_EQ(s->MemoPrefs().FontSize, 8);
    EXPECT_EQ(s->MemoPrefs().Autoformat, fmDatabase);
    EXPECT_FALSE(p.OpenLastFilesOnRestart);
    // 0 here, while a first start gives -1: the fallbacks of an existing tree differ from
    // first-start defaults.
    EXPECT_EQ(p.DefaultProgrammer, 0);
    EXPECT_TRUE(s->SearchPathList().isEmpty());
    EXPECT_EQ(s->FuseConfigPrefs(), (FuseConfigPreferences{1, false, false, false, 5, true, true, true}));
    // No colour stored at all: the defaults, not black on black.
    EXPECT_EQ(s->Highlights().Comment, detail(0x800000, clNone, fsItalic));
    EXPECT_EQ(s->MemoPrefs().PageColour, 0xF0FBFF);
    EXPECT_EQ(s->MemoPrefs().ActiveLine, 0xC0DCC0);
    EXPECT_EQ(s->MemoPrefs().HighLights, 0xF0CAA6);
}

// Colours stored are kept as they are, black included; those missing take their defaults.
TEST_F(SettingsTest, StoredPageColoursAreKeptAndMissingOnesDefault)
{
    storeValues([](RegistryStore &r) {
        r.writeInteger(Own + "\\Options", "PageColor", 0);
        r.writeInteger(Own + "\\Options", "HighLightsColor", 0x123456);
    });
    auto s = load();
    EXPECT_EQ(s->MemoPrefs().PageColour, 0);
    EXPECT_EQ(s->MemoPrefs().ActiveLine, 0xC0DCC0);
    EXPECT_EQ(s->MemoPrefs().HighLights, 0x123456);
}

// A value of the wrong type reads as missing and takes its fallback; values of the right type next
// to it are still used.
TEST_F(SettingsTest, StoredValuesOfTheWrongTypeCountAsAbsent)
{
    storeValues([](RegistryStore &r) {
        r.writeString(Own + "\\Options", "TabWidth", "8");
        r.writeInteger(Own + "\\Options", "SearchPaths", 1);
        r.writeInteger(Own + "\\Options", "CodeExplorerSorted", 1);
        r.writeInteger(Own + "\\Options", "AutoFormat", 2);
        r.writeString(Own + "\\FuseConfigurator", "HintPopupDelay", "9");
        r.writeInteger(Own + "\\FuseConfigurator", "PasteToDest", 2);
        r.writeInteger(Own + "\\Compiler", "Path", 3);
    });
    auto s = load();
    EXPECT_EQ(s->MemoPrefs().TabWidth, 4);
    // AutoFormat was stored as an integer, the right type, so its 2 is used.
    EXPECT_EQ(s->MemoPrefs().Autoformat, fmLower);
    EXPECT_FALSE(s->CodeExplrSorted());  // read only with the search paths
    EXPECT_EQ(s->FuseConfigPrefs().HintPopupDelay, 5);
    EXPECT_EQ(s->FuseConfigPrefs().PasteToDest, 2);
    // An integer in a path value gives an empty compiler path, not a number turned into text.
    EXPECT_EQ(s->Preferences().CompilerPath, "");
}

TEST_F(SettingsTest, FileItemsGiveTheReopenListAndTheActiveFile)
{
    const QString key = Own + "\\FileItems";
    storeValues([&](RegistryStore &r) {
        r.writeString(key, "LastFile", "/p/b.bas");
        // F10 down to F0 are written in reverse order, F5 empty, then an integer F11. Reading goes
        // by number: F0 to F10 without the empty F5, and F11 is skipped because of its type.
        for (int i = 0; i <= 10; ++i)
            r.writeString(key, "F" + QString::number(10 - i), i == 5 ? QString() : "/p/" + QString::number(10 - i));
        r.writeInteger(key, "F11", 3);
    });
    auto s = load();
    EXPECT_EQ(s->Preferences().LastActiveFile, "/p/b.bas");
    QStringList reopened;
    for (QString f = s->GetNextFileItem(); !f.isEmpty(); f = s->GetNextFileItem())
        reopened << f;
    EXPECT_EQ(reopened, QStringList({"/p/0", "/p/1", "/p/2", "/p/3", "/p/4", "/p/6", "/p/7", "/p/8", "/p/9", "/p/10"}));
    EXPECT_EQ(s->GetNextFileItem(), "");
}

// FileItems is emptied unless reopening is on and a list is given. In that case the list replaces
// whatever was stored, F7 included.
TEST_F(SettingsTest, SaveClearsFileItemsUnlessReopeningIsOnAndAListIsGiven)
{
    installOlderIde();
    const QStringList files{"/p/a.bas"};
    const struct {
        const char *what;
        bool reopen;
        const QStringList *list;
        QStringList values;
    } cases[] = {
        {"preference off", false, &files, {}},
        {"no list", true, nullptr, {}},
        {"both", true, &files, {"F0", "LastFile"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Stored again in each pass, because the previous pass's Save changed them.
        storeValues([](RegistryStore &r) {
            r.writeString(Own + "\\FileItems", "F0", "/old/1");
            r.writeString(Own + "\\FileItems", "F7", "/old/2");
            r.writeString(Own + "\\FileItems", "LastFile", "/old/1");
        });
        auto s = load();
        AppPreferences p = s->Preferences();
        p.OpenLastFilesOnRestart = c.reopen;
        s->SetPreferences(p);
        ASSERT_TRUE(saveDefaults(*s, c.list, ""));
        RegistryStore check(storeFile);
        EXPECT_EQ(check.valueNames(Own + "\\FileItems"), c.values);
        if (!c.values.isEmpty()) {
            EXPECT_EQ(check.readString(Own + "\\FileItems", "F0"), "/p/a.bas");
            // The active file passed to saveDefaults is empty, and LastFile stores it as is.
            EXPECT_EQ(check.readString(Own + "\\FileItems", "LastFile"), "");
        }
    }
}

// Entries come from the numbered subkeys that exist, not from Count. 0 and 2 are read, "x" is not
// a number, and a damaged Count does not add entries.
TEST_F(SettingsTest, ProgrammersAreReadFromTheSubkeysThatExist)
{
    const QString key = Own + "\\Programmers";
    auto entry = [&](RegistryStore &r, const QString &n) {
        r.writeString(key + "\\" + n, "DisplayName", "Tool " + n);
        r.writeString(key + "\\" + n, "FileName", "/bin/" + n);
        r.writeInteger(key + "\\" + n, "CanEdit", 1);
    };
    storeValues([&](RegistryStore &r) {
        r.writeInteger(key, "DefaultProgrammer", 2);
        r.writeInteger(key, "Count", 2147483647);  // damaged
        entry(r, "0");
        entry(r, "2");
        entry(r, "x");
    });
    auto s = load();
    EXPECT_EQ(s->Preferences().DefaultProgrammer, 2);
    ProgrammerTools &list = s->AvailableProgrammers();
    ASSERT_EQ(list.Count(), 2);
    // The stored default 2 counts from 1, so the selection index is 1, the second entry read.
    EXPECT_EQ(list.ItemIndex(), 1);
    // CanEdit stored as 1 appears as the last field.
    EXPECT_EQ(list.GetProgrammerInfo(1), (ProgrammerTool{"Tool 2", "/bin/2", "", "", false, true}));

    // A smaller Count does limit the list: with 1, only Tool 0 is read.
    storeValues([&](RegistryStore &r) { r.writeInteger(key, "Count", 1); });
    EXPECT_EQ(load()->AvailableProgrammers().DisplayNames(), "\"Tool 0\"");
}

// Save deletes every old programmer subkey, 2 and 7 included, and writes 0 to Count-1. Each entry
// gets all four values, an empty Params too.
TEST_F(SettingsTest, SaveReplacesEveryStoredProgrammer)
{
    const QString key = Own + "\\Programmers";
    storeValues([&](RegistryStore &r) {
        r.writeInteger(key, "Count", 3);
        for (const char *n : {"0", "1", "2", "7"})
            r.writeString(key + "\\" + n, "DisplayName", n);
    });
    auto s = load();
    s->AvailableProgrammers().Clear();
    s->AvailableProgrammers().Add({"A", "/a", "", "", false, true});
    s->AvailableProgrammers().Add({"B", "/b", "", "x", false, false});
    ASSERT_TRUE(saveDefaults(*s));
    RegistryStore check(storeFile);
    EXPECT_EQ(check.subKeyNames(key), QStringList({"0", "1"}));
    EXPECT_EQ(check.readInteger(key, "Count"), 2);
    EXPECT_EQ(check.valueNames(key + "\\1"), QStringList({"DisplayName", "FileName", "Params", "CanEdit"}));
    EXPECT_EQ(check.readString(key + "\\1", "Params"), "x");
}

// The list is kept as soon as a programmer is removed, so the stored default moves with it: it
// names the programmer the user chose, or "<none>" once that one is gone, also after a restart.
TEST_F(SettingsTest, RemovingAProgrammerKeepsTheStoredDefaultOnItsProgrammer)
{
    // DefaultProgrammer counts from 1; 0 means none was kept, a negative value that nothing was
    // chosen, and a value above the count points past the list.
    const auto chosen = [](Settings &s) {
        const int index = s.Preferences().DefaultProgrammer;
        if (index <= 0)
            return QString(index == 0 ? "<none>" : "nothing chosen");
        return index > s.AvailableProgrammers().Count() ? QString("past the list")
                                                        : s.AvailableProgrammers().GetProgrammerInfo(index - 1).DisplayName;
    };
    const struct {
        QString chosen;      // the stored default before
        QList<int> removed;  // entries removed, in turn
        QString expected;
        QString left;
    } cases[] = {
        {"Ghost", {0}, "Ghost", "\"B\",\"Ghost\",\"C\""},
        {"Ghost", {1, 0}, "Ghost", "\"Ghost\",\"C\""},
        {"Ghost", {3}, "Ghost", "\"A\",\"B\",\"Ghost\""},
        {"Ghost", {2}, "<none>", "\"A\",\"B\",\"C\""},
        {"Ghost", {2, 0}, "<none>", "\"B\",\"C\""},
        {"Ghost", {-1, 4}, "Ghost", "\"A\",\"B\",\"Ghost\",\"C\""},  // no such entry: nothing changes
        {"<none>", {0}, "<none>", "\"B\",\"Ghost\",\"C\""},
        {"nothing chosen", {0}, "nothing chosen", "\"B\",\"Ghost\",\"C\""},
    };
    for (const auto &c : cases) {
        auto s = load();
        s->AvailableProgrammers().Clear();
        for (const char *name : {"A", "B", "Ghost", "C"})
            s->AvailableProgrammers().Add({name, "/bin/true", "", "", false, true});
        AppPreferences prefs = s->Preferences();
        // 3 is Ghost's place counted from 1, 0 stands for none and -1 for no choice.
        prefs.DefaultProgrammer = c.chosen == "Ghost" ? 3 : c.chosen == "<none>" ? 0 : -1;
        s->SetPreferences(prefs);
        for (int entry : c.removed)
            s->RemoveProgrammer(entry);
        EXPECT_EQ(chosen(*s), c.expected) << qPrintable(c.chosen) << c.removed.size();
        EXPECT_EQ(s->AvailableProgrammers().DisplayNames(), c.left);
        ASSERT_TRUE(saveDefaults(*s));
        auto restarted = load();
        EXPECT_EQ(chosen(*restarted), c.expected) << "after a restart";
    }
}

// An item's background and style are read only when its colour is stored. The comment here keeps
// its defaults although its background and style were stored.
TEST_F(SettingsTest, HighlightColourGatesItsOtherValues)
{
    const QString key = Own + "\\Options\\Highlighter";
    storeValues([&](RegistryStore &r) {
        r.writeInteger(key, "CommentBackColor", 0xFF);
        r.writeString(key, "CommentStyle", "B");
        r.writeInteger(key, "DeclareColor", 5);
        r.writeString(key, "DeclareStyle", "ui");
        r.writeInteger(key, "StringColor", 6);
    });
    auto s = load();
    EXPECT_TRUE(prompter.asked.isEmpty());
    // Without its colour an item keeps its defaults; a stored colour brings what is stored with it.
    EXPECT_EQ(s->Highlights().Comment, detail(0x800000, clNone, fsItalic));
    // The style letters "ui" in lower case give italic and underline.
    EXPECT_EQ(s->Highlights().Declare, detail(5, clNone, fsItalic | fsUnderline));
    EXPECT_EQ(s->Highlights().fString, detail(6, clNone, {}));
    // Symbol and SFR had nothing stored, so they keep their defaults.
    EXPECT_EQ(s->Highlights().Symbol, detail(0, clNone, {}));
    EXPECT_EQ(s->Highlights().SFR, detail(0x008000, clNone, {}));
}

// With UseQMXSettings set, the editor font, page colour and highlights come from the older IDE's
// registry, not from our own tree. This includes SFR, although our tree holds an SFR colour.
TEST_F(SettingsTest, OlderIdeColoursAreTakenWhenChosen)
{
    installOlderIde();
    env.writeFile(env.winePrefix() + "/drive_c/Program Files (x86)/TavrinIDE/programmer.ini", "[Legacy]\n");
    storeValues([](RegistryStore &r) {
        r.writeInteger(Own + "\\Options", "UseQMXSettings", 1);
        r.writeString(Own + "\\Compiler", "Path", "/opt/own/QMX");
        r.writeInteger(Own + "\\Options\\Highlighter", "SFRColor", 0x42);
    });
    auto s = load();
    EXPECT_TRUE(prompter.asked.isEmpty());
    const EditorPreferences &m = s->MemoPrefs();
    EXPECT_EQ(m.FontName, "Consolas");
    EXPECT_EQ(m.FontSize, 11);
    EXPECT_EQ(m.PageColour, 0xFFFFFF);
    const HighlightStyle &h = s->Highlights();
    EXPECT_EQ(h.Comment, detail(0x8000, 0xFFFFFF, fsBold | fsItalic));
    EXPECT_EQ(h.Parenthesis, detail(0xFF, 0x123456, fsUnderline));
    EXPECT_EQ(h.SFR, detail(0x008000, 0xFFFFFF, {}));
    EXPECT_EQ(h.Delimiters, detail(0, clNone, {}));
    // The older IDE's compiler folder, and the programmer list beside it.
    EXPECT_EQ(s->Preferences().CompilerPath, WinPaths::toNative("C:\\Program Files (x86)\\TavrinIDE\\QMX"));
    EXPECT_EQ(s->ProgrammersList().ReadSections(), QStringList{"Legacy"});
}

// When the older IDE has no registry, our own stored colours are used in its place; the lower-case
// "b" reads as bold.
TEST_F(SettingsTest, OlderIdeColoursChosenButMissingFallBackToOurOwn)
{
    storeValues([](RegistryStore &r) {
        r.writeInteger(Own + "\\Options", "UseQMXSettings", 1);
        r.writeInteger(Own + "\\Options\\Highlighter", "NumberColor", 0x42);
        r.writeString(Own + "\\Options\\Highlighter", "NumberStyle", "b");
    });
    auto s = load();
    EXPECT_TRUE(prompter.asked.isEmpty());
    EXPECT_EQ(s->Highlights().Number, detail(0x42, clNone, fsBold));
}

// SetDefaultHighlights asks first. No leaves the colours as they are, Yes brings back the
// defaults.
TEST_F(SettingsTest, ResettingColoursAsksFirst)
{
    installOlderIde();
    auto s = load();
    HighlightStyle h = s->Highlights();
    h.Comment = detail(1, 2, fsBold);
    s->SetHighlights(h);

    prompter.answer(mbNo);
    s->SetDefaultHighlights();
    EXPECT_EQ(s->Highlights().Comment, detail(1, 2, fsBold));
    ASSERT_EQ(prompter.asked.size(), 1);
    EXPECT_EQ(prompter.asked[0].text, "This action will delete all your colour and style preferences\n\r"
                                      "and return them to their original default settings");
    // A single Yes/No question is asked.
    EXPECT_EQ(prompter.asked[0].buttons, mbYes | mbNo);

    prompter.answer(mbYes);
    s->SetDefaultHighlights();
    EXPECT_EQ(s->Highlights().Comment, detail(0x800000, clNone, fsItalic));
}

// Reading the recent list with nothing stored leaves the given list as it is, creates no key and
// leaves nothing to write.
TEST_F(SettingsTest, RecentListIsReadWithoutCreatingTheTree)
{
    installOlderIde();
    {
        auto s = load();
        QStringList mru{"kept"};
        s->GetRecentlyUsedList(mru);
        EXPECT_EQ(mru, QStringList{"kept"});
        EXPECT_FALSE(RegistryStore::instance().keyExists(Own));
        EXPECT_FALSE(RegistryStore::instance().hasPendingChanges());
    }
    storeValues([](RegistryStore &r) {
        // Written in another letter case than Own, and still found.
        const QString key = "\\software\\WexTools\\TavrinNewIDE\\Recent";
        r.writeString(key, "MRU1", "/p/first=one.bas");
        r.writeString(key, "MRU2", "");
        r.writeString(key, "MRU3", "/p/x.inc");
    });
    QStringList mru;
    load()->GetRecentlyUsedList(mru);
    // The empty MRU2 is skipped. Each entry becomes name=path, and a name that itself holds "=" is
    // kept whole.
    EXPECT_EQ(mru, QStringList({"first=one.bas=/p/first=one.bas", "x.inc=/p/x.inc"}));
}

// A store that cannot be read is renamed to user.reg.bad-*, with one message naming the file.
// Loading then goes on as a first start and leaves the Wine registry untouched.
TEST_F(SettingsTest, UnreadableStoreIsMovedAsideAndTheStartIsAFirstStart)
{
    installOlderIde();
    {
        auto s = load();
        ASSERT_TRUE(saveDefaults(*s));
    }
    const QByteArray saved = env.readFile(storeFile);
    const QByteArray wine = env.readFile(env.winePrefix() + "/user.reg");
    const QString folder = env.configHome() + "/TavrinStudio";
    // The garbage bytes are given with an explicit length of 12 because they hold a NUL byte, at
    // which a plain C string would end.
    const struct {
        const char *what;
        QByteArray bytes;
    } cases[] = {
        {"cut in half", saved.left(saved.size() / 2)},
        {"garbage", QByteArray("\x00\x01garbage\xff\xfe", 12)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the file set aside by the previous pass, so exactly one is left after this one.
        for (const QString &old : QDir(folder).entryList({"user.reg.bad-*"}, QDir::Files))
            QFile::remove(folder + "/" + old);
        env.writeFile(storeFile, c.bytes);
        prompter.asked.clear();

        auto s = load();
        ASSERT_EQ(prompter.messages().size(), 1);
        EXPECT_TRUE(prompter.messages()[0].contains("user.reg.bad-"));
        EXPECT_EQ(s->MemoPrefs().TabWidth, 4);
        EXPECT_EQ(s->Preferences().DefaultProgrammer, -1);
        EXPECT_EQ(s->Preferences().Width, 1920);
        // Only the moved file remains, because loading does not write a new store.
        const QStringList left = QDir(folder).entryList(QDir::Files | QDir::Hidden);
        ASSERT_EQ(left.size(), 1);
        EXPECT_TRUE(left[0].startsWith("user.reg.bad-"));
        EXPECT_EQ(env.readFile(folder + "/" + left[0]), c.bytes);
        EXPECT_EQ(env.readFile(env.winePrefix() + "/user.reg"), wine);
    }
}

// Between load and Save another store writes to the file. A value Save does not write survives,
// and a value both write ends up as Save wrote it.
TEST_F(SettingsTest, AnotherProcessChangeToOtherValuesSurvivesSave)
{
    installOlderIde();
    auto s = load();
    {
        RegistryStore other(storeFile);
        other.writeString("\\Software\\WexTools\\TavrinNewIDE\\Recent", "MRU1", "/p/other.bas");
        other.writeString(Own + "\\Options", "DefaultSourceFolder", "/theirs/");
        ASSERT_TRUE(other.flush());
    }
    ASSERT_TRUE(saveDefaults(*s));
    RegistryStore check(storeFile);
    EXPECT_EQ(check.readString(Own + "\\Recent", "MRU1"), "/p/other.bas");
    // The same value written by both: the later Save holds.
    EXPECT_EQ(check.readString(Own + "\\Options", "DefaultSourceFolder"), s->Preferences().DefSourcePath);
    EXPECT_EQ(check.readInteger(Own + "\\Options", "TabWidth"), 4);
}

// Two instances on one settings file: the reopen list is the one of the instance that closed
// last, never a mix of both.
TEST_F(SettingsTest, ReopenListIsTheLastSaversOnly)
{
    installOlderIde();
    // Reopening is stored as on so both instances load with it; Save would otherwise empty
    // FileItems.
    storeValues([](RegistryStore &r) { r.writeInteger(Own + "\\Options", "OpenLastFile", 1); });
    // Two separate stores, not the singleton, stand for two running programs on one file.
    RegistryStore storeA(storeFile), storeB(storeFile);
    Settings a(storeA, Screen), b(storeB, Screen);
    const QStringList filesA{"/a/1.bas", "/a/2.bas", "/a/3.bas"}, filesB{"/b/1.bas"};
    ASSERT_TRUE(saveDefaults(a, &filesA, "/a/2.bas"));
    ASSERT_TRUE(saveDefaults(b, &filesB, "/b/1.bas"));

    auto next = load();
    // b saved last, so both the active file and the whole list are b's, with none of a's three.
    EXPECT_EQ(next->Preferences().LastActiveFile, "/b/1.bas");
    EXPECT_EQ(next->GetNextFileItem(), "/b/1.bas");
    EXPECT_EQ(next->GetNextFileItem(), "");
}

TEST_F(SettingsTest, SaveThatCannotWriteSaysSo)
{
    installOlderIde();
    auto s = load();
    // rmdir removes only an empty folder; nothing is in it yet, as loading writes no store.
    QDir(env.configHome()).rmdir("TavrinStudio");
    env.writeFile(env.configHome() + "/TavrinStudio", "a file where the folder belongs");
    // A file now stands where the settings folder belongs, so Save returns false and reports it
    // once.
    EXPECT_FALSE(saveDefaults(*s));
    ASSERT_EQ(prompter.messages().size(), 1);
    EXPECT_TRUE(prompter.messages()[0].startsWith("The settings could not be saved"));
}

// An empty list has selection -1. Add selects the entry just added. Delete and setprogrammerinfo
// ignore indices outside the list, and GetProgrammerInfo gives an empty record for them.
TEST(ProgrammerInfoTest, IndicesAreCheckedAndKeptInRange)
{
    ProgrammerTools list;
    EXPECT_EQ(list.ItemIndex(), -1);
    EXPECT_EQ(list.DisplayNames(), "");
    for (const char *n : {"A", "B", "C"})
        list.Add({n, "", "", "", false, true});
    EXPECT_EQ(list.ItemIndex(), 2);
    EXPECT_EQ(list.DisplayNames(), "\"A\",\"B\",\"C\"");

    list.Delete(-1);
    list.Delete(3);
    EXPECT_EQ(list.Count(), 3);
    // Deleting the selected last entry moves the selection to the new last, 1. Deleting entry 0
    // then moves it from 1 to 0, so it stays on B.
    list.Delete(2);  // the selected, last entry
    EXPECT_EQ(list.DisplayNames(), "\"A\",\"B\"");
    EXPECT_EQ(list.ItemIndex(), 1);
    list.Delete(0);
    EXPECT_EQ(list.DisplayNames(), "\"B\"");
    EXPECT_EQ(list.ItemIndex(), 0);

    // With one entry, -5 and 1 are ignored; -1 is accepted and clears the selection.
    list.SetItemIndex(-5);
    list.SetItemIndex(1);
    EXPECT_EQ(list.ItemIndex(), 0);
    list.SetItemIndex(-1);
    EXPECT_EQ(list.ItemIndex(), -1);

    EXPECT_EQ(list.GetProgrammerInfo(7), ProgrammerTool{});
    list.setprogrammerinfo(4, {"X", "", "", "", false, false});
    list.setprogrammerinfo(0, {"Y", "", "", "", false, false});
    EXPECT_EQ(list.DisplayNames(), "\"Y\"");
    EXPECT_EQ(list.ItemIndex(), 0);
}

// colorFromRef reads the low three bytes as blue, green, red: 0x00000080 is red 0x80. A set high
// byte (0xFF, or 0x80 as the older form) makes the value a system colour taken from the palette
// given. A number with no match gives Base.
TEST(SettingsEncodingTest, ColoursAreBlueGreenRedOrSystemColours)
{
    // A palette whose every role and group has a colour of its own.
    QPalette system;
    // Active, Disabled and Inactive are 0, 1 and 2 in Qt. Red 0, 40 or 80 marks the group and
    // green the role, so each expected name shows which role and group was chosen.
    for (int g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        for (int r = 0; r < QPalette::NColorRoles; ++r)
            system.setColor(QPalette::ColorGroup(g), QPalette::ColorRole(r), QColor(g * 40, r, 200));
    const auto at = [&](QPalette::ColorRole role, QPalette::ColorGroup group = QPalette::Active) {
        return system.color(group, role);
    };
    const struct {
        quint32 stored;
        QColor shown;
    } cases[] = {
        {0x00F0FBFF, QColor(0xFF, 0xFB, 0xF0)},
        {0x00000080, QColor(0x80, 0, 0)},
        {0xFF000005, at(QPalette::Base)},  // the window background
        {0x80000005, at(QPalette::Base)},  // the same, as still older versions stored it
        {0xFF000008, at(QPalette::Text)},
        {0xFF00000D, at(QPalette::Highlight)},
        {0xFF00000F, at(QPalette::Button)},
        {0xFF000011, at(QPalette::Text, QPalette::Disabled)},
        {0xFF000018, at(QPalette::ToolTipBase)},
        {0xFF0000C8, at(QPalette::Base)},  // a number no desktop knows
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QString::number(c.stored, 16).toStdString());
        // name() gives #rrggbb only, so alpha plays no part.
        EXPECT_EQ(colorFromRef(TColorRef(c.stored), system).name(), c.shown.name());
    }
}

TEST(SettingsEncodingTest, FontStyles)
{
    // Letters count in either case, others are ignored, and a letter seen twice changes nothing:
    // "xbx" gives bold alone.
    EXPECT_EQ(GetStyle("ui"), fsItalic | fsUnderline);
    EXPECT_EQ(GetStyle("xbx"), TFontStyles(fsBold));
    EXPECT_EQ(GetStyle("UB"), fsBold | fsUnderline);
    EXPECT_EQ(GetStyle(""), TFontStyles());
    EXPECT_EQ(GetStyleString(fsBold | fsUnderline), "BU");
    // Writing always gives B, I, U in that order and leaves strike-out out.
    EXPECT_EQ(GetStyleString(fsBold | fsItalic | fsStrikeOut), "BI");
    EXPECT_EQ(GetStyleString({}), "");
}

TEST(SettingsEncodingTest, SearchPathsAreWrittenAndReadBack)
{
    // A path holding a blank, a quote, "|" or a tab is quoted, with inner quotes doubled, and so
    // is a lone empty path. Other paths are written bare and all are joined with "|", so a
    // trailing empty path is simply nothing after the last separator.
    const struct {
        QStringList paths;
        QString text;
    } written[] = {
        {{"/a b/", "/x", ""}, "\"/a b/\"|/x|"},
        {{""}, "\"\""},
        {{}, ""},
        {{"a\"b"}, "\"a\"\"b\""},
        {{"\"q\""}, "\"\"\"q\"\"\""},
        {{"a|b", "tab\there"}, "\"a|b\"|\"tab\there\""},
    };
    for (const auto &c : written) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(EncodeSearchPaths(c.paths), c.text);
    }
    // Reading splits bare text at blanks as well as at "|" and drops spaces around each part: "a
    // b|c" gives three paths. A quoted part may hold blanks and "|".
    const struct {
        QString text;
        QStringList paths;
    } read[] = {
        {"\"/a b/\"|/x|", {"/a b/", "/x", ""}},
        {"\"\"", {""}},
        {"", {}},
        {"  a | b ", {"a", "b"}},
        {"a b|c", {"a", "b", "c"}},
        {"|/home/u/QMX/Includes/", {"", "/home/u/QMX/Includes/"}},
        {"\"\"\"q\"\"\"", {"q"}},
        {"\"\"\"q\"", {"\"q"}},  // a name that only starts with a quote stays whole
    };
    for (const auto &c : read) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(DecodeSearchPaths(c.text), c.paths);
    }
}

}  // namespace

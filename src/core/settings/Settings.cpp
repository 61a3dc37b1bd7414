/*
 * Loads the IDE's preferences from a registry-style store on construction and writes them back in
 * Save. Construction takes either first-start defaults, when the own tree is missing, or every
 * stored key through KeyReader; it then reads the highlight colours from the own or legacy tree,
 * which may also replace the compiler path, and only then opens the programmer list next to that
 * compiler. KeyReader and KeyWriter use matching key and value names, and the HighlightItems table
 * drives reading, writing and resetting of colours, so a name changed on one side must change on
 * the other. Save writes every key and reports a failed flush.
 */
#include "settings/Settings.h"

#include "IniFile.h"
#include "Prompter.h"
#include "RegistryStore.h"
#include "ScreenDensity.h"
#include "StringUtils.h"
#include "WinPaths.h"

#include <QDir>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <optional>

Settings *IDESettings = nullptr;

const QString Settings::OwnTree = QStringLiteral("\\software\\WexTools\\TavrinNewIde");
// The legacy tree is only ever read; every writer in Save targets OwnTree.
const QString Settings::LegacyTree = QStringLiteral("\\Software\\VostrelleUK\\TavrinIDE");

namespace {

const QString NotInstalledMessage = QStringLiteral("Tavrin Studio requires QMX to be iinstalled");
const QString ResetColoursQuestion = QStringLiteral("This action will delete all your colour and style preferences")
                                     + "\n\r" + "and return them to their original default settings";
const QString CompilerFallback = QStringLiteral("C:\\Program Files (x86)\\TavrinIDE\\QMX");
const QString ProgrammerListName = QStringLiteral("programmer.ini");
// Serves both as the first-start margin and as the replacement for a negative stored one.
constexpr int DefaultRightMargin = 80;
// The page colours of a first start; a stored tree without them takes them too, so its pages
// are never painted black.
constexpr TColorRef DefaultPageColour = 0xF0FBFF;
constexpr TColorRef DefaultActiveLineColour = 0xC0DCC0;
constexpr TColorRef DefaultHighLightsColour = 0xF0CAA6;

const QString MainWindowKey = QStringLiteral("\\MainWindow");
const QString OptionsKey = QStringLiteral("\\Options");
const QString HeaderKey = QStringLiteral("\\Options\\Header");
const QString HighlighterKey = QStringLiteral("\\Options\\Highlighter");
const QString CompilerKey = QStringLiteral("\\Compiler");
const QString FileItemsKey = QStringLiteral("\\FileItems");
const QString ProgrammersKey = QStringLiteral("\\Programmers");
const QString FuseConfiguratorKey = QStringLiteral("\\FuseConfigurator");
const QString AsciiTableKey = QStringLiteral("\\AsciiTable");
const QString RecentKey = QStringLiteral("\\Recent");
const QString InstallKey = QStringLiteral("\\Install");

// The trailing slash lets file names be appended directly; SetUpDefaults creates both folders.
QString userFolder() { return WinPaths::userQMXFolder() + "User/"; }
QString includesFolder() { return WinPaths::userQMXFolder() + "Includes/"; }

// The highlight items with their registry names, in the order Save writes them, and the
// colours and styles of a reset.
struct HighlightItem {
    // Prefix of the item's three value names in the Highlighter key.
    const char *name;
    // Member pointer into HighlightStyle, so a single loop can read, write or reset every item.
    FontDetail HighlightStyle::*field;
    TColorRef defaultColor;
    TFontStyles defaultStyle;
};
// Value names are the item name plus "Color", "BackColor" or "Style", e.g. "CommentColor";
// renaming an entry orphans what users stored under the old name.
const HighlightItem HighlightItems[] = {
    {"Comment", &HighlightStyle::Comment, 0x800000, fsItalic},
    {"Declare", &HighlightStyle::Declare, 0x000080, fsBold},
    {"DeviceName", &HighlightStyle::DeviceName, 0xFF0000, fsBold},
    {"Identifier", &HighlightStyle::Identifier, 0xFF0000, {}},
    {"InternalVar", &HighlightStyle::InternalVar, 0x0000FF, fsBold},
    {"KeywordASM", &HighlightStyle::KeywordASM, 0x800000, {}},
    {"KeywordImportant", &HighlightStyle::KeywordImportant, 0x0000FF, {}},
    {"KeywordMacro", &HighlightStyle::KeywordMacro, 0x000080, {}},
    {"KeywordTavrin", &HighlightStyle::KeywordTavrin, 0x000000, fsBold},
    {"KeywordUser", &HighlightStyle::KeywordUser, 0x800080, {}},
    {"Parenthesis", &HighlightStyle::Parenthesis, 0xFFFF00, {}},
    {"PreProcessor", &HighlightStyle::PreProcessor, 0x000080, fsBold},
    {"PreProcessorDefine", &HighlightStyle::PreProcessorDefine, 0x000080, fsBold},
    {"SFRBitName", &HighlightStyle::SFRBitName, 0x008000, {}},
    {"SFR", &HighlightStyle::SFR, 0x008000, {}},
    {"String", &HighlightStyle::fString, 0x008000, {}},
    {"Symbol", &HighlightStyle::Symbol, 0x000000, {}},
    {"Delimiters", &HighlightStyle::Delimiters, 0x000000, {}},
    {"Number", &HighlightStyle::Number, 0xFF0000, {}},
};

// A reset item gets its table colour and style with clNone as background.
FontDetail DefaultHighlight(const HighlightItem &item) { return {item.defaultColor, clNone, item.defaultStyle}; }

// Reads the values of one key, each only when present with the type Save gives it; a value
// that is absent (or of another type) leaves the field as it is.
class KeyReader {
public:
    // Holds a reference to the store, so a reader must not outlive it.
    KeyReader(const RegistryStore &store, const QString &key) : store(store), key(key) {}
    bool exists() const { return store.keyExists(key); }
    bool has(const QString &name) const { return store.valueExists(key, name); }
    // Unlike the field overloads, returns the optional itself so callers can tell an absent value
    // from an empty one.
    std::optional<QString> text(const QString &name) const { return store.readString(key, name); }

    void text(const QString &name, QString &field) const
    {
        if (auto v = store.readString(key, name))
            field = *v;
    }
    // Stored paths may be Windows literals (from the older IDE); inside they are native.
    void path(const QString &name, QString &field) const
    {
        if (auto v = store.readString(key, name))
            field = WinPaths::toNative(*v);
    }
    void integer(const QString &name, int &field) const
    {
        if (auto v = store.readInteger(key, name))
            field = *v;
    }
    // Any non-zero integer reads as true, matching the 1 or 0 KeyWriter stores.
    void flag(const QString &name, bool &field) const
    {
        if (auto v = store.readInteger(key, name))
            field = *v != 0;
    }

private:
    const RegistryStore &store;
    QString key;
};

// Write counterpart of KeyReader for one key, storing each kind of value with the type the reader
// expects.
class KeyWriter {
public:
    KeyWriter(RegistryStore &store, const QString &key) : store(store), key(key) {}
    void text(const QString &name, const QString &value) { store.writeString(key, name, value); }
    void integer(const QString &name, int value) { store.writeInteger(key, name, value); }
    void flag(const QString &name, bool value) { store.writeInteger(key, name, value ? 1 : 0); }

private:
    RegistryStore &store;
    QString key;
};

// Subkeys named by a whole decimal number, with that number, in numeric order.
QList<std::pair<int, QString>> numberedSubKeys(const RegistryStore &store, const QString &key)
{
    QList<std::pair<int, QString>> found;
    for (const QString &name : store.subKeyNames(key)) {
        bool ok = false;
        const int n = name.toInt(&ok);
        // The round trip through QString::number rejects names such as "007" that toInt would
        // accept, and negatives are dropped.
        if (ok && n >= 0 && QString::number(n) == name)
            found.append({n, name});
    }
    // Pairs compare by number first, so "10" follows "9" rather than "1".
    std::sort(found.begin(), found.end());
    return found;
}

// "F<n>" names sort by their number, so F10 follows F9; other names keep their place after them.
int fileItemNumber(const QString &name)
{
    bool ok = false;
    const int n = name.mid(1).toInt(&ok);
    // E.g. "F10" gives 10 and "f3" gives 3, while "LastFile" or a bare "F" give INT_MAX and, under
    // the stable sort, keep their relative order at the end.
    return name.startsWith('F', Qt::CaseInsensitive) && ok && n >= 0 ? n : INT_MAX;
}

}  // namespace

ScreenMetrics ScreenMetrics::primary()
{
    ScreenMetrics metrics;
    // Without a GUI application, e.g. in a console run, no screen is queried and the metrics keep
    // their defaults.
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        if (const QScreen *screen = QGuiApplication::primaryScreen()) {
            metrics.Width = screen->size().width();
            metrics.Height = screen->size().height();
            metrics.DotsPerInch = screenDotsPerInch(screen);
        }
    return metrics;
}

// Default construction uses the process-wide store and the primary screen; the two-argument form
// lets another store and screen be passed in.
Settings::Settings() : Settings(RegistryStore::instance(), ScreenMetrics::primary()) {}

Settings::Settings(RegistryStore &store, const ScreenMetrics &screen)
    : fStore(store), fScreen(screen), fProgrammersList(new IniFile)
{
    GetInitialSettings();
    // Must follow GetInitialSettings, since UseQMXIDEHighlighterSettings is known only once the
    // options are read; its font name and size override those read before.
    GetHighlightSettings(fPreferences.UseQMXIDEHighlighterSettings ? LegacyTree : OwnTree);
    // Opened once the compiler folder is final: the older IDE's colours may bring their own.
    OpenProgrammersList();
    // A tab width or font size below 1 would make tabs vanish from loaded sources.
    if (fMemoPrefs.TabWidth < 1)
        fMemoPrefs.TabWidth = 4;
    if (fMemoPrefs.FontSize < 1)
        fMemoPrefs.FontSize = 8;
    // A margin before the first column cannot be drawn; the default column is.
    if (fMemoPrefs.RightMarginPos < 0)
        fMemoPrefs.RightMarginPos = DefaultRightMargin;
}

Settings::~Settings() = default;

void Settings::OpenProgrammersList()
{
    const QString compiler = fPreferences.CompilerPath;
    // With no compiler path the bare file name is used; otherwise the list sits in the compiler
    // folder's parent, e.g. ".../X/QMX" gives ".../X/programmer.ini".
    const QString file = compiler.isEmpty()
                             ? ProgrammerListName
                             : WinPaths::resolveOrSame(WinPaths::parentFolder(compiler) + "/" + ProgrammerListName);
    // Replaces the empty IniFile made in the initialiser list.
    fProgrammersList = std::make_unique<IniFile>(file);
}

void Settings::GetInitialSettings()
{
    // A missing own tree means a first start: defaults and screen-derived geometry take the place
    // of reading.
    if (!fStore.keyExists(OwnTree)) {
        SetUpDefaults();
        SetFirstStartGeometry();
    } else {
        ReadMainWindow();
        ReadOptions();
        ReadHeader();
        ReadCompiler();
        ReadFileItems();
        ReadProgrammers();
        ReadFuseConfigurator();
        ReadAsciiTable();
    }
    // Read on both paths and last, so the legacy install entry, when stored, overrides any user
    // library path read before.
    KeyReader(fStore, LegacyTree + InstallKey).path("LibraryUser", fPreferences.UserLibPath);
}

void Settings::SetFirstStartGeometry()
{
    AppPreferences &p = fPreferences;
    // At 96 dpi or less the window fills the screen. Above it, e.g. 1920x1080 at 144 dpi: width
    // 1280, height nearbyint(1080*1080/1280) = 911, left 320, top 84, and docks 256, 256 and 151.
    if (fScreen.DotsPerInch <= 96) {
        p.Left = 0;
        p.Top = 0;
        p.Width = fScreen.Width;
        p.Height = fScreen.Height;
    } else {
        // nearbyint rounds halves to even, as the stored geometry always has.
        const double width = std::nearbyint(fScreen.Width / 1.5);
        p.Width = int(width);
        p.Height = int(std::nearbyint(fScreen.Height * (fScreen.Height / width)));
        p.Left = (fScreen.Width - p.Width) / 2;
        p.Top = (fScreen.Height - p.Height) / 2;
    }
    p.LeftHandDock = p.Width / 5;
    p.RightHandDock = p.Width / 5;
    p.BottomDock = p.Height / 6;
}

void Settings::ReadMainWindow()
{
    AppPreferences &p = fPreferences;
    const KeyReader window(fStore, OwnTree + MainWindowKey);
    // Without the window key the window takes half the screen, centred: 1920x1080 gives 960x540 at
    // 480,270; maximized state and docks are left untouched.
    if (!window.exists()) {
        p.Height = fScreen.Height / 2;
        p.Width = fScreen.Width / 2;
        p.Left = p.Width / 2;
        p.Top = p.Height / 2;
        return;
    }
    // Each stored value replaces its field; absent ones keep what the field held.
    window.integer("AppLeft", p.Left);
    window.integer("AppTop", p.Top);
    window.integer("AppWidth", p.Width);
    window.integer("AppHeight", p.Height);
    window.flag("Maximized", p.Maximized);
    window.integer("LeftHandDock", p.LeftHandDock);
    window.integer("RightHandDock", p.RightHandDock);
    window.integer("BottomDock", p.BottomDock);
}

void Settings::ReadOptions()
{
    AppPreferences &p = fPreferences;
    EditorPreferences &m = fMemoPrefs;
    const KeyReader options(fStore, OwnTree + OptionsKey);
    options.flag("UseQMXSettings", p.UseQMXIDEHighlighterSettings);
    options.flag("OpenLastFile", p.OpenLastFilesOnRestart);
    options.flag("FullTitleFileName", p.ShowFullFileNamePathinAppTitle);
    options.flag("SaveMetaData", p.SaveMetaData);
    options.path("DefaultSourceFolder", p.DefSourcePath);
    options.flag("QMXLargeIcons", p.LargeIcons);
    options.flag("ShowLineNumbers", m.ShowLineNumbers);
    options.flag("ShowRightGutter", m.ShowRightMargin);
    options.flag("ShowLeftHandGutter", m.ShowLeftHandGutter);
    options.flag("ShowWelcomePage", p.ShowWelcomePage);
    options.flag("ShowParametersHints", m.ShowParameterHints);
    options.integer("RightGutterWidth", m.RightMarginPos);
    options.integer("TabWidth", m.TabWidth);
    options.flag("SmartTabs", m.SmartTabs);
    options.flag("UseBlockComment", m.UseBlockComment);
    options.flag("BlockLineByLine", m.BlockCommentLineByLine);
    options.flag("CodeFolding", m.ShowCodeFolding);
    options.flag("HighLightParenthesis", m.HighlightParenthesis);
    // The defaults go in first so a tree stored without these colours gets them instead of
    // whatever the fields held.
    m.PageColour = DefaultPageColour;
    m.ActiveLine = DefaultActiveLineColour;
    m.HighLights = DefaultHighLightsColour;
    options.integer("PageColor", m.PageColour);
    options.integer("ActiveLineColor", m.ActiveLine);
    options.integer("HighLightsColor", m.HighLights);
    options.flag("ShowModifications", m.ShowModifications);
    // The search list is replaced only when stored, otherwise the current list stays;
    // CodeExplorerSorted is read only in that case too.
    if (const auto paths = options.text("SearchPaths")) {
        fSearchList.clear();
        for (const QString &entry : DecodeSearchPaths(*paths))
            fSearchList << WinPaths::toNative(entry);
        options.flag("CodeExplorerSorted", fCodeExplrSorted);
    }
    options.flag("ShowProcOnly", fLibExplrPrefs.ShowProcOnly);
    options.flag("HideDuplicates", fLibExplrPrefs.HideDuplicates);
    options.integer("CheckedPaths", fLibExplrPrefs.CheckedPaths);
    int format = m.Autoformat;
    options.integer("AutoFormat", format);
    // A stored format outside fmDatabase..fmNone falls back to fmDatabase, so the cast never
    // receives an unknown value.
    m.Autoformat = format >= fmDatabase && format <= fmNone ? tFormat(format) : fmDatabase;
    options.path("OutputPath", p.OutputPath);  // the "Compiler" key, read later, has the last word
}

void Settings::ReadHeader()
{
    const KeyReader header(fStore, OwnTree + HeaderKey);
    header.text("Author", fHeaderPrefs.Author);
    header.text("Copyright", fHeaderPrefs.Copyright);
    header.path("FileTemplate", fHeaderPrefs.FileTemplate);
    header.path("RoutineTemplate", fHeaderPrefs.RoutineTemplate);
    header.integer("CheckedFiles", fHeaderPrefs.CheckedFiles);
    header.integer("CheckedRoutines", fHeaderPrefs.CheckedRoutines);
    header.flag("UseHeaderTemplate", fHeaderPrefs.UseFileTemplate);
    header.flag("UseRoutineTemplate", fHeaderPrefs.UseRoutineTemplate);
    header.flag("AddFileHeader", fHeaderPrefs.AddFileHeader);
}

void Settings::ReadCompiler()
{
    AppPreferences &p = fPreferences;
    const KeyReader compiler(fStore, OwnTree + CompilerKey);
    // The key's presence decides: an existing key without Path leaves CompilerPath as it was,
    // while a missing key takes the fallback compiler folder and the user folder for output.
    if (compiler.exists()) {
        compiler.path("Path", p.CompilerPath);
        compiler.path("OutputPath", p.OutputPath);
    } else {
        p.CompilerPath = WinPaths::toNative(CompilerFallback);
        p.OutputPath = userFolder();
    }
}

void Settings::ReadFileItems()
{
    const QString key = OwnTree + FileItemsKey;
    // Cleared first so a tree without a LastFile value yields no active file.
    fPreferences.LastActiveFile.clear();
    QStringList names = fStore.valueNames(key);
    // Sorted so the files reopen in F0, F1, ... F10 order, whatever order valueNames returns.
    std::stable_sort(names.begin(), names.end(),
                     [](const QString &a, const QString &b) { return fileItemNumber(a) < fileItemNumber(b); });
    for (const QString &name : names) {
        const auto value = fStore.readString(key, name);
        // LastFile is matched regardless of case and taken even when empty; it never joins the
        // reopen list.
        if (sameText(name, "LastFile"))
            fPreferences.LastActiveFile = WinPaths::toNative(value.value_or(QString()));
        else if (value && !value->isEmpty())  // an empty entry would end the reopening early
            fFileItemsList << WinPaths::toNative(*value);
    }
}

void Settings::ReadProgrammers()
{
    const QString key = OwnTree + ProgrammersKey;
    // The default programmer is read even when no entries follow.
    KeyReader(fStore, key).integer("DefaultProgrammer", fPreferences.DefaultProgrammer);
    const auto count = fStore.readInteger(key, "Count");
    // Without a stored Count no programmer is loaded, whatever subkeys exist.
    if (!count)
        return;
    // Only subkeys that exist are visited, so a damaged count cannot stall the start.
    for (const auto &[number, name] : numberedSubKeys(fStore, key)) {
        // The subkeys come sorted, so the first number at or past Count ends the loop. Gaps are
        // skipped: subkeys 0 and 2 with Count 3 load two entries, which the next save renumbers 0
        // and 1.
        if (number >= *count)
            break;
        const KeyReader entry(fStore, key + "\\" + name);
        ProgrammerTool info;
        entry.text("DisplayName", info.DisplayName);
        entry.path("FileName", info.FileName);
        entry.text("Params", info.ParamString);
        entry.flag("CanEdit", info.CanEdit);
        // Add selects each entry as it arrives, so the last one loaded ends up selected.
        fAvailableProgrammers.Add(info);
    }
}

void Settings::ReadFuseConfigurator()
{
    FuseConfigPreferences &f = fFuseConfigPrefs;
    // Defaults first, so values missing from the stored key keep them.
    f.AddTabPrefix = false;
    f.ASMCodingOn = false;
    f.DefToCompiler = true;
    f.HideTipPopup = true;
    f.HintPopupDelay = 5;
    f.HintPrevValue = true;
    f.PasteToDest = 1;
    f.RegFormatOn = false;
    const KeyReader fuses(fStore, OwnTree + FuseConfiguratorKey);
    fuses.flag("AddTabPrefix", f.AddTabPrefix);
    fuses.flag("ASMCodingOn", f.ASMCodingOn);
    fuses.flag("DefToCompiler", f.DefToCompiler);
    fuses.flag("HideTipPopup", f.HideTipPopup);
    fuses.integer("HintPopupDelay", f.HintPopupDelay);
    fuses.flag("HintPrevValue", f.HintPrevValue);
    fuses.integer("PasteToDest", f.PasteToDest);
    fuses.flag("RegFormatOn", f.RegFormatOn);
}

void Settings::ReadAsciiTable()
{
    const KeyReader ascii(fStore, OwnTree + AsciiTableKey);
    // Absent values keep the table's current position and size.
    ascii.integer("Top", fAsciiTablePrefs.Top);
    ascii.integer("Left", fAsciiTablePrefs.Left);
    ascii.integer("Height", fAsciiTablePrefs.Height);
    ascii.integer("Width", fAsciiTablePrefs.Width);
}

void Settings::SetUpDefaults()
{
    AppPreferences &p = fPreferences;
    EditorPreferences &m = fMemoPrefs;

    // Without the older IDE's compiler entry the user is told, yet every default that does not
    // come from it is still set: a start with a tab width of 0 would eat the tabs of every source.
    const KeyReader legacyCompiler(fStore, LegacyTree + CompilerKey);
    // The legacy compiler key is what counts as the compiler being installed.
    const bool installed = legacyCompiler.exists();
    if (installed) {
        legacyCompiler.path("Path", p.CompilerPath);
        // Kept without a trailing delimiter, as GetHighlightSettings also does after reading a
        // path.
        p.CompilerPath = WinPaths::excludeTrailingDelimiter(p.CompilerPath);
        KeyReader(fStore, LegacyTree + InstallKey).path("LibraryUser", p.UserLibPath);
        const KeyReader legacyOptions(fStore, LegacyTree + OptionsKey);
        // With the compiler installed but no legacy options key, DefSourcePath is left as it was
        // rather than set to the user folder.
        if (legacyOptions.exists()) {
            p.DefSourcePath = userFolder();
            legacyOptions.path("DefaultSourceFolder", p.DefSourcePath);
        }
    } else {
        showMessage(NotInstalledMessage);
        p.DefSourcePath = userFolder();
    }
    // Output starts in the source folder, and the search list starts from that folder plus the
    // includes folder.
    p.OutputPath = p.DefSourcePath;
    fSearchList = DefaultSearchPathList(p.DefSourcePath);
    // Without the compiler's installer nothing has made the per-user folders; the file dialogs
    // and the project wizard start in them, so they must exist.
    QDir().mkpath(userFolder());
    QDir().mkpath(includesFolder());

    p.UseQMXIDEHighlighterSettings = false;
    p.OpenLastFilesOnRestart = true;
    p.ShowFullFileNamePathinAppTitle = false;
    p.SaveMetaData = true;
    p.ShowWelcomePage = true;
    // -1 is below any one-based removal number, so ProgrammerIndexAfterRemoval never changes it.
    p.DefaultProgrammer = -1;
    m.FontName = QStringLiteral("Courier New");
    m.FontSize = 8;
    m.ShowLineNumbers = true;
    m.ShowRightMargin = true;
    m.ShowLeftHandGutter = true;
    m.ShowParameterHints = true;
    m.RightMarginPos = DefaultRightMargin;
    m.TabWidth = 4;
    m.SmartTabs = true;
    m.UseBlockComment = true;
    m.BlockCommentLineByLine = true;
    m.ShowCodeFolding = true;
    m.HighlightParenthesis = true;
    m.PageColour = DefaultPageColour;
    m.ActiveLine = DefaultActiveLineColour;
    m.HighLights = DefaultHighLightsColour;
    m.ShowModifications = true;
    m.Autoformat = fmDatabase;
    fLibExplrPrefs.ShowProcOnly = true;
    fLibExplrPrefs.HideDuplicates = true;
    fLibExplrPrefs.CheckedPaths = DefaultCheckedPaths;
    fHeaderPrefs.Author = QStringLiteral("<Author>");
    fHeaderPrefs.Copyright = QStringLiteral("<Copyright>");
    fHeaderPrefs.FileTemplate.clear();
    fHeaderPrefs.RoutineTemplate.clear();
    fHeaderPrefs.UseFileTemplate = false;
    fHeaderPrefs.UseRoutineTemplate = false;
    FuseConfigPreferences &f = fFuseConfigPrefs;
    f.AddTabPrefix = false;
    f.ASMCodingOn = false;
    f.DefToCompiler = true;
    f.HideTipPopup = true;
    f.HintPopupDelay = 5;
    f.HintPrevValue = true;
    f.PasteToDest = 0;
    f.RegFormatOn = true;
    // The ASCII table's position and size take their type's defaults.
    fAsciiTablePrefs = AsciiTablePreferences();
}

void Settings::GetHighlightSettings(const QString &Root)
{
    // A missing legacy root with an own tree present retries with the own tree; that call cannot
    // recurse again, since OwnTree exists. Any other missing root takes the defaults.
    if (!fStore.keyExists(Root)) {
        // Nothing to delete, so nothing to ask: the older IDE's colours fall back to our own,
        // and with none stored at all the defaults are simply taken.
        if (Root == LegacyTree && fStore.keyExists(OwnTree))
            GetHighlightSettings(OwnTree);
        else
            ApplyDefaultHighlights();
        return;
    }
    const bool legacy = Root == LegacyTree;
    const KeyReader colours(fStore, Root + HighlighterKey);
    if (colours.exists()) {
        colours.text("FontName", fMemoPrefs.FontName);
        colours.integer("FontSize", fMemoPrefs.FontSize);
        // A key holding no item colour at all falls back to the full defaults, which also resets
        // the font name and size of fHighlights.
        const bool anyColour = std::any_of(std::begin(HighlightItems), std::end(HighlightItems),
                                           [&](const HighlightItem &i) { return colours.has(QString(i.name) + "Color"); });
        if (!anyColour)
            ApplyDefaultHighlights();
        for (const HighlightItem &item : HighlightItems) {
            const QString name = QString::fromLatin1(item.name);
            FontDetail &detail = fHighlights.*item.field;
            // What is not stored keeps its first-start default: no item turns black on black.
            detail = DefaultHighlight(item);
            int color = 0;
            if (!colours.has(name + "Color"))
                continue;  // the colour decides: without it the item keeps its default
            // BackColor and Style are read only alongside a colour; each absent one keeps the
            // default just set.
            colours.integer(name + "Color", color);
            detail.Color = color;
            colours.integer(name + "BackColor", detail.BKColor);
            if (const auto style = colours.text(name + "Style"))
                detail.Style = GetStyle(*style);
        }
        if (legacy) {
            // The older IDE painted its pages white.
            fMemoPrefs.PageColour = 0xFFFFFF;
            // Parenthesis and Delimiters keep their stored or default backgrounds; every other
            // item gets the white page background.
            for (const HighlightItem &item : HighlightItems)
                if (item.field != &HighlightStyle::Parenthesis && item.field != &HighlightStyle::Delimiters)
                    (fHighlights.*item.field).BKColor = 0xFFFFFF;
        }
    } else {
        ApplyDefaultHighlights();
    }
    // The root's compiler path, when stored, replaces the one read before; for the legacy root
    // this puts the legacy path ahead of the own tree's, and the constructor opens the programmer
    // list only afterwards.
    const KeyReader compiler(fStore, Root + CompilerKey);
    if (compiler.has("Path")) {
        compiler.path("Path", fPreferences.CompilerPath);
        fPreferences.CompilerPath = WinPaths::excludeTrailingDelimiter(fPreferences.CompilerPath);
    }
}

bool Settings::SetDefaultHighlights()
{
    // Any answer but Yes leaves the colours untouched and returns false.
    if (askQuestion(ResetColoursQuestion, mbYes | mbNo) != mbYes)
        return false;
    ApplyDefaultHighlights();
    return true;
}

void Settings::ApplyDefaultHighlights()
{
    fHighlights.FontName = QStringLiteral("Courier New");
    fHighlights.FontSize = 10;
    for (const HighlightItem &item : HighlightItems)
        fHighlights.*item.field = DefaultHighlight(item);
}

QString Settings::GetNextFileItem()
{
    // Consumes the list from the front; an empty string means no file is left.
    return fFileItemsList.isEmpty() ? QString() : fFileItemsList.takeFirst();
}

void Settings::GetRecentlyUsedList(QStringList &MRUFiles) const
{
    // Read only: listing recent files must not bring the settings tree into being.
    const QString key = OwnTree + RecentKey;
    for (const QString &name : fStore.valueNames(key)) {
        // Each entry becomes "name=path", e.g. ".../a/b.bas" gives "b.bas=.../a/b.bas"; absent or
        // empty values are skipped.
        const QString path = WinPaths::toNative(fStore.readString(key, name).value_or(QString()));
        if (!path.isEmpty())
            MRUFiles << WinPaths::extractFileName(path) + "=" + path;
    }
}

bool Settings::Save(int pTop, int pLeft, int pHeight, int pWidth, int DockLeft, int DockRight, int DockBottom,
                        bool IconSize, TWindowState pWindowState, const QStringList *FilesOpenLst,
                        const QString &ActFile)
{
    // If the own tree cannot be created, nothing is written and false is returned without a
    // message.
    if (!fStore.createKey(OwnTree))
        return false;
    KeyWriter window(fStore, OwnTree + MainWindowKey);
    window.integer("AppLeft", pLeft);
    window.integer("AppTop", pTop);
    window.integer("AppWidth", pWidth);
    window.integer("AppHeight", pHeight);
    window.integer("Maximized", pWindowState);
    window.integer("LeftHandDock", DockLeft);
    window.integer("RightHandDock", DockRight);
    window.integer("BottomDock", DockBottom);
    // The window values come from the caller, not from fPreferences, so the live geometry is
    // saved; IconSize likewise takes the place of LargeIcons.
    WriteOptions(IconSize);
    WriteHeader();
    WriteFileItems(FilesOpenLst, ActFile);
    WriteProgrammers();
    WriteCompiler();
    WriteHighlights();
    WriteFuseConfigurator();
    WriteAsciiTable();

    // Losing every setting of a session unnoticed is worse than one message at shutdown.
    QString error;
    // This one flush decides Save's result; on failure the message carries the store's file name
    // and its error text.
    if (fStore.flush(&error))
        return true;
    showError(QStringLiteral("The settings could not be saved to %1:\r%2").arg(fStore.fileName(), error));
    return false;
}

void Settings::WriteOptions(bool IconSize)
{
    const AppPreferences &p = fPreferences;
    const EditorPreferences &m = fMemoPrefs;
    KeyWriter options(fStore, OwnTree + OptionsKey);
    options.flag("UseQMXSettings", p.UseQMXIDEHighlighterSettings);
    options.flag("OpenLastFile", p.OpenLastFilesOnRestart);
    options.flag("FullTitleFileName", p.ShowFullFileNamePathinAppTitle);
    options.flag("SaveMetaData", p.SaveMetaData);
    options.text("DefaultSourceFolder", p.DefSourcePath);
    options.flag("QMXLargeIcons", IconSize);
    options.flag("CodeExplorerSorted", fCodeExplrSorted);
    options.flag("ShowLineNumbers", m.ShowLineNumbers);
    options.flag("ShowRightGutter", m.ShowRightMargin);
    options.flag("ShowLeftHandGutter", m.ShowLeftHandGutter);
    options.flag("ShowWelcomePage", p.ShowWelcomePage);
    options.flag("ShowParametersHints", m.ShowParameterHints);
    options.integer("RightGutterWidth", m.RightMarginPos);
    options.integer("TabWidth", m.TabWidth);
    options.flag("SmartTabs", m.SmartTabs);
    options.flag("UseBlockComment", m.UseBlockComment);
    options.flag("BlockLineByLine", m.BlockCommentLineByLine);
    options.flag("CodeFolding", m.ShowCodeFolding);
    options.flag("HighLightParenthesis", m.HighlightParenthesis);
    options.integer("PageColor", m.PageColour);
    options.integer("ActiveLineColor", m.ActiveLine);
    options.integer("HighLightsColor", m.HighLights);
    options.flag("ShowModifications", m.ShowModifications);
    // The list is stored as one encoded string that DecodeSearchPaths splits again on reading.
    options.text("SearchPaths", EncodeSearchPaths(fSearchList));
    options.flag("ShowProcOnly", fLibExplrPrefs.ShowProcOnly);
    options.flag("HideDuplicates", fLibExplrPrefs.HideDuplicates);
    options.integer("CheckedPaths", fLibExplrPrefs.CheckedPaths);
    options.integer("AutoFormat", m.Autoformat);
}

void Settings::WriteHeader()
{
    KeyWriter header(fStore, OwnTree + HeaderKey);
    header.text("Author", fHeaderPrefs.Author);
    header.text("Copyright", fHeaderPrefs.Copyright);
    header.text("FileTemplate", fHeaderPrefs.FileTemplate);
    header.text("RoutineTemplate", fHeaderPrefs.RoutineTemplate);
    header.integer("CheckedFiles", fHeaderPrefs.CheckedFiles);
    header.integer("CheckedRoutines", fHeaderPrefs.CheckedRoutines);
    header.flag("UseHeaderTemplate", fHeaderPrefs.UseFileTemplate);
    header.flag("UseRoutineTemplate", fHeaderPrefs.UseRoutineTemplate);
    header.flag("AddFileHeader", fHeaderPrefs.AddFileHeader);
}

void Settings::WriteFileItems(const QStringList *FilesOpenLst, const QString &ActFile)
{
    const QString key = OwnTree + FileItemsKey;
    fStore.createKey(key);
    // Whatever the file holds at the flush goes, so another instance's longer list leaves nothing behind.
    fStore.clearValues(key);
    // The key is left empty when reopening is off or no list is given, so the next start reopens
    // nothing.
    if (!fPreferences.OpenLastFilesOnRestart || !FilesOpenLst)
        return;
    KeyWriter fileItems(fStore, key);
    for (qsizetype i = 0; i < FilesOpenLst->size(); ++i)
        fileItems.text("F" + QString::number(i), FilesOpenLst->at(i));
    fileItems.text("LastFile", ActFile);
}

void Settings::WriteProgrammers()
{
    const QString key = OwnTree + ProgrammersKey;
    KeyWriter programmers(fStore, key);
    programmers.integer("DefaultProgrammer", fPreferences.DefaultProgrammer);
    // Every numbered entry goes, not just those the old count names, so none can linger.
    for (const auto &[number, name] : numberedSubKeys(fStore, key))
        fStore.deleteKey(key + "\\" + name);
    programmers.integer("Count", fAvailableProgrammers.Count());
    // Entries are renumbered from 0 without gaps and Count matches them, so ReadProgrammers reads
    // every one back.
    for (int i = 0; i < fAvailableProgrammers.Count(); ++i) {
        const ProgrammerTool info = fAvailableProgrammers.GetProgrammerInfo(i);
        KeyWriter entry(fStore, key + "\\" + QString::number(i));
        entry.text("DisplayName", info.DisplayName);
        entry.text("FileName", info.FileName);
        entry.text("Params", info.ParamString);
        entry.flag("CanEdit", info.CanEdit);
    }
}

void Settings::WriteCompiler()
{
    KeyWriter compiler(fStore, OwnTree + CompilerKey);
    compiler.text("Path", fPreferences.CompilerPath);
    compiler.text("OutputPath", fPreferences.OutputPath);
}

void Settings::WriteHighlights()
{
    KeyWriter colours(fStore, OwnTree + HighlighterKey);
    colours.text("FontName", fMemoPrefs.FontName);
    colours.integer("FontSize", fMemoPrefs.FontSize);
    for (const HighlightItem &item : HighlightItems) {
        const QString name = QString::fromLatin1(item.name);
        const FontDetail &detail = fHighlights.*item.field;
        // Every item is written with all three values, so a later read never falls back to its
        // default colour.
        colours.integer(name + "Color", detail.Color);
        colours.integer(name + "BackColor", detail.BKColor);
        // Style is stored as text that GetStyle parses on reading.
        colours.text(name + "Style", GetStyleString(detail.Style));
    }
}

void Settings::WriteFuseConfigurator()
{
    const FuseConfigPreferences &f = fFuseConfigPrefs;
    KeyWriter fuses(fStore, OwnTree + FuseConfiguratorKey);
    fuses.flag("AddTabPrefix", f.AddTabPrefix);
    fuses.flag("ASMCodingOn", f.ASMCodingOn);
    fuses.flag("DefToCompiler", f.DefToCompiler);
    fuses.flag("HideTipPopup", f.HideTipPopup);
    fuses.integer("HintPopupDelay", f.HintPopupDelay);
    fuses.flag("HintPrevValue", f.HintPrevValue);
    fuses.integer("PasteToDest", f.PasteToDest);
    fuses.flag("RegFormatOn", f.RegFormatOn);
}

void Settings::WriteAsciiTable()
{
    KeyWriter ascii(fStore, OwnTree + AsciiTableKey);
    ascii.integer("Top", fAsciiTablePrefs.Top);
    ascii.integer("Left", fAsciiTablePrefs.Left);
    ascii.integer("Height", fAsciiTablePrefs.Height);
    ascii.integer("Width", fAsciiTablePrefs.Width);
}

// The first-start search list: the source folder, then the includes folder.
QStringList DefaultSearchPathList(const QString &DefSourcePath) { return {DefSourcePath, includesFolder()}; }

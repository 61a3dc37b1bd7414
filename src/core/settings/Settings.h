#pragma once
// The settings object: every user preference of the IDE, loaded from the registry store when
// it is created and written back only by Save at shutdown.
#include "CoreTypes.h"

#include <QFlags>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class IniFile;
class RegistryStore;

enum TFontStyle { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
Q_DECLARE_FLAGS(TFontStyles, TFontStyle)
Q_DECLARE_OPERATORS_FOR_FLAGS(TFontStyles)

// "B", "I", "U" in that order; strike-out is not stored.
QString GetStyleString(TFontStyles style);
// Each letter anywhere in the text, without regard to case.
TFontStyles GetStyle(const QString &text);

struct AppPreferences {
    bool UseQMXIDEHighlighterSettings = false;
    bool OpenLastFilesOnRestart = false;
    bool ShowFullFileNamePathinAppTitle = false;
    bool SaveMetaData = false;
    bool ShowWelcomePage = false;
    QString LastActiveFile;
    QString DefSourcePath;
    QString CompilerPath;  // without a trailing separator
    QString OutputPath;
    int DefaultProgrammer = 0;  // selector index: 0 is "<none>", -1 none chosen
    QString UserLibPath;
    QString FileHdrTemplate;
    QString RoutineHdrTemplate;
    bool LargeIcons = false;
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    int LeftHandDock = 0;
    int RightHandDock = 0;
    int BottomDock = 0;
    bool Maximized = false;  // stored and read, never applied

    bool operator==(const AppPreferences &) const = default;
};

struct EditorPreferences {
    QString FontName;
    int FontSize = 0;
    bool ShowLeftHandGutter = false;
    bool ShowLineNumbers = false;
    bool ShowRightMargin = false;
    int RightMarginPos = 0;
    int TabWidth = 0;
    bool SmartTabs = false;
    bool UseBlockComment = false;
    bool BlockCommentLineByLine = false;
    bool ShowCodeFolding = false;
    bool ShowModifications = false;
    bool ShowParameterHints = false;
    bool HighlightParenthesis = false;
    TColorRef PageColour = 0;
    TColorRef ActiveLine = 0;
    TColorRef HighLights = 0;
    tFormat Autoformat = fmDatabase;

    bool operator==(const EditorPreferences &) const = default;
};

struct LibraryExplorerPreferences {
    bool ShowProcOnly = false;
    bool HideDuplicates = false;
    int CheckedPaths = 0;  // bit i: search path entry i is ticked

    bool operator==(const LibraryExplorerPreferences &) const = default;
};

struct HeaderPreferences {
    QString Author;
    bool AddFileHeader = false;
    QString Copyright;
    QString FileTemplate;
    bool UseFileTemplate = false;
    QString RoutineTemplate;
    bool UseRoutineTemplate = false;
    int CheckedFiles = 0;
    int CheckedRoutines = 0;

    bool operator==(const HeaderPreferences &) const = default;
};

struct FontDetail {
    TColorRef Color = 0;
    TColorRef BKColor = 0;  // clNone: no colour
    TFontStyles Style;

    bool operator==(const FontDetail &) const = default;
};

struct HighlightStyle {
    FontDetail Comment;
    FontDetail Declare;
    FontDetail DeviceName;
    QString FontName;
    int FontSize = 0;
    FontDetail Identifier;
    FontDetail InternalVar;
    FontDetail KeywordASM;
    FontDetail KeywordImportant;
    FontDetail KeywordMacro;
    FontDetail KeywordTavrin;
    FontDetail KeywordUser;
    FontDetail Number;
    FontDetail Parenthesis;
    FontDetail PreProcessor;
    FontDetail PreProcessorDefine;
    FontDetail SFRBitName;
    FontDetail SFR;
    FontDetail fString;
    FontDetail Symbol;
    FontDetail Delimiters;

    bool operator==(const HighlightStyle &) const = default;
};

struct FuseConfigPreferences {
    int PasteToDest = 0;  // 1 cursor, 2 new page, 3 clipboard
    bool RegFormatOn = false;
    bool AddTabPrefix = false;
    bool ASMCodingOn = false;
    int HintPopupDelay = 0;  // seconds
    bool HintPrevValue = false;
    bool DefToCompiler = false;
    bool HideTipPopup = false;

    bool operator==(const FuseConfigPreferences &) const = default;
};

struct AsciiTablePreferences {
    int Top = 0;
    int Left = 0;
    int Height = 0;
    int Width = 0;

    bool operator==(const AsciiTablePreferences &) const = default;
};

struct ProgrammerTool {
    QString DisplayName;
    QString FileName;
    QString FilePath;  // not stored
    QString ParamString;
    bool IsDefault = false;  // not stored
    bool CanEdit = false;    // true for tools the user entered

    bool operator==(const ProgrammerTool &) const = default;
};

// The user's programmer tools with a current item index.
class ProgrammerTools {
public:
    int Count() const { return int(fProgrammerInfo.size()); }
    int ItemIndex() const { return fItemIndex; }
    // Accepted for -1 up to Count - 1; anything else is ignored.
    void SetItemIndex(int Value);

    // Out of range gives an empty entry.
    ProgrammerTool GetProgrammerInfo(int Index) const;
    ProgrammerTool ProgrammerInfo(int Index) const { return GetProgrammerInfo(Index); }
    // Out of range is ignored; otherwise Index becomes the item index.
    void setprogrammerinfo(int Index, const ProgrammerTool &ProgrammerInfo);

    void Add(const ProgrammerTool &Item);
    void Delete(int ItemIndex);
    void Clear();
    // Every display name in double quotes, joined with ",".
    QString DisplayNames() const;

private:
    QList<ProgrammerTool> fProgrammerInfo;
    int fItemIndex = -1;
};

// A programmer selector's item index (0 "<none>", i the programmer i - 1, -1 none chosen) once
// item Removed is gone: the same programmer, or "<none>" when it was the one removed.
int ProgrammerIndexAfterRemoval(int Selected, int Removed);

// Screen facts the first-start window geometry depends on: the size in device-independent
// pixels and the screen's real density (96 x 1.25 = 120 on a desktop scaled to 125 %).
struct ScreenMetrics {
    int Width = 1920;
    int Height = 1080;
    double DotsPerInch = 96;
    static ScreenMetrics primary();  // the primary screen, or 1920 x 1080 at 96 without one
};

class Settings {
public:
    Settings();  // loads everything from RegistryStore::instance() for the primary screen
    Settings(RegistryStore &store, const ScreenMetrics &screen);
    ~Settings();
    Settings(const Settings &) = delete;
    Settings &operator=(const Settings &) = delete;

    const AppPreferences &Preferences() const { return fPreferences; }
    const EditorPreferences &MemoPrefs() const { return fMemoPrefs; }
    const LibraryExplorerPreferences &LibExplrPrefs() const { return fLibExplrPrefs; }
    const HeaderPreferences &HeaderPrefs() const { return fHeaderPrefs; }
    const HighlightStyle &Highlights() const { return fHighlights; }
    void SetPreferences(const AppPreferences &Value) { fPreferences = Value; }
    void SetMemoPrefs(const EditorPreferences &Value) { fMemoPrefs = Value; }
    void SetLibExplrPrefs(const LibraryExplorerPreferences &Value) { fLibExplrPrefs = Value; }
    void SetHeaderPrefs(const HeaderPreferences &Value) { fHeaderPrefs = Value; }
    void SetHighlights(const HighlightStyle &Value) { fHighlights = Value; }

    // Changed in place by the options dialog and the search paths dialog.
    QStringList &SearchPathList() { return fSearchList; }
    const IniFile &ProgrammersList() const { return *fProgrammersList; }
    ProgrammerTools &AvailableProgrammers() { return fAvailableProgrammers; }
    // Removes programmer Entry; the stored default stays on the programmer it names, since the
    // list is kept from now on however the options dialog closes.
    void RemoveProgrammer(int Entry);
    FuseConfigPreferences &FuseConfigPrefs() { return fFuseConfigPrefs; }
    AsciiTablePreferences &AsciiTablePrefs() { return fAsciiTablePrefs; }
    bool CodeExplrSorted() const { return fCodeExplrSorted; }
    void SetCodeExplrSorted(bool Value) { fCodeExplrSorted = Value; }

    // Writes every setting to the own tree and flushes the store. FilesOpenLst may be null
    // (no tab left). When the store cannot be written the user is told and the result is false.
    bool Save(int pTop, int pLeft, int pHeight, int pWidth, int DockLeft, int DockRight, int DockBottom,
              bool IconSize, TWindowState pWindowState, const QStringList *FilesOpenLst,
              const QString &ActFile);
    // Appends "name=full path" for every non-empty value of the own tree's "Recent" key.
    void GetRecentlyUsedList(QStringList &MRUFiles) const;
    // Takes the next file to reopen; empty when none is left.
    QString GetNextFileItem();
    // Asks first; on Yes sets the default colours and styles. True when the user said Yes.
    bool SetDefaultHighlights();

    // Registry names shared with the other users of the store.
    static const QString OwnTree;     // "\software\WexTools\TavrinNewIde"
    static const QString LegacyTree;  // "\Software\VostrelleUK\TavrinIDE"

private:
    void GetInitialSettings();
    void SetUpDefaults();
    void SetFirstStartGeometry();
    void GetHighlightSettings(const QString &Root);
    void ApplyDefaultHighlights();
    void OpenProgrammersList();

    // One key of the own tree each.
    void ReadMainWindow();
    void ReadOptions();
    void ReadHeader();
    void ReadCompiler();
    void ReadFileItems();
    void ReadProgrammers();
    void ReadFuseConfigurator();
    void ReadAsciiTable();
    void WriteOptions(bool IconSize);
    void WriteHeader();
    void WriteFileItems(const QStringList *FilesOpenLst, const QString &ActFile);
    void WriteProgrammers();
    void WriteCompiler();
    void WriteHighlights();
    void WriteFuseConfigurator();
    void WriteAsciiTable();

    RegistryStore &fStore;
    ScreenMetrics fScreen;

    AppPreferences fPreferences;
    EditorPreferences fMemoPrefs;
    LibraryExplorerPreferences fLibExplrPrefs;
    HeaderPreferences fHeaderPrefs;
    HighlightStyle fHighlights;
    QStringList fSearchList;
    QStringList fFileItemsList;
    std::unique_ptr<IniFile> fProgrammersList;
    ProgrammerTools fAvailableProgrammers;
    FuseConfigPreferences fFuseConfigPrefs;
    AsciiTablePreferences fAsciiTablePrefs;
    bool fCodeExplrSorted = false;
};

// The program's one settings object, created first by the main window.
extern Settings *IDESettings;

// The "SearchPaths" value: entries joined with '|', quoted where they hold a quote, a '|' or a
// character of code 0 to 32.
QString EncodeSearchPaths(const QStringList &paths);
QStringList DecodeSearchPaths(const QString &text);
// The library search folders of a first start: the default source folder, then the user's
// include folder. Both are ticked by the first-start tick mask.
QStringList DefaultSearchPathList(const QString &DefSourcePath);
constexpr int DefaultCheckedPaths = 3;

#pragma once
// The editor page: one per file edited as text. It loads and saves its file, keeps the page
// record, the version numbers and notes, and the metadata file beside a BASIC source.
#include "language/DeviceRegisters.h"
#include "fuses/FusePageTarget.h"
#include "language/IncludeDeviceCache.h"
#include "editor/SourceItemCache.h"
#include "CoreTypes.h"
#include "TextFile.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

class QMenu;
class QTabBar;
class QsciScintilla;
class HexFileViewer;
struct HexViewerPage;
class QTimer;
class CodeEditor;

// F1 on an editor page opens this help topic.
constexpr int EditorPageHelpContext = 40;

// The gutter state a line inserted by a tool gets.
enum TLineModifiedState { lmUnmodified, lmModified, lmSaved };

struct Bookmark {
    int Index = 0;   // 0 to 9
    int LineNo = 0;  // the line it was set on; not moved by later edits
    QString Caption; // number, ">" and the first 32 characters of the trimmed line
    bool operator==(const Bookmark &) const = default;
};

class EditorPage : public QWidget, public IFusePageTarget {
    Q_OBJECT
public:
    explicit EditorPage(QWidget *parent = nullptr);
    ~EditorPage() override;

    // Components, named as the page's objects.
    CodeEditor *AdvMemo = nullptr;    // the source editor
    CodeEditor *AdvMemo1 = nullptr;   // the assembler view, hidden
    QTabBar *tsEditorTabs = nullptr;
    QWidget *pnlFuseConfigHldr = nullptr;
    QWidget *pnlHexFileViewer = nullptr;
    QTimer *Timer1 = nullptr;
    QMenu *MemoPopUpExt = nullptr;
    QMenu *BookmarkMenu = nullptr;


    // Loads the file; true when it did. A missing file changes nothing; one that cannot be read
    // changes nothing either, and the reason has been shown.
    bool LoadFile(const QString &FileName);
    // Writes the page to FileName, then its metadata file. The page's own file, changed on disk
    // since the page read or wrote it, is overwritten only when the user says so. False when the
    // source was not written (the reason has been shown, or the user declined); the page then
    // keeps its file name and stays modified.
    bool SaveFile(const QString &FileName);
    // The page stands for its file: it was loaded from it or saved to it, or the project gave it
    // that file. Save writes there; Save As is for a page without one.
    bool BoundToFile() const { return fBound; }
    // Gives a page made empty (a project's new main source or new file) the file it stands for.
    void BindToFile(const QString &FileName);
    PageRecord GetPageInfo() const { return fPageInfo; }
    PageRecord PageInfo() const { return fPageInfo; }
    void SetPageInfo(const PageRecord &Value) { fPageInfo = Value; }
    void UpdatePageInfo(const QString &FileName);
    // What each line of the text declares, brought up to date with the edits since last asked.
    const SourceItemCache &SourceItems() const;
    void UpdateVersion(const VersionNumbers &NewVersion);
    void SetHighlighter(tEditHighlighter Value);
    tEditHighlighter Highlighter() const { return fHighlighter; }
    // Writes the metadata file of a BASIC source or include file; other pages have none.
    // False, with the reason, when it could not be written.
    bool SaveMetaData(QString *Error = nullptr);
    // The same, telling the user why when the file cannot be written, as a failed save does.
    void SaveMetaDataOrSay();

    QString Notes() const { return fNotes; }
    void SetNotes(const QString &Value) { fNotes = Value; }
    tSavedStates SavedState() const { return fSavedState; }
    void SetSavedState(tSavedStates Value) { fSavedState = Value; }
    const QString &FileName() const { return fPageInfo.Filename; }
    bool Modified() const;  // the source editor's modified flag, the one that counts
    CodeEditor *Editor() const { return AdvMemo; }
    TextEncoding Encoding() const { return fEncoding; }

    // Register and bit names of the page's device.
    const QStringList &SFRs() const { return fSFRs; }
    const QStringList &SFRBitNames() const { return fSFRBitNames; }
    const QStringList &SFRToBitNames() const { return fSFRToBitNames; }

    // ---- Device side (EditorPageDevice.cpp) ----------------------------------------------------
    // Reads the device's description file into the register and bit lists; its core number,
    // 0 without a file. An empty name returns 0 and leaves the lists alone.
    int LoadPPIFile(const QString &Device);
    const QStringList &GetDeviceSFRs() const { return fSFRs; }
    const QStringList &GetDeviceSFRBitNames() const { return fSFRBitNames; }
    // The bit names that begin with the register name (any case); replaced at the next call.
    const QStringList &GetBitNamesForSFR(const QString &SFR);
    int GetPageIncludeCount() const;
    QString GetPageIncludeByIndex(int Index) const;
    // Writes the page's device, names, registers, bits and constants into the shared styler,
    // and takes the crystal value into the page record.
    void UpdateKeywordList();
    const KeywordFeedLists &KeywordFeed() const { return fKeywordFeed; }
    // Keyword lists, the fuse configurator's device and the HEX viewer's page, for this page.
    void Refresh();
    // The page as the HEX viewer shows it: its file, its device and that device's core.
    HexViewerPage HexViewInfo() const;
    void DoDeviceChangedEvent(const QString &DeviceName);
    void DoTextChangedEvent();
    // The text changed: the change timer runs, unless it already does.
    void AdvMemoChange();
    void Timer1Timer();
    // Text dropped from another program.
    void AdvMemoOleDropText();
    // Switches the views ("Source", "Fuses", "Assembler", "Hex File").
    void tsEditorTabsChange(int NewIndex);
    // ---- What the fuse configurator writes into (EditorPageDevice.cpp) -------------------------
    QStringList PageLines() const override;
    int CursorLine() const override;
    bool ReadOnly() const override;
    QString CurrentDevice() override;
    QString DisplayName() const override { return fPageInfo.DisplayName; }
    QString DeviceDeclaredBy(const QString &line) const override;
    void InsertLines(int after, const QStringList &lines) override;
    void ReplaceLines(int first, int count, const QStringList &lines) override;
    void MarkUnsaved() override;
    void ShowSourceView() override;
    void ShowPage() override;
    IFusePageTarget *AddBasicPage(const QString &name) override;

    // The editor the find and replace dialogs work on in the view shown.
    QsciScintilla *SearchTarget() const { return fSearchTarget; }

    // Top lines of the assembler view and the HEX viewer's panes when they were last left;
    // shared by every page.
    static inline int ScrollPosAsm = 0;
    static inline int ScrollPosHexCode = 0;
    static inline int ScrollPosHexData = 0;

    // Bookmarks of this page, in the order they were added.
    const QList<Bookmark> &Bookmarks() const { return fBookmarks; }
    // Bookmarks the caret line under the lowest free number; nothing when the line already
    // carries a mark or all ten numbers are taken.
    void AddBookmark();
    int GetBookmarkNumber() const;  // the lowest free number; -1 when all ten are taken
    bool IsDuplicate(int Number) const;

    // ---- Editing (EditorPageEditing.cpp) -------------------------------------------------------
    // Inserts Text as the line after LineNumber, or as the last line when LineNumber is the last
    // line or beyond; a negative number inserts it first.
    bool InsertLine(int LineNumber, const QString &Text, TLineModifiedState State = lmModified);
    // Comment or uncomment the selected lines; nothing for a selection within one line.
    void BlockComment();
    void BlockUncomment();
    // The caret line's comment mark on or off; nothing while the selection spans lines.
    void ToggleLineComment();
    // A user fold over the selected lines.
    void AddCodeFolding();
    // Removes the caret line's bookmark: its list entry, then its mark.
    void DelBookmark();
    // Removes the list entry of the bookmark now on that line; its mark stays.
    void DelBookmarkAt(int Line);
    void ClearBookmarkList();
    void ToggleBookmark();
    // Step to the bookmark numbered one below or above the one last visited.
    void LastBookmark();
    void NextBookmark();
    // Fills the bookmark menu from the page's list as it opens.
    void BookmarkMenuPopup();
    // Files dropped on the source editor: a ".bas" or ".inc" file replaces the page's text.
    void AdvMemoFileDrop(const QStringList &FileNames);
    // A clip list block dropped at a point of the source editor's view: its code goes in there.
    void DropCode(const QString &Code, const QPoint &Pos);
    // The number of the bookmark last visited, shared by every page.
    static inline int LastBmkIndex = 0;

signals:
    void OnDeviceChange(const QString &Device);
    void OnEditTextChange();
    void HelpRequested(int Context);
    // The view shown changed: the main window shows its bookmark bar only on "Source" and
    // enables Find on every view but "Fuses".
    void OnViewChange(int Index);
    // The find or replace dialog should open with this search text (Ctrl+F, Ctrl+R, the menu).
    void FindRequested(const QString &SearchText);
    void ReplaceRequested(const QString &SearchText);
    // F3: search again for the find dialog's text in this editor.
    void SearchAgainRequested(QsciScintilla *Memo);
    // A dropped file now fills the page: its name and caption changed.
    void FileReplaced(const QString &FileName);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool event(QEvent *event) override;
    bool HelpKey(QEvent *event);  // F1 anywhere on the page
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormCreate();
    void FormShow();
    void FormClose();
    void SetupEditor(CodeEditor &Memo) const;
    void ReadMetaData(const QString &MetaFileName);
    // The feed from what a scan of the text found, when the caller has scanned it anyway.
    void UpdateKeywordList(const TItemLists &Items);
    void ClearDevice();
    // The device the page takes: the text's, else that of the include files the text names,
    // else the project's.
    QString FindDevice(const QString &TextDevice, const QStringList &IncludeNames);
    void ShowViewTabs();
    void SetupContextPopup(bool Visible);
    void CreatePopupItems();
    // The editor's own items, then the page's: for the source and the assembler view alike.
    void ShowMemoPopup(CodeEditor *Memo, const QPoint &Pos);
    void ConnectEditingCommands();
    bool MemoKeyEvent(QEvent *Event);
    void DeleteCaretLine();  // Ctrl+Y and Ctrl+Delete
    bool MemoDragEvent(QEvent *Event);
    // Replaces the selected lines with what Rule makes of them, as one undo step.
    void ChangeSelectedLines(QStringList (*Rule)(const QStringList &, bool));
    static HexFileViewer *HexViewer();

    tSavedStates fSavedState = ssNewUnsaved;
    tEditHighlighter fHighlighter = hlNone;
    PageRecord fPageInfo;
    QString fNotes;
    QStringList fSFRs;
    QStringList fSFRBitNames;
    QStringList fSFRToBitNames;
    QList<Bookmark> fBookmarks;
    TextEncoding fEncoding = TextEncoding::Ansi;  // new pages are written in the ANSI code page
    bool fBound = false;
    FileStamp fDiskStamp;  // the page's file as the page last read or wrote it
    bool fChangeBound = false;
    KeywordFeedLists fKeywordFeed;
    IncludeDeviceCache fIncludeDevices;
    mutable SourceItemCache fItems;  // kept up to date on demand
    int fViewIndex = 0;
    QsciScintilla *fSearchTarget = nullptr;
};

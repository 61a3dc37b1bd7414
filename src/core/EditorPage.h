#pragma once
// The editor page: one per file edited as text. It loads and saves its file, keeps the page
// record, the version numbers and notes, and the metadata file beside a BASIC source.
#include "QMXIDETypes.h"
#include "TextFile.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

class QMenu;
class QTabBar;
class QTimer;
class TAdvMemo;

// F1 on an editor page opens this help topic.
constexpr int EditorPageHelpContext = 40;

struct TBookmark {
    int Index = 0;   // 0 to 9
    int LineNo = 0;  // the line it was set on; not moved by later edits
    QString Caption; // number, ">" and the first 32 characters of the trimmed line
    bool operator==(const TBookmark &) const = default;
};

class TfmEditor : public QWidget {
    Q_OBJECT
public:
    explicit TfmEditor(QWidget *parent = nullptr);
    ~TfmEditor() override;

    // Components, named as the page's objects.
    TAdvMemo *AdvMemo = nullptr;    // the source editor
    TAdvMemo *AdvMemo1 = nullptr;   // the assembler view, hidden
    QTabBar *tsEditorTabs = nullptr;
    QWidget *pnlFuseConfigHldr = nullptr;
    QWidget *pnlHexFileViewer = nullptr;
    QTimer *Timer1 = nullptr;
    QMenu *MemoPopUpExt = nullptr;
    QMenu *BookmarkMenu = nullptr;

    tIDEPageType PageType = ptNone;

    // Loads the file; true when it did. A missing file changes nothing; one that cannot be read
    // changes nothing either, and the reason has been shown.
    bool LoadFile(const QString &FileName);
    // Writes the page to FileName, then its metadata file. False when the source was not written
    // (the reason has been shown, or the user cancelled); the page then keeps its file name and
    // stays modified.
    bool SaveFile(const QString &FileName);
    TPageInfo GetPageInfo() const { return fPageInfo; }
    TPageInfo PageInfo() const { return fPageInfo; }
    void SetPageInfo(const TPageInfo &Value) { fPageInfo = Value; }
    void UpdatePageInfo(const QString &FileName);
    void UpdateVersion(const TVersion &NewVersion);
    void SetHighlighter(tEditHighlighter Value);
    tEditHighlighter Highlighter() const { return fHighlighter; }
    // Writes the metadata file of a BASIC source or include file; other pages have none.
    // False, with the reason, when it could not be written.
    bool SaveMetaData(QString *Error = nullptr);

    QString Notes() const { return fNotes; }
    void SetNotes(const QString &Value) { fNotes = Value; }
    tSavedStates SavedState() const { return fSavedState; }
    void SetSavedState(tSavedStates Value) { fSavedState = Value; }
    QString FileName() const { return fPageInfo.Filename; }
    bool Modified() const;  // the source editor's modified flag, the one that counts
    TAdvMemo *Editor() const { return AdvMemo; }
    TextEncoding Encoding() const { return fEncoding; }

    // Register and bit names of the page's device.
    const QStringList &SFRs() const { return fSFRs; }
    const QStringList &SFRBitNames() const { return fSFRBitNames; }
    const QStringList &SFRToBitNames() const { return fSFRToBitNames; }

    // Bookmarks of this page, in the order they were added.
    const QList<TBookmark> &Bookmarks() const { return fBookmarks; }
    // Bookmarks the caret line under the lowest free number; nothing when the line already
    // carries a mark or all ten numbers are taken.
    void AddBookmark();
    int GetBookmarkNumber() const;  // the lowest free number; -1 when all ten are taken
    bool IsDuplicate(int Number) const;

signals:
    void OnDeviceChange(const QString &Device);
    void OnEditTextChange();
    void HelpRequested(int Context);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormCreate();
    void FormShow();
    void FormClose();
    void AdvMemoChange();
    void SetupEditor(TAdvMemo &Memo) const;
    void ReadMetaData(const QString &MetaFileName);
    void ClearDevice();

    tSavedStates fSavedState = ssNewUnsaved;
    tEditHighlighter fHighlighter = hlNone;
    TPageInfo fPageInfo;
    QString fNotes;
    QStringList fSFRs;
    QStringList fSFRBitNames;
    QStringList fSFRToBitNames;
    QList<TBookmark> fBookmarks;
    TextEncoding fEncoding = TextEncoding::Ansi;  // new pages are written in the ANSI code page
    bool fChangeBound = false;
};

#include "editor/EditorPage.h"

#include "CodeEditor.h"
#include "editor/EditingRules.h"
#include "ColorRef.h"
#include "editor/EditorPageServices.h"
#include "HelpSystem.h"
#include "editor/MetaDataFile.h"
#include "Prompter.h"
#include "language/BasicLexer.h"
#include "settings/Settings.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMimeData>
#include <QMenu>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {

EditorPreferences MemoPrefs()
{
    if (IDESettings)
        return IDESettings->MemoPrefs();
    EditorPreferences prefs;  // no settings object (a tool or test on its own): a plain, usable editor
    prefs.FontName = QStringLiteral("Courier New");
    prefs.FontSize = 10;
    prefs.TabWidth = 4;
    prefs.ShowLeftHandGutter = true;
    prefs.ShowLineNumbers = true;
    return prefs;
}

bool SaveMetaDataPreference() { return IDESettings ? IDESettings->Preferences().SaveMetaData : true; }

// No colour stays invalid: no active line is drawn.
QColor Colour(TColorRef value)
{
    return value == clNone ? QColor() : colorFromRef(value);
}

EditorPageServices &Services() { return EditorPageServices::instance(); }

}  // namespace

EditorPage::EditorPage(QWidget *parent)
    : QWidget(parent)
{
    FormCreate();
}

EditorPage::~EditorPage() = default;

void EditorPage::FormCreate()
{
    setObjectName(QStringLiteral("fmEditor"));
    setWindowTitle(QStringLiteral("ActivePageHolder"));
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    fSavedState = ssNewUnsaved;

    AdvMemo = new CodeEditor(this);
    AdvMemo->setObjectName(QStringLiteral("AdvMemo"));
    AdvMemo1 = new CodeEditor(this);
    AdvMemo1->setObjectName(QStringLiteral("AdvMemo1"));
    pnlFuseConfigHldr = new QWidget(this);
    pnlFuseConfigHldr->setObjectName(QStringLiteral("pnlFuseConfigHldr"));
    pnlHexFileViewer = new QWidget(this);
    pnlHexFileViewer->setObjectName(QStringLiteral("pnlHexFileViewer"));
    tsEditorTabs = new QTabBar(this);
    tsEditorTabs->setObjectName(QStringLiteral("tsEditorTabs"));
    tsEditorTabs->setShape(QTabBar::RoundedSouth);
    tsEditorTabs->setExpanding(false);
    tsEditorTabs->setDrawBase(false);
    for (const char *caption : {"Source", "Fuses", "Assembler", "Hex File"})
        tsEditorTabs->addTab(QString::fromLatin1(caption));
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &EditorPage::Timer1Timer);
    // The declarations of the text follow its edits line by line.
    connect(AdvMemo, &CodeEditor::LinesEdited, this, [this](int line, int linesAdded) { fItems.Edited(line, linesAdded); });
    connect(AdvMemo, &CodeEditor::TextReplaced, this, [this] { fItems.Invalidate(); });
    MemoPopUpExt = new QMenu(this);
    MemoPopUpExt->setObjectName(QStringLiteral("MemoPopUpExt"));
    CreatePopupItems();
    BookmarkMenu = new QMenu(this);
    BookmarkMenu->setObjectName(QStringLiteral("BookmarkMenu"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (QWidget *w : {static_cast<QWidget *>(AdvMemo), static_cast<QWidget *>(AdvMemo1), pnlFuseConfigHldr,
                       pnlHexFileViewer})
        layout->addWidget(w, 1);
    layout->addWidget(tsEditorTabs);
    // The shared fuse configurator and HEX viewer fill their panel when the main window puts them in.
    for (QWidget *holder : {pnlFuseConfigHldr, pnlHexFileViewer}) {
        auto *fill = new QVBoxLayout(holder);
        fill->setContentsMargins(0, 0, 0, 0);
        holder->hide();
    }

    SetupEditor(*AdvMemo);
    AdvMemo->setAcceptDrops(true);
    // The options dialog's boxes as they stand, edited or not, decide for a new page.
    const EditorSwitchStates switches = Services().EditorSwitches();
    AdvMemo->SetShowModifications(switches.Modifications);
    AdvMemo->SetCodeFolding(switches.CodeFolding);

    tsEditorTabs->hide();
    connect(tsEditorTabs, &QTabBar::currentChanged, this, &EditorPage::tsEditorTabsChange);
    fSearchTarget = AdvMemo;
    AdvMemo->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(AdvMemo, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) { ShowMemoPopup(AdvMemo, pos); });

    SetupEditor(*AdvMemo1);
    AdvMemo1->setAcceptDrops(false);
    AdvMemo1->viewport()->setAcceptDrops(false);  // drops arrive at the viewport
    AdvMemo1->setReadOnly(true);
    AdvMemo1->SetHorizontalScrollBar(false);
    AdvMemo1->setFont(AdvMemo->font());
    AdvMemo1->hide();
    Services().AttachStyler(*AdvMemo1, true);

    // F1 anywhere on the page: the editors take keys first, so they are watched too.
    AdvMemo->installEventFilter(this);
    AdvMemo1->installEventFilter(this);
    AdvMemo->viewport()->installEventFilter(this);  // drops: clips, and text from another program
    ConnectEditingCommands();
}

void EditorPage::SetupEditor(CodeEditor &Memo) const
{
    const EditorPreferences prefs = MemoPrefs();
    QFont font(prefs.FontName.isEmpty() ? QStringLiteral("Courier New") : prefs.FontName,
               prefs.FontSize > 0 ? prefs.FontSize : 10);
    font.setStyleHint(QFont::TypeWriter);
    Memo.setFont(font);
    Memo.setMarginsFont(font);
    const QColor buttonFace = palette().color(QPalette::Button);
    Memo.setMarginsBackgroundColor(buttonFace);
    Memo.setFoldMarginColors(buttonFace, buttonFace);
    Memo.SetGutterShown(prefs.ShowLeftHandGutter);
    Memo.SetLineNumbersShown(prefs.ShowLeftHandGutter && prefs.ShowLineNumbers);
    Memo.SetRightMargin(prefs.RightMarginPos, prefs.ShowRightMargin);
    Memo.setTabWidth(prefs.TabWidth < 1 ? 4 : prefs.TabWidth);
    Memo.setAutoIndent(prefs.SmartTabs);
    const QColor page = Colour(prefs.PageColour);
    if (page.isValid())
        Memo.setPaper(page);
    Memo.SetActiveLineColour(Colour(prefs.ActiveLine));
    Memo.setSelectionForegroundColor(Qt::white);
    Memo.setSelectionBackgroundColor(QColor(0, 0, 128));
    Memo.setIndentationGuides(true);
    Memo.SetFoldLineColour(QColor(0, 0, 255));
}

// ---- Life cycle ----------------------------------------------------------------------------------

void EditorPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    FormShow();
}

void EditorPage::FormShow()
{
    // Plain text and other files get no styler; the fuse configurator and HEX viewer forms
    // that live in the panels of a BASIC page are shown by their view tabs.
    Services().AttachStyler(*AdvMemo, fHighlighter == hlTavrin);
    AdvMemo->show();
    if (!fChangeBound) {
        connect(AdvMemo, &QsciScintilla::textChanged, this, &EditorPage::AdvMemoChange);
        fChangeBound = true;
    }
    AdvMemo->SetCodeFolding(MemoPrefs().ShowCodeFolding);
}

void EditorPage::closeEvent(QCloseEvent *event)
{
    FormClose();
    event->accept();
}

void EditorPage::FormClose()
{
    // The metadata file goes with the file on disk: a text given up at the close leaves it as it
    // was, since bookmarks and folds of that text would land on the wrong lines of the file. A
    // metadata file that cannot be written is told of, but never holds a close up.
    if (SaveMetaDataPreference() && fSavedState != ssNewUnsaved && !Modified())
        SaveMetaDataOrSay();
    hide();
}

bool EditorPage::HelpKey(QEvent *event)
{
    return HelpSystem::handleHelpKey(event, [this] { emit HelpRequested(EditorPageHelpContext); });
}

bool EditorPage::event(QEvent *event) { return HelpKey(event) || QWidget::event(event); }

bool EditorPage::eventFilter(QObject *watched, QEvent *event)
{
    // The editors take keys first, F1 too.
    if (HelpKey(event))
        return true;
    if (watched == AdvMemo && MemoKeyEvent(event))
        return true;
    if (watched == AdvMemo->viewport() && MemoDragEvent(event))
        return true;
    if (event->type() == QEvent::KeyPress && watched == AdvMemo) {
        // Ctrl+Space offers the words that complete the one being typed.
        const auto *key = static_cast<QKeyEvent *>(event);
        auto *lexer = qobject_cast<BasicLexer *>(AdvMemo->lexer());
        if (lexer && key->key() == Qt::Key_Space && key->modifiers() == Qt::ControlModifier) {
            lexer->ShowCompletionList();
            return true;
        }
    }
    if (event->type() == QEvent::Drop && watched == AdvMemo->viewport()) {
        const QMimeData *data = static_cast<QDropEvent *>(event)->mimeData();
        // Dropped files open as pages elsewhere; dropped text is in the editor once the drop ends.
        if (data && data->hasText() && !data->hasUrls())
            QTimer::singleShot(0, this, &EditorPage::AdvMemoOleDropText);
    }
    return QWidget::eventFilter(watched, event);
}

// ---- File ----------------------------------------------------------------------------------------

bool EditorPage::Modified() const { return AdvMemo->Modified(); }

bool EditorPage::LoadFile(const QString &FileName)
{
    if (!QFileInfo(FileName).isFile())
        return false;
    tsEditorTabs->hide();
    const bool basic = MetaDataFile::KeepsMetaData(FileName);

    const TextLoadResult text = TextFile::load(FileName);
    if (!text.ok) {
        showError("Cannot open " + FileName + ": " + text.error);
        return false;
    }
    fPageInfo.Filename = FileName;
    fEncoding = text.encoding;
    fBound = true;
    fDiskStamp = text.stamp;
    fBookmarks.clear();  // the marks go with the old text
    const int tabWidth = MemoPrefs().TabWidth;
    if (!basic) {
        AdvMemo->LoadLines(text.lines, tabWidth);
        fSavedState = ssSaved;
        return true;
    }

    // Version and notes belong to the file: a page loaded again must not pass on the last file's.
    fPageInfo.VersionMajor = fPageInfo.VersionMinor = fPageInfo.VersionRelease = fPageInfo.VersionBuild = 0;
    fNotes.clear();
    {
        const CodeEditor::RepaintSuspender suspended(*AdvMemo);
        AdvMemo->LoadLines(text.lines, tabWidth);
        const QString metaFile = MetaDataFile::MetaDataPath(FileName);
        if (SaveMetaDataPreference() && QFileInfo(metaFile).isFile())
            ReadMetaData(metaFile);
        Services().AttachStyler(*AdvMemo1, true);
        // What the lines declare, as the editor holds them (tabs turned to blanks), from the lines
        // in hand rather than read back.
        fItems.Reset(text.lines, [tabWidth](const QString &line, QString &buffer) {
            return CodeEditor::LoadedLine(line, tabWidth, buffer);
        });
        UpdatePageInfo(FileName);
    }
    Timer1->stop();  // the load itself is no edit: the page has just read its device
    fSavedState = ssSaved;
    return true;
}

void EditorPage::ReadMetaData(const QString &MetaFileName)
{
    const MetaData data = MetaDataFile::Read(MetaFileName, AdvMemo->LineCount());
    for (int line : data.Bookmarks) {
        AdvMemo->SetActiveLine(line);
        AddBookmark();
    }
    QList<UserFold> folds;
    for (const MetaFold &fold : data.Folds)
        folds << UserFold{fold.Start, fold.End};
    AdvMemo->AddFolds(folds);
    fPageInfo.VersionMajor = data.Version.Major;
    fPageInfo.VersionMinor = data.Version.Minor;
    fPageInfo.VersionRelease = data.Version.Release;
    fPageInfo.VersionBuild = data.Version.Build;
    fNotes = data.Notes;
    if (data.ActiveLine >= 0)
        AdvMemo->SetActiveLine(data.ActiveLine);
}

bool EditorPage::SaveFile(const QString &FileName)
{
    if (fSavedState == ssSaved && !Modified() && FileName == fPageInfo.Filename)
        return true;
    // Another program may have written the file since: its text is not lost unasked.
    if (fBound && FileName == fPageInfo.Filename) {
        const FileStamp onDisk = FileStamp::of(FileName);
        if (onDisk.exists && !onDisk.sameSizeAndTime(fDiskStamp) &&
            askQuestion(FileName + " was changed on disk since this page read or wrote it.\rOverwrite it?",
                        mbYes | mbNo) != mbYes)
            return false;
    }

    AdvMemo->TrimTrailingBlanks();
    const TextSaveResult saved = TextFile::save(FileName, AdvMemo->Lines(), fEncoding);
    if (saved.cancelled)
        return false;
    if (!saved.ok) {
        showError("Cannot save " + FileName + ": " + saved.error);
        return false;
    }
    fPageInfo.Filename = FileName;
    fEncoding = saved.encoding;
    fBound = true;
    fDiskStamp = saved.stamp;
    AdvMemo->SetModified(false);
    AdvMemo->ClearChangeMarks();
    fSavedState = ssSaved;
    if (SaveMetaDataPreference())
        SaveMetaDataOrSay();
    return true;
}

void EditorPage::SaveMetaDataOrSay()
{
    QString error;
    if (!SaveMetaData(&error))
        showError("Cannot save " + MetaDataFile::MetaDataPath(fPageInfo.Filename) + ": " + error);
}

bool EditorPage::SaveMetaData(QString *Error)
{
    if (!MetaDataFile::KeepsMetaData(fPageInfo.Filename))
        return true;
    MetaData data;
    data.ActiveLine = AdvMemo->ActiveLine();
    data.Version = {fPageInfo.VersionMajor, fPageInfo.VersionMinor, fPageInfo.VersionRelease,
                    fPageInfo.VersionBuild};
    data.Notes = fNotes;
    data.Bookmarks = AdvMemo->BookmarkedLines();
    for (const UserFold &fold : AdvMemo->UserFolds())
        data.Folds << MetaFold{fold.Start, fold.End};
    QString error;
    const bool ok = MetaDataFile::Write(fPageInfo.Filename, data, &error);
    if (Error)
        *Error = error;
    return ok;
}

void EditorPage::BindToFile(const QString &FileName)
{
    UpdatePageInfo(FileName);
    fBound = true;
    fDiskStamp = FileStamp::of(FileName);
}

// ---- Page record ---------------------------------------------------------------------------------

const SourceItemCache &EditorPage::SourceItems() const
{
    fItems.Refresh([this](int line) { return AdvMemo->LineText(line); }, [this] { return AdvMemo->Lines(); });
    return fItems;
}

void EditorPage::UpdatePageInfo(const QString &FileName)
{
    fPageInfo.DisplayName = QFileInfo(FileName).completeBaseName();
    fPageInfo.Filename = FileName;
    const TItemLists items = SourceItems().Items(PageScanCategories);
    fPageInfo.Device = FindDevice(items[caDevice].join(QLatin1Char(',')), items[caIncludes]);
    if (fPageInfo.Device.isEmpty())
        ClearDevice();
    else
        fPageInfo.DeviceCore = LoadPPIFile(fPageInfo.Device);
    // The device just read decides the views, also for a page the project gave its text.
    ShowViewTabs();
    UpdateKeywordList(items);
    fPageInfo.Modified = false;
    fPageInfo.PageSize = 4;
}

void EditorPage::ClearDevice()
{
    // No device: nothing of an earlier one may linger in the tabs, menus or explorers.
    fPageInfo.DeviceCore = 0;
    fSFRs.clear();
    fSFRBitNames.clear();
    fSFRToBitNames.clear();
}

void EditorPage::UpdateVersion(const VersionNumbers &NewVersion)
{
    fPageInfo.VersionMajor = NewVersion.Major;
    fPageInfo.VersionMinor = NewVersion.Minor;
    fPageInfo.VersionRelease = NewVersion.Release;
    fPageInfo.VersionBuild = NewVersion.Build;
    fSavedState = ssUnsaved;
    AdvMemo->SetModified(true);
}

void EditorPage::SetHighlighter(tEditHighlighter Value) { fHighlighter = Value; }

// ---- Bookmarks -----------------------------------------------------------------------------------

bool EditorPage::IsDuplicate(int Number) const
{
    for (const Bookmark &b : fBookmarks)
        if (b.Index == Number)
            return true;
    return false;
}

int EditorPage::GetBookmarkNumber() const
{
    for (int n = 0; n < CodeEditor::BookmarkSlots; ++n)
        if (!IsDuplicate(n))
            return n;
    return -1;
}

void EditorPage::AddBookmark()
{
    const int line = AdvMemo->ActiveLine();
    if (AdvMemo->HasBookmark(line))
        return;
    const int n = GetBookmarkNumber();
    if (n < 0 || !AdvMemo->SetBookmark(n, line))
        return;
    fBookmarks.append({n, line, EditingRules::BookmarkCaption(n, AdvMemo->LineText(line))});
}

// The page manager of the main window: the page tabs and the kind of each, opening files into
// pages of the right kind, new pages, the page switch that binds the tools to the selected
// page, saving and closing with their questions, the title, the status bar and action states.
#include "mainwindow/MainWindow.h"
#include "mainwindow/PageBatch.h"
#include "mainwindow/PageStack.h"

#include "wizards/InterruptNames.h"
#include "wizards/PinDefinitions.h"

#include "AccessKeys.h"
#include "mainwindow/ApplicationForms.h"
#include "build/BuildCommands.h"
#include "pages/DocumentPage.h"
#include "CodeEditor.h"
#include "editor/EditorPage.h"
#include "fuses/FuseConfigurator.h"
#include "hex/HexFileViewer.h"
#include "IDEIcons.h"
#include "mainwindow/RecentFilesMenu.h"
#include "pages/PdfExplorer.h"
#include "pages/PdfPage.h"
#include "Prompter.h"
#include "WinPaths.h"
#include "explorers/CodeExplorer.h"
#include "options/OptionsDialog.h"
#include "settings/Settings.h"
#include "project/ProjectManager.h"
#include "pages/WelcomePage.h"
#include "build/MessagesPane.h"
#include "build/VersionPane.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QTimer>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QSignalBlocker>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>

namespace {

const QString AppTitle = QStringLiteral("Tavrin Studio");

// The program's name, and the page's name after a dash when there is one: without a page the
// title is the name alone, as at start, never a dash followed by nothing.
QString titleNaming(const QString &page)
{
    return page.isEmpty() ? AppTitle : AppTitle + QStringLiteral(" - ") + page;
}
const QString WelcomeName = QStringLiteral("Welcome");

// The page name a tab shows: the file name without folder and extension.
QString captionOf(const QString &fileName)
{
    return QFileInfo(fileName).completeBaseName();
}

// A tab, like a menu, takes "&" for the mark of a shortcut key; doubled, it shows as itself.
QString mnemonicSafe(const QString &caption)
{
    return QString(caption).replace('&', QLatin1String("&&"));
}

// Restores the cursor on every road out of OpenPage.
struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

void placeInto(QWidget *form, QWidget *holder)
{
    if (!form || !holder || form->parentWidget() == holder)
        return;
    form->setParent(holder);
    if (holder->layout())
        holder->layout()->addWidget(form);
    form->show();  // a widget given a new parent is hidden until shown
}

}  // namespace

// ---- The page list beside the tabs ----

void MainWindow::AddPage(tIDEPageType Kind, QWidget *Form)
{
    FormsList.append({Kind, Form});
    formPlaces.remember(Form, int(FormsList.size()) - 1);
}

void MainWindow::RemovePage(int Index)
{
    if (Index >= 0 && Index < FormsList.size()) {
        formPlaces.forget(FormsList[Index].form);
        FormsList.removeAt(Index);
        pageFiles = {};
    }
}

tIDEPageType MainWindow::PageType(int Index) const
{
    return Index >= 0 && Index < FormsList.size() ? FormsList[Index].kind : ptNone;
}

QWidget *MainWindow::PageForm(int Index) const
{
    return Index >= 0 && Index < FormsList.size() ? FormsList[Index].form.data() : nullptr;
}

int MainWindow::PageCount() const
{
    return EditorTabs->count();
}

QString MainWindow::TabCaption(int Index) const
{
    return EditorTabs->tabText(Index).replace(QLatin1String("&&"), QLatin1String("&"));
}

void MainWindow::SetTabCaption(int Index, const QString &Caption)
{
    EditorTabs->setTabText(Index, mnemonicSafe(Caption));
}

int MainWindow::TabOfForm(const QWidget *Form) const
{
    return formPlaces.find(Form, int(FormsList.size()), [this](int i) -> const QWidget * { return FormsList[i].form; });
}

void MainWindow::SelectTab(int Index)
{
    // Selecting a page tab in code never runs the page switch.
    const QSignalBlocker block(EditorTabs);
    EditorTabs->setCurrentIndex(Index);
}

EditorPage *MainWindow::ActivePage() const { return ActiveEditor.data(); }

void MainWindow::SelectPage(int Index, bool Announce)
{
    if (Announce)
        EditorTabs->setCurrentIndex(Index);  // the page switch follows the tab
    else
        SelectTab(Index);
}

void MainWindow::ShowProjectPane() { tsRHTabs->setCurrentIndex(1); }

void MainWindow::ShowPage(QWidget *Form)
{
    if (!Form || pageStack->indexOf(Form) < 0)
        return;
    pageStack->setCurrentWidget(Form);
    // The page shown takes the keys: an editor page its text, the welcome page scrolls, a PDF
    // page pages; the empty page area takes them and does nothing. Left to Qt, they would go to
    // the first control that takes focus: the programmer selector, which they would change.
    if (auto *editor = qobject_cast<EditorPage *>(Form))
        editor->AdvMemo->setFocus();
    else
        Form->setFocus();
}

QIcon MainWindow::PageIcon(tIDEPageType Kind) const
{
    switch (Kind) {
    case ptEditor:
        return ideIcon({"text-x-generic"});
    case ptPDF:
        return ideIcon({"x-office-document"});
    case ptWelcom:
        return ideIcon({"go-home", "user-home"});
    default:
        return ideIcon({"image-x-generic"});
    }
}

QString MainWindow::MakeUniqueName(const QString &Name) const
{
    const auto taken = [this](const QString &candidate) {
        for (int i = 0; i < EditorTabs->count(); ++i)
            if (TabCaption(i) == candidate)
                return true;
        return false;
    };
    if (!taken(Name))
        return Name;
    for (int n = 1;; ++n)
        if (!taken(Name + QString::number(n)))
            return Name + QString::number(n);
}

// ---- Adding pages ----

EditorPage *MainWindow::AddEditPage(const QString &PageName, tEditHighlighter pHighlighter)
{
    auto *editor = new EditorPage(pnlEditPage);
    AddPage(ptEditor, editor);
    const QString caption = captionOf(PageName);
    EditorTabs->addTab(PageIcon(ptEditor), mnemonicSafe(caption));
    pageStack->AddPage(editor);
    editor->SetHighlighter(pHighlighter);
    PageRecord info = editor->GetPageInfo();
    info.DisplayName = caption;
    info.Filename = PageName;
    editor->SetPageInfo(info);
    connect(editor->AdvMemo, &CodeEditor::cursorPositionChanged, this, &MainWindow::OnMemoClickEvent);
    connect(editor->AdvMemo, &CodeEditor::textChanged, this, &MainWindow::OnMemoChangeEvent);
    connect(editor->AdvMemo, &CodeEditor::modificationChanged, this, [this, editor] {
        if (editor == ActiveEditor)
            ShowEditState();
    });
    tbtnGoToBookmark->setMenu(editor->BookmarkMenu);
    fmCodeExplorerVT->SetEnabledState(pHighlighter == hlTavrin);
    // The status bar shows the device of the page shown, never that of a page behind it.
    connect(editor, &EditorPage::OnDeviceChange, this, [this, editor](const QString &device) {
        if (editor == ActiveEditor)
            UpdateDevice(device);
    });
    connect(editor, &EditorPage::OnViewChange, this, [this, editor](int view) {
        tbBookmarks->setVisible(view == 0);  // bookmarks belong to the source
        actFind->setEnabled(view != 1);      // the fuse grid has nothing to find
        if (editor == ActiveEditor)
            AimSearchDialogs(editor->SearchTarget());
    });
    ConnectPageCommands(editor);
    if (shown)
        connect(editor, &EditorPage::OnEditTextChange, fmCodeExplorerVT, &CodeExplorer::UpdateExplorer);
    // A BASIC page starts with the file header when the user wants one (a file loaded next replaces it).
    if (pHighlighter == hlTavrin && IDESettings && IDESettings->HeaderPrefs().AddFileHeader) {
        const QStringList header = fmOptions->FileHeaderLines();
        editor->AdvMemo->LoadLines(header, IDESettings->MemoPrefs().TabWidth);
        editor->AdvMemo->SetActiveLine(std::max(0, int(header.size()) - 1));
    }
    SelectTab(EditorTabs->count() - 1);
    ShowPage(editor);
    ActiveEditor = editor;
    SetEditorActState(easEdit);
    SetFileActStates();
    CurrentPage = ptEditor;
    return editor;
}

// A PDF or document page joins the tabs and becomes the selected page; it has no editing.
void MainWindow::ShowViewerPage(tIDEPageType Kind, QWidget *Page, const QString &Name)
{
    AddPage(Kind, Page);
    EditorTabs->addTab(PageIcon(Kind), mnemonicSafe(Name));
    pageStack->AddPage(Page);
    ShowPage(Page);
    SelectTab(EditorTabs->count() - 1);
    SetEditorActState(easDisabled);
    CurrentPage = Kind;
}

void MainWindow::AddPDFPage(const QString &Name)
{
    auto *page = new PdfPage(pnlEditPage);
    fmPDFPage = page;
    page->FileName = Name;
    ShowViewerPage(ptPDF, page, Name);
}

void MainWindow::AddDocPage(const QString &Name)
{
    auto *page = new DocumentPage(pnlEditPage);
    fmDocPage = page;
    page->FileName = Name;
    ShowViewerPage(ptDoc, page, Name);
}

void MainWindow::AddWelcome()
{
    if (!fmWelcome)
        return;
    AddPage(ptWelcom, fmWelcome);
    EditorTabs->addTab(PageIcon(ptWelcom), WelcomeName);
    SelectTab(EditorTabs->count() - 1);
    if (pageStack->indexOf(fmWelcome) < 0)
        pageStack->AddPage(fmWelcome);
    fmWelcome->FileName = WelcomeName;
    connect(fmWelcome, &WelcomePage::On_OpenPage, this, &MainWindow::OnOpenPageEvent, Qt::UniqueConnection);
    connect(fmWelcome, &WelcomePage::On_OpenProj, this, &MainWindow::OnOpenProjEvent, Qt::UniqueConnection);
    connect(fmWelcome, &WelcomePage::On_NewProj, this, &MainWindow::OnNewProjEvent, Qt::UniqueConnection);
    ShowPage(fmWelcome);
    CurrentPage = ptWelcom;
    SetEditorActState(easDisabled);
}

// ---- New pages ----

void MainWindow::actNewSourceExecute()
{
    QString folder = IDESettings->Preferences().DefSourcePath;
    if (!folder.isEmpty() && !folder.endsWith('/'))
        folder += '/';
    AddEditPage(folder + MakeUniqueName("Untitled"), hlTavrin);
    pnlEditHeader->setVisible(EditorTabs->count() > 0);
    EditorTabsChange();
}

void MainWindow::actNewTextExecute()
{
    AddEditPage(MakeUniqueName("Untitled"), hlNone);
    pnlEditHeader->setVisible(EditorTabs->count() > 0);
    EditorTabsChange();
}

// ---- Opening ----

QString MainWindow::PageFile(int Index) const
{
    if (PageType(Index) == ptEditor)
        if (auto *editor = qobject_cast<EditorPage *>(PageForm(Index)))
            return editor->FileName();
    if (PageType(Index) == ptPDF)
        if (auto *page = qobject_cast<PdfPage *>(PageForm(Index)))
            return page->FileName;
    return {};
}

int MainWindow::IndexedPageOf(const FileIdentity &Identity, const WinPaths::SameFileAs &Wanted) const
{
    if (pageFiles.snapshot != FileSystemSnapshot::Current())
        pageFiles = {FileSystemSnapshot::Current(), 0, {}};
    // Pages are added at the end; a removal starts the index again.
    for (; pageFiles.indexed < FormsList.size(); ++pageFiles.indexed) {
        const FileIdentity file = FileSystemSnapshot::identity(PageFile(pageFiles.indexed));
        if (file.exists)
            pageFiles.pages.insert(file, FormsList[pageFiles.indexed].form);
    }
    int first = -1;
    for (const QPointer<QWidget> &form : pageFiles.pages.values(Identity)) {
        const int tab = TabOfForm(form);
        if (tab >= 0 && (first < 0 || tab < first) && Wanted(PageFile(tab)))
            first = tab;
    }
    return first;
}

bool MainWindow::PageIsOpen(const QString &FileName, int &Index) const
{
    // A page shows a file, whatever path it was reached by: links, hard links or "..", but
    // never a name spelled in another case, since Linux file names differ by case.
    const WinPaths::SameFileAs wanted(FileName);
    const FileIdentity identity = FileSystemSnapshot::identity(FileName);
    if (FileSystemSnapshot::Current() && identity.exists) {
        // Opening a long list in one go: the file's page is found without asking every page.
        const int page = IndexedPageOf(identity, wanted);
        Index = page >= 0 ? page : EditorTabs->count();
        return page >= 0;
    }
    for (int i = 0; i < EditorTabs->count(); ++i)
        if (wanted(PageFile(i))) {
            Index = i;
            return true;
        }
    Index = EditorTabs->count();
    return false;
}

void MainWindow::OpenPage(const QString &FileName, bool IsReadOnly, tEditHighlighter Highlighter, bool ShowNow)
{
    int index = -1;
    const QFileInfo info(FileName);
    if (FileName == WelcomeName) {
        // The name is the welcome page's before it is a file's; an open welcome tab is reused.
        for (int i = 0; i < EditorTabs->count(); ++i)
            if (PageType(i) == ptWelcom)
                index = i;
        if (index >= 0) {
            SelectTab(index);
            EditorTabsChange();
        } else {
            AddWelcome();
            if (ShowNow)
                EditorTabsChange();
        }
        SetFileActStates();
        return;
    }
    if (PageIsOpen(FileName, index)) {
        SelectTab(index);
        EditorTabsChange();
        SetFileActStates();
        return;
    }
    if (!info.isFile()) {
        SetFileActStates();
        return;
    }

    const WaitCursor wait;
    const QString caption = captionOf(FileName);
    const QString ext = "." + info.suffix().toLower();
    const bool hasExtension = !info.suffix().isEmpty();
    bool opened = true;
    if (ext == ".bas" || ext == ".inc" || ext == ".txt" || ext == ".dat" || ext == ".log") {
        const bool basic = ext == ".bas" || ext == ".inc";
        EditorPage *editor = AddEditPage(FileName, basic ? Highlighter : hlNone);
        if (basic)
            editor->AdvMemo->SetCodeFolding(false);
        if (!editor->LoadFile(FileName)) {
            // A page that could not read its file must not stay bound to it: a later save
            // would overwrite the file with an empty text.
            FreeEditor(editor);
            EditorTabsChange();
            SetFileActStates();
            return;
        }
        editor->AdvMemo->setReadOnly(IsReadOnly);
        if (basic) {
            editor->SetHighlighter(hlTavrin);
            pnlEditHeader->show();
            tbBookmarks->show();
            SetEditorActState(easEdit);
            Build->ProcessResults(editor->GetPageInfo().Filename, true);
        }
    } else if (ext == ".pdf") {
        AddPDFPage(caption);
        fmPDFPage->LoadFromFile(FileName);
        SetEditorActState(easDisabled);
        tbBookmarks->hide();
        SelectPaneTab(tsLHTabs, 2);
    } else if (hasExtension && DocumentPage::DocSupported(ext)) {
        AddDocPage(caption);
        fmDocPage->LoadFromFile(FileName);
    } else {
        opened = false;
    }

    if (opened) {
        if (ShowNow)
            EditorTabsChange();
        if (!IsReadOnly && ActiveEditor && ActiveEditor->SavedState() > ssNewUnsaved)
            MRU->AddFile(FileName);
        QString title;
        if (!IDESettings->Preferences().ShowFullFileNamePathinAppTitle)
            title = TabCaption(EditorTabs->currentIndex());
        else if (ext == ".pdf")
            title = fmPDFPage ? fmPDFPage->FileName : QString();
        else if (CurrentPage == ptDoc)
            title = fmDocPage ? fmDocPage->FileName : QString();
        else if (ActiveEditor)
            title = ActiveEditor->GetPageInfo().Filename;
        setWindowTitle(titleNaming(title));
        if (IsReadOnly)
            statusPanels[2]->setText("Read Only");
    }
    SetFileActStates();
}

void MainWindow::actOpenExecute()
{
    const QString file = Prompter::instance().openFileName(
        "Open Existing File", IDESettings->Preferences().DefSourcePath,
        "Basic Files (.bas)|*.bas|Includes (.inc)|*.inc|Text Files (*.txt, *.dat, *.log)|*.txt;*.dat;*.log|"
        "PDF Files (*.pdf)|*.pdf|Any File|*.*");
    if (!file.isEmpty())
        OpenPage(file, false, hlTavrin, true);
    SetFileActStates();
}

void MainWindow::actWelcomeExecute()
{
    OpenPage(WelcomeName, true, hlNone, true);
}

void MainWindow::MRUMenuClick(QObject *, const QString &Filename)
{
    if (!QFileInfo::exists(Filename))
        return;
    OnOpenPageEvent(Filename, false);
}

void MainWindow::OnOpenPageEvent(const QString &FileName, bool AsReadOnly)
{
    if (FileName.endsWith(".xvproj") && QFileInfo::exists(FileName)) {
        SelectPaneTab(tsRHTabs, 1);
        fmProjManager->OpenProject(FileName);
        return;
    }
    OpenPage(FileName, AsReadOnly, hlTavrin, true);
}

void MainWindow::OnNewPageEvent(const QString &FileName, tFileCategory Category)
{
    AddEditPage(FileName, Category == fcSources || Category == fcLibraries ? hlTavrin : hlNone);
    pnlEditHeader->setVisible(EditorTabs->count() > 0);
    EditorTabsChange();
    emit On_PageCreated(this, MakeUniqueName(FileName));
}

void MainWindow::OnOpenProjEvent()
{
    SelectPaneTab(tsRHTabs, 1);
    fmProjManager->actOpenProjectExecute();
}

void MainWindow::OnNewProjEvent()
{
    SelectPaneTab(tsRHTabs, 1);
    fmProjManager->actNewProjectExecute();
}

// ---- The page switch ----

void MainWindow::RemovePDFExplorerTab()
{
    if (tsLHTabs->count() != 4)
        return;
    // The removal must not show the PDF panel again while the kind is still PDF.
    const bool wasPdf = tsLHTabs->currentIndex() == 2;
    {
        const QSignalBlocker block(tsLHTabs);
        tsLHTabs->removeTab(2);
    }
    if (wasPdf)
        tsLHTabsChange(tsLHTabs->currentIndex());
}

void MainWindow::EditorTabsChange()
{
    const int index = EditorTabs->currentIndex();
    ClearOutput();
    SelectPaneTab(tsInfo, 0);
    // Every panel belongs to the page shown: an editor page fills them in again below.
    for (QLabel *panel : std::as_const(statusPanels))
        panel->clear();
    ActiveEditor = nullptr;
    AimSearchDialogs(nullptr);
    fmCodeExplorerVT->SetEnabledState(false);
    fmPDFExplorer->hide();
    const tIDEPageType kind = PageType(index);
    if (kind != ptPDF)
        CurrentPage = kind;
    RemovePDFExplorerTab();

    QString name;
    if (index < 0 || kind == ptNone) {
        fmCodeExplorerVT->SetEnabledState(false);
        fmCodeExplorerVT->Clear();
        pnlEditHeader->hide();
        CurrentPage = ptNone;
        if (fmFuseConfig)
            fmFuseConfig->ActivePage = nullptr;
        ShowPage(blankPage);
        // The last page gone: nothing is left for the page commands to act on.
        SetFileActStates();
        SetEditorActState(easDisabled);
    } else if (kind == ptEditor) {
        auto *editor = qobject_cast<EditorPage *>(PageForm(index));
        ShowAllowEdit(false);
        CurrentPage = ptEditor;
        ActiveEditor = editor;
        if (fmFuseConfig)
            fmFuseConfig->ActivePage = editor;
        editor->AdvMemo->setAcceptDrops(true);
        // The bookmark drop-down and the search dialogs follow the page shown.
        tbtnGoToBookmark->setMenu(editor->BookmarkMenu);
        AimSearchDialogs(editor->SearchTarget());
        name = editor->GetPageInfo().Filename;
        OnMemoClickEvent();
        tbBookmarks->show();
        pnlEditHeader->show();
        if (editor->Highlighter() == hlTavrin) {
            Build->ProcessResults(name, true);
            SelectPaneTab(tsLHTabs, 0);
            connect(editor, &EditorPage::OnEditTextChange, fmCodeExplorerVT, &CodeExplorer::UpdateExplorer,
                    Qt::UniqueConnection);
            UpdateDevice(editor->GetPageInfo().Device);
            placeInto(fmFuseConfig, editor->pnlFuseConfigHldr);
            placeInto(fmHexFileViewer, editor->pnlHexFileViewer);
            editor->tsEditorTabs->setCurrentIndex(0);
            // Opening turns folding off for the load; the page folds from here on.
            editor->AdvMemo->SetCodeFolding(IDESettings->MemoPrefs().ShowCodeFolding);
            editor->Refresh();
        }
        ShowPage(editor);
        fmCodeExplorerVT->SetEnabledState(true);  // builds the tree, once, for any editor page
        editor->tsEditorTabs->setCurrentIndex(0);
        SetFileActStates();
        SetEditorActState(easEdit);
        SelectPaneTab(tsInfo, 0);
        // What the user types next goes into the page shown, and so do F9 and the other keys.
        editor->AdvMemo->setFocus();
    } else if (kind == ptWelcom) {
        CurrentPage = ptWelcom;
        pnlEditHeader->hide();
        fmCodeExplorerVT->SetEnabledState(false);
        ShowPage(PageForm(index));
        SetFileActStates();
        SetEditorActState(easDisabled);
        name = fmWelcome ? fmWelcome->FileName : WelcomeName;
    } else if (kind == ptPDF) {
        CurrentPage = ptPDF;
        fmPDFPage = qobject_cast<PdfPage *>(PageForm(index));
        name = fmPDFPage ? fmPDFPage->FileName : QString();
        tbBookmarks->hide();
        pnlEditHeader->show();
        fmCodeExplorerVT->SetEnabledState(false);
        ShowPage(fmPDFPage);
        fmPDFExplorer->show();
        {
            // insertTab moves the selection without telling anyone; select it ourselves.
            const QSignalBlocker block(tsLHTabs);
            tsLHTabs->insertTab(2, "PDF Explorer");
        }
        SelectPaneTab(tsLHTabs, 2);
        SetEditorActState(easDisabled);
    } else if (kind == ptDoc) {
        CurrentPage = ptDoc;
        fmDocPage = qobject_cast<DocumentPage *>(PageForm(index));
        name = fmDocPage ? fmDocPage->FileName : QString();
        ShowPage(fmDocPage);
        SetEditorActState(easDisabled);
        // Page Down and the other keys scroll the document shown, without a click into it first.
        if (fmDocPage)
            fmDocPage->setFocus();
    }
    // The HEX viewer reloads on the signal below: it must never show another page's file.
    if (auto *viewer = qobject_cast<HexFileViewer *>(fmHexFileViewer.data()))
        viewer->ActPageInfo = ActiveEditor ? ActiveEditor->HexViewInfo() : HexViewerPage{};
    UpdateAppTitle(name);
    emit On_TabChanged(this);
}

// ---- Closing ----

void MainWindow::ClearOutput()
{
    fmMessages->Clear();
    fmVersion->Clear();
}

void MainWindow::ParkSharedForms()
{
    // The single fuse configurator and HEX viewer go back to the program before a page dies.
    for (QWidget *form : {static_cast<QWidget *>(fmFuseConfig.data()), fmHexFileViewer.data()})
        if (form && form->parentWidget()) {
            form->hide();
            form->setParent(nullptr);
        }
}

void MainWindow::FreeEditor(EditorPage *Editor)
{
    const int index = TabOfForm(Editor);
    for (QWidget *form : {static_cast<QWidget *>(fmFuseConfig.data()), fmHexFileViewer.data()})
        if (form && Editor->isAncestorOf(form)) {
            form->hide();
            form->setParent(nullptr);
        }
    if (index >= 0) {
        RemovePage(index);
        const QSignalBlocker block(EditorTabs);
        EditorTabs->removeTab(index);
    }
    Editor->close();  // a page closes (writing its metadata) before it is freed
    pageStack->RemovePage(Editor);
    delete Editor;  // guarded pointers (ActiveEditor, the configurator's target) become null
}

void MainWindow::ClosePageOfTab(int Index)
{
    QWidget *form = PageForm(Index);
    if (auto *editor = qobject_cast<EditorPage *>(form)) {
        // The page stores its state, then goes with its text, controls and timers.
        FreeEditor(editor);
        return;
    }
    const tIDEPageType kind = PageType(Index);
    RemovePage(Index);
    {
        const QSignalBlocker block(EditorTabs);
        EditorTabs->removeTab(Index);
    }
    if (!form)
        return;
    if (kind == ptPDF || kind == ptDoc) {
        // A PDF or document page goes with its document and its memory; a conversion still
        // running ends with every program LibreOffice started. The explorer lets go of it.
        pageStack->RemovePage(form);
        delete form;
    } else {
        form->hide();  // the welcome page lives for the whole run
    }
}

void MainWindow::CloseTab(int Index)
{
    ClosePageOfTab(Index);
    SelectTab(Index < EditorTabs->count() ? Index : EditorTabs->count() - 1);
    EditorTabsChange();
}

bool MainWindow::HasEditableChanges(EditorPage *Editor) const
{
    return Editor->SavedState() < ssSaved || Editor->AdvMemo->isModified();
}

int MainWindow::QueryCloseAction(const QString &FileName)
{
    return askQuestion(QFileInfo(FileName).fileName() + " has changed, save changes?", mbYes | mbNo | mbCancel);
}

// Asks about a changed page and saves it on Yes; false when the user cancelled, either at the
// question or in the Save As dialog of a page never saved.
bool MainWindow::QuerySavePage(EditorPage *Editor, bool &Cancelled)
{
    Cancelled = false;
    const int answer = QueryCloseAction(Editor->GetPageInfo().Filename);
    if (answer == mbCancel) {
        Cancelled = true;
        return false;
    }
    if (answer == mbYes && !SavePage(Editor)) {
        Cancelled = true;
        return false;
    }
    return true;
}

bool MainWindow::actCloseExecute()
{
    if (EditorTabs->count() == 0)
        return true;
    const int index = EditorTabs->currentIndex();
    if (auto *editor = qobject_cast<EditorPage *>(PageForm(index)); editor && HasEditableChanges(editor)) {
        bool cancelled = false;
        QuerySavePage(editor, cancelled);
        if (cancelled)
            return false;
    }
    CloseTab(index);
    ClearOutput();
    return true;
}

void MainWindow::ActCloseAllExecute()
{
    if (EditorTabs->count() > 0)
        AllFilesAction(true);
    fmMessages->Clear();
}

void MainWindow::Closeallotherpages1Click()
{
    const int keep = EditorTabs->currentIndex();
    if (keep < 0)
        return;
    while (EditorTabs->count() > keep + 1) {
        const int before = EditorTabs->count();
        SelectTab(before - 1);
        if (!actCloseExecute() || EditorTabs->count() == before)
            return;
    }
    while (EditorTabs->count() > 1) {
        const int before = EditorTabs->count();
        SelectTab(0);
        if (!actCloseExecute() || EditorTabs->count() == before)
            return;
    }
}

bool MainWindow::AllFilesAction(bool CloseAll)
{
    if (CloseAll && fmProjManager->fOpen && !fmProjManager->actCloseProjectExecute())
        return false;
    bool removed = false;
    bool cancelled = false;
    // Closing from the last tab while the first is selected, Qt need not select another tab at
    // each removal, laying out every tab. The selection is put back for a question and at the
    // end: the tab selected before, or the last one left when that went.
    std::optional<PageBatch> closing;
    const QPointer<QWidget> selected = PageForm(EditorTabs->currentIndex());
    const auto selectAsBefore = [this, &selected] {
        const int tab = selected ? TabOfForm(selected) : -1;
        SelectTab(tab >= 0 ? tab : EditorTabs->count() - 1);
    };
    if (CloseAll) {
        closing.emplace(EditorTabs, pageStack);
        SelectTab(0);
    }
    for (int i = EditorTabs->count() - 1; i >= 0; --i) {
        const tIDEPageType kind = PageType(i);
        auto *editor = qobject_cast<EditorPage *>(PageForm(i));
        if (kind == ptEditor && editor && !editor->AdvMemo->isReadOnly() && HasEditableChanges(editor)) {
            if (closing) {
                selectAsBefore();
                closing->Release();
            }
            QuerySavePage(editor, cancelled);
            if (cancelled)
                break;
            if (closing) {
                closing->Hold();
                SelectTab(0);
            }
        }
        if (!CloseAll)
            continue;
        ClosePageOfTab(i);
        fmPDFExplorer->hide();
        removed = true;
    }
    if (closing) {
        selectAsBefore();
        closing.reset();
    }
    if (!cancelled)
        fmCodeExplorerVT->Clear();
    if (removed)
        EditorTabsChange();
    return !cancelled;
}

void MainWindow::puTabsPopup(const QPoint &pos)
{
    if (EditorTabs->count() == 0)
        return;
    const int index = EditorTabs->tabAt(pos);
    // Beside the tabs the menu serves the selected tab, and "Pages..." keeps what it listed.
    if (index < 0) {
        puTabs->popup(EditorTabs->mapToGlobal(pos));
        return;
    }
    SelectTab(index);
    Pages1->clear();
    QStringList captions;
    for (int i = 0; i < EditorTabs->count(); ++i)
        captions << TabCaption(i);
    const QStringList items = AccessKeys::Given(captions);
    for (int i = 0; i < EditorTabs->count(); ++i) {
        QAction *item = Pages1->addAction(items[i]);
        connect(item, &QAction::triggered, this, [this, i] {
            SelectTab(i);
            EditorTabsChange();
        });
    }
    puTabs->popup(EditorTabs->mapToGlobal(pos));
}

// ---- Saving ----

bool MainWindow::SavePage(EditorPage *Editor)
{
    // A project's new main source is never saved but has its file: it is written there.
    if (!Editor->BoundToFile())
        return FileSaveAs(Editor);
    return Editor->SaveFile(Editor->GetPageInfo().Filename);
}

void MainWindow::actSaveExecute()
{
    if (ActiveEditor)
        SavePage(ActiveEditor);
}

void MainWindow::actSaveAsExecute()
{
    if (ActiveEditor)
        FileSaveAs(ActiveEditor);
}

void MainWindow::actSaveAllExecute()
{
    AllFilesAction(false);
}

bool MainWindow::FileSaveAs(EditorPage *Editor)
{
    const int tab = TabOfForm(Editor);
    const QFileInfo own(Editor->GetPageInfo().Filename);
    // A page with its file proposes that file; a new page its caption with the extension of its
    // kind, in the default source folder. The extension goes into the suggestion, so the dialog's
    // own overwrite question covers the very name that is written.
    QString folder = IDESettings->Preferences().DefSourcePath;
    QString suggested = own.fileName();
    if (Editor->BoundToFile()) {
        folder = own.absolutePath();
    } else {
        suggested = tab >= 0 ? TabCaption(tab).trimmed() : own.completeBaseName();
        if (QFileInfo(suggested).suffix().isEmpty())
            suggested += Editor->Highlighter() == hlTavrin ? ".bas" : ".txt";
    }
    // Two pages saving one file would overwrite each other's edits: refused before the dialog
    // asks whether to replace the file.
    const auto openElsewhere = [this, Editor](const QString &file) {
        int open = -1;
        return PageIsOpen(file, open) && PageForm(open) != Editor
                   ? file + " is open in another page: save under another name, or close that page first."
                   : QString();
    };
    const QString file = Prompter::instance().saveFileName(
        "Save File As", folder,
        "Basic Files (.bas)|*.bas|Includes (.inc)|*.inc|Text Files (*.txt, *.dat, *.log)|*.txt;*.dat;*.log|Any File|*.*",
        suggested, openElsewhere);
    if (file.isEmpty() || !Editor->SaveFile(file))
        return false;
    if (tab >= 0)
        SetTabCaption(tab, QFileInfo(file).fileName());
    return true;
}

// ---- Title, status bar and action states ----

void MainWindow::UpdateAppTitle(const QString &FileName)
{
    const QString shown = IDESettings->Preferences().ShowFullFileNamePathinAppTitle ? FileName
                                                                                     : QFileInfo(FileName).fileName();
    setWindowTitle(titleNaming(shown));
}

void MainWindow::UpdateTitle(bool FullName)
{
    if (!ActiveEditor)
        return;
    const PageRecord info = ActiveEditor->GetPageInfo();
    setWindowTitle(titleNaming(FullName ? info.Filename : info.DisplayName));
}

QString MainWindow::StatusText(int Panel) const
{
    return Panel >= 0 && Panel < statusPanels.size() ? statusPanels[Panel]->text() : QString();
}

void MainWindow::UpdateDevice(const QString &DeviceName)
{
    statusPanels[4]->setText(DeviceName.isEmpty() ? "No device declared" : DeviceName);
}

void MainWindow::OnMemoClickEvent()
{
    if (!ActiveEditor)
        return;
    SetEditorActState(easEdit);
    CodeEditor *memo = ActiveEditor->AdvMemo;
    int line = 0, column = 0;
    memo->getCursorPosition(&line, &column);
    int selLine = 0, selColumn = 0, toLine = 0, toColumn = 0;
    memo->getSelection(&selLine, &selColumn, &toLine, &toColumn);
    if (selLine >= 0 && memo->hasSelectedText())
        column = selColumn;
    statusPanels[0]->setText(QString::number(line + 1) + ":" + QString::number(column));
    statusPanels[1]->setText(memo->overwriteMode() ? "Overwrite" : "Insert");
    ShowEditState();
    // The caret reports its moves later than they happen: the mark of a message jump goes once
    // the caret has left its line.
    if (!memo->BreakLines().contains(line))
        memo->ClearBreakLines();
}

void MainWindow::ShowEditState()
{
    const CodeEditor *memo = ActiveEditor->AdvMemo;
    ShowAllowEdit(memo->isReadOnly());
    statusPanels[2]->setText(memo->isReadOnly() ? "Read Only" : memo->isModified() ? "Modified" : QString());
}

void MainWindow::OnMemoChangeEvent()
{
    SetEditorActState(easEdit);
}

void MainWindow::ShowAllowEdit(bool Visible)
{
    // A button on a toolbar shows and hides through its action.
    tbtnAllowEditAction->setVisible(Visible);
}

void MainWindow::tbtnAllowEditClick()
{
    if (!ActiveEditor || !ActiveEditor->AdvMemo->isReadOnly())
        return;
    ActiveEditor->AdvMemo->setReadOnly(false);
    ShowAllowEdit(false);
    OnMemoClickEvent();
}

void MainWindow::SetFileActStates()
{
    const bool tabs = EditorTabs->count() > 0;
    actOpen->setEnabled(true);
    for (QAction *a : {actSave, actSaveAs, actPrint, actClose, ActCloseAll})
        a->setEnabled(tabs);
    actSaveAll->setEnabled(EditorTabs->count() > 1);
    actCompile->setEnabled(tabs && ActiveEditor &&
                           QFileInfo(ActiveEditor->GetPageInfo().Filename).suffix().toLower() == "bas");
    SetProjectActStates();
    EditorTabs->setContextMenuPolicy(tabs ? Qt::CustomContextMenu : Qt::NoContextMenu);
}

bool MainWindow::ClipboardHasText()
{
    // The desktop's clipboard is asked through the display server, and opening a page asks
    // several times: the answer holds until the clipboard changes or the event loop next runs.
    // A timer, not a posted call: a long reopen list delivers posted events after every page.
    if (!clipboardHasText) {
        clipboardHasText = !QGuiApplication::clipboard()->text().isEmpty();
        QTimer::singleShot(1, this, [this] { clipboardHasText.reset(); });
    }
    return *clipboardHasText;
}

void MainWindow::SetEditorActState(tEditActStates State)
{
    EditorPage *editor = ActiveEditor;
    if (!editor)
        State = easDisabled;
    const bool edit = State == easEdit;
    CodeEditor *memo = edit ? editor->AdvMemo : nullptr;
    const bool canCut = edit && memo->hasSelectedText() && !memo->isReadOnly();
    actCut->setEnabled(canCut);
    actCopy->setEnabled(canCut);
    actDelete->setEnabled(canCut);
    actPaste->setEnabled(edit && !memo->isReadOnly() && ClipboardHasText());
    actUndo->setEnabled(edit && memo->isUndoAvailable());
    actRedo->setEnabled(edit && memo->isRedoAvailable());
    for (QAction *a : {actFind, actReplace, actSelectAll, actAddBookmark, actIndent, actOutDent, actBlockComment,
                       actBlockUncomment, actHeader})
        a->setEnabled(edit);
    const bool bookmarks = edit && memo->HasBookmarks();
    actDeleteBookmark->setEnabled(bookmarks);
    actDeleteAllBookmarks->setEnabled(bookmarks);
    if (edit)
        tbtnGoToBookmark->setEnabled(bookmarks);
    else
        actGoToBookmark->setEnabled(false);
    const bool folding = edit && memo->CodeFolding();
    for (QAction *a : {actAddFold, actRemoveCodeFold, actExpandAll, actCollapseAll})
        a->setEnabled(folding);
    const bool compile = edit && EditorTabs->count() > 0 &&
                         QFileInfo(editor->GetPageInfo().Filename).suffix().toLower() == "bas";
    actCompile->setEnabled(compile);
    actCompileIncVer->setEnabled(compile);
    const ProgrammerActionStates enabling = ProgrammerEnabling(cmbCurrentProg->currentIndex(), compile);
    actCompAndProg->setEnabled(enabling.compileAndProgram);
    if (edit)
        actProgram->setEnabled(enabling.program);
    else
        actOpenProject->setEnabled(true);
    tsInfo->setEnabled(edit);
    const int core = edit ? editor->GetPageInfo().DeviceCore : 0;
    P24InterruptWizard1->setEnabled(InterruptNames::MenuEnabled(core));
    PeripheralPinSelect1->setEnabled(PinDefinitions::MenuEnabled(core));
    if (edit)
        ShowAllowEdit(memo->isReadOnly());
    SetProjectActStates();
}

void MainWindow::SetProjectActStates()
{
    const bool project = fmProjManager->fOpen;
    for (QAction *a : {actAddFile, actCloseProject, actSaveProject, ProjectInfo1})
        a->setEnabled(project);
    actRemoveFile->setEnabled(project && EditorTabs->count() > 0);  // it removes the current page's file
}

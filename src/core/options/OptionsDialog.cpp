#include "options/OptionsDialog.h"

#include "CodeEditor.h"
#include "mainwindow/ApplicationForms.h"
#include "options/ColourControls.h"
#include "ColorRef.h"
#include "language/CompilerInstallation.h"
#include "HelpSystem.h"
#include "explorers/SearchPathsDialog.h"
#include "options/OptionsRules.h"
#include "Prompter.h"
#include "language/BasicLexer.h"
#include "RegistryStore.h"
#include "explorers/SearchPathEntries.h"
#include "StringUtils.h"
#include "language/Styler.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>

#include <vector>

namespace {

// The older IDE's registered compiler folder, which places the keyword database.
QString LegacyCompilerPath()
{
    return RegistryStore::instance().readString(Settings::LegacyTree + "\\Compiler", "Path").value_or(QString());
}

BasicLexer *lexerOf(CodeEditor &memo)
{
    return memo.findChild<BasicLexer *>(QString(), Qt::FindDirectChildrenOnly);
}

// A family the font selector lists.
bool installedFont(const QString &family)
{
    return QFontDatabase::families().contains(family, Qt::CaseInsensitive);
}

}  // namespace

OptionsDialog::OptionsDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName("fmOptions");
    setWindowTitle(QStringLiteral("IDE Settings"));
    setModal(false);
    setSizeGripEnabled(false);

    if (IDESettings) {
        const QString database =
            CompilerInstallation::keywordDatabase(IDESettings->Preferences().CompilerPath, LegacyCompilerPath());
        fStyler = std::make_unique<Styler>(IDESettings->Highlights(), IDESettings->MemoPrefs(), database);
    }
    CreateControls();
    ConnectControls();
    if (IDESettings)
        FormCreate();
}

OptionsDialog::~OptionsDialog() = default;

void OptionsDialog::ConnectControls()
{
    connect(btnApply, &QPushButton::clicked, this, &OptionsDialog::btnApplyClick);
    connect(btnOK, &QPushButton::clicked, this, &OptionsDialog::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &OptionsDialog::btnCancelClick);

    connect(btnBrowseSourcePath, &QPushButton::clicked, this,
            [this] { BrowseForFolder(edSourcePath, QStringLiteral("Choose default Source Code Folder")); });
    connect(btnBrowseOutputPath, &QPushButton::clicked, this,
            [this] { BrowseForFolder(edOutputPath, QStringLiteral("Output Code Folder")); });
    connect(btnBrowseCompilerPath, &QPushButton::clicked, this,
            [this] { BrowseForFolder(edCompilerPath, QStringLiteral("Compiler Path")); });
    connect(btnLibraryPath, &QPushButton::clicked, this, &OptionsDialog::btnLibraryPathClick);

    // Live previews on the active page, and the enabling rules, which run with or without a page.
    connect(chkShowLHgutter, &QCheckBox::toggled, this, &OptionsDialog::chkShowLHgutterClick);
    connect(chkShowRightGutter, &QCheckBox::toggled, this, &OptionsDialog::chkShowRightGutterClick);
    for (QCheckBox *box : {chkShowCodeFolding, chkShowLineNumbers, chkShowModifications, chkShowParameterHints})
        connect(box, &QCheckBox::toggled, this, &OptionsDialog::PreviewOnPage);
    connect(seTabWidth, &QSpinBox::valueChanged, this, &OptionsDialog::PreviewOnPage);
    connect(FontSelector, &QFontComboBox::currentFontChanged, this, &OptionsDialog::PreviewOnPage);
    connect(FontSelector, &QComboBox::currentTextChanged, this, &OptionsDialog::ShowFontDrawnIn);

    connect(btnResetColours, &QPushButton::clicked, this, &OptionsDialog::btnResetColoursClick);
    connect(cbPageColorSelector, &QComboBox::activated, this, &OptionsDialog::cbPageColorSelectorChange);

    connect(chkASMEnabled, &QCheckBox::toggled, this, &OptionsDialog::chkASMEnabledClick);
    connect(chkShowPopup, &QCheckBox::toggled, this, &OptionsDialog::chkShowPopupClick);

    connect(clbFileHdr, &QListWidget::itemChanged, this, &OptionsDialog::MakeFileHdr);
    connect(clbRoutineHdr, &QListWidget::itemChanged, this, &OptionsDialog::MakeRoutineHdr);
    connect(btnFileHdrTemplate, &QPushButton::clicked, this, &OptionsDialog::btnFileHdrTemplateClick);
    connect(btnRoutineHdrTemplate, &QPushButton::clicked, this, &OptionsDialog::btnRoutineHdrTemplateClick);

    // Whatever the user selects an entry with (a click, even on the highlighted one, the keys, the
    // main window's selector) shows its details and makes it the one Apply and OK commit.
    connect(lbAvailableProgrammers, &QListWidget::currentRowChanged, this, &OptionsDialog::lbAvailableProgrammersClick);
    connect(lbAvailableProgrammers, &QListWidget::itemClicked, this, &OptionsDialog::lbAvailableProgrammersClick);
    connect(lbProgrammers, &QListWidget::currentRowChanged, this,
            [this](int row) { btnAddPreconfig->setEnabled(row >= 0); });
    connect(btnAddPreconfig, &QPushButton::clicked, this, &OptionsDialog::btnAddPreconfigClick);
    connect(btnRemoveProgrammer, &QPushButton::clicked, this, &OptionsDialog::btnRemoveProgrammerClick);
    connect(btnNewProg, &QPushButton::clicked, this, &OptionsDialog::btnNewProgClick);
    connect(btnUpdateProg, &QPushButton::clicked, this, &OptionsDialog::btnUpdateProgClick);
    connect(btnBrowse, &QPushButton::clicked, this, &OptionsDialog::btnBrowseClick);
    for (QLineEdit *edit : {edProgName, edProgFile, edProgParams})
        connect(edit, &QLineEdit::textChanged, this, &OptionsDialog::edProgChange);
    edProgName->installEventFilter(this);

    // F1 reaches the dialog from every control.
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
}

// ---- Creation and show ---------------------------------------------------------------------------

void OptionsDialog::FormCreate()
{
    const Settings &settings = *IDESettings;
    MemPrefs = settings.MemoPrefs();
    AppPrefs = settings.Preferences();
    LibExpPrefs = settings.LibExplrPrefs();
    HdrPrefs = settings.HeaderPrefs();
    LocalConfig = IDESettings->FuseConfigPrefs();

    cmbFontSize->addItems({"6", "7", "8", "9", "10", "12", "14"});
    edSourcePath->setText(AppPrefs.DefSourcePath);
    edOutputPath->setText(AppPrefs.OutputPath);
    edCompilerPath->setText(AppPrefs.CompilerPath);
    cbLibraryPaths->addItems(IDESettings->SearchPathList());
    cbLibraryPaths->setCurrentIndex(cbLibraryPaths->count() ? 0 : -1);

    chkOpenLastFiles->setChecked(AppPrefs.OpenLastFilesOnRestart);
    chkShowFullPath->setChecked(AppPrefs.ShowFullFileNamePathinAppTitle);
    chkShowWelcomePage->setChecked(AppPrefs.ShowWelcomePage);
    chkUseMetaData->setChecked(AppPrefs.SaveMetaData);

    FillHeadersPage();

    FillEditorControls();
    chkUseQMXColours->setChecked(AppPrefs.UseQMXIDEHighlighterSettings);

    FillProgrammersPage();
    FillFuseConfigPage();

    HighLighter = settings.Highlights();
}

void OptionsDialog::FillEditorControls()
{
    // Filling previews nothing: Cancel puts the page back itself.
    std::vector<QSignalBlocker> quiet;
    for (QObject *control :
         std::initializer_list<QObject *>{chkShowLHgutter, chkShowLineNumbers, chkShowModifications, chkShowRightGutter,
                                          chkShowCodeFolding, chkShowParameterHints, seRightGutterVal, seTabWidth,
                                          FontSelector, cbPageColorSelector})
        quiet.emplace_back(control);

    chkShowLHgutter->setChecked(MemPrefs.ShowLeftHandGutter);
    chkShowLineNumbers->setChecked(MemPrefs.ShowLineNumbers);
    chkShowModifications->setChecked(MemPrefs.ShowModifications);
    chkShowRightGutter->setChecked(MemPrefs.ShowRightMargin);
    chkSmartTabs->setChecked(MemPrefs.SmartTabs);
    chkShowCodeFolding->setChecked(MemPrefs.ShowCodeFolding);
    chkHighLightParenthesis->setChecked(MemPrefs.HighlightParenthesis);
    chkEnableBlockComment->setChecked(MemPrefs.UseBlockComment);
    chkBlockLineByLine->setChecked(MemPrefs.BlockCommentLineByLine);
    chkShowParameterHints->setChecked(MemPrefs.ShowParameterHints);
    seRightGutterVal->setValue(MemPrefs.RightMarginPos);
    seTabWidth->setValue(MemPrefs.TabWidth);

    cmbFontSize->setEditText(QString::number(MemPrefs.FontSize));
    cbPageColorSelector->Select(MemPrefs.PageColour);
    cbActiveLineColorSelector->Select(MemPrefs.ActiveLine);
    cbHighlightColorSelector->Select(MemPrefs.HighLights);
    if (installedFont(MemPrefs.FontName)) {
        FontSelector->setCurrentFont(QFont(MemPrefs.FontName));
    } else if (MemPrefs.FontName.isEmpty()) {
        FontSelector->setCurrentIndex(-1);
    } else {
        // A font not installed here stays stored, and the box shows it as its text like any other,
        // not as a grey hint that makes the box look disabled.
        if (FontSelector->findText(MemPrefs.FontName, Qt::MatchFixedString) < 0)
            FontSelector->insertItem(0, MemPrefs.FontName);
        FontSelector->setCurrentIndex(FontSelector->findText(MemPrefs.FontName, Qt::MatchFixedString));
    }
    ShowFontDrawnIn();
    const int format = int(MemPrefs.Autoformat);
    if (format >= 0 && format < rgKeywordFormattingItems.size())
        rgKeywordFormattingItems[format]->setChecked(true);

    // The enabling rules run even where a box kept its state.
    EditorEnablingRules();
}

void OptionsDialog::setVisible(bool visible)
{
    // Measuring the pages and giving the header memos their font load fonts and lay out text
    // that only a shown dialog needs: they wait for the first showing instead of the start-up.
    if (visible && !isVisible()) {
        const bool first = !fMeasured;
        if (first) {
            fMeasured = true;
            if (IDESettings)
                SetHeaderFonts();
            MeasurePages();
        }
        PlaceOnScreen(first);
        fFitWhenFramed = true;
    }
    // Closed without Apply or OK, by Cancel, Esc or the title bar: search folders changed
    // meanwhile (Default, or the search paths dialog's own Apply) are not taken over, so neither
    // the library explorer nor a later OK sees them.
    if (!visible && isVisible() && fmSearchPaths && fmSearchPaths->DropChanges())
        cbLibraryPaths->setEditText(toDelimitedText(fmSearchPaths->Paths()));
    QDialog::setVisible(visible);
}

void OptionsDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormShow();
    FitOnceFramed();
}

void OptionsDialog::moveEvent(QMoveEvent *event)
{
    QDialog::moveEvent(event);
    FitOnceFramed();
}

void OptionsDialog::FitOnceFramed()
{
    // The desktop frames a window once it shows, and the frame's edges are known only then: the
    // dialog, frame and all, is fitted into the room again.
    if (fFitWhenFramed && frameGeometry().size() != size()) {
        fFitWhenFramed = false;
        PlaceOnScreen(false);
    }
}

void OptionsDialog::FormShow()
{
    if (!IDESettings)
        return;
    PageControl->setCurrentIndex(0);
    PopulateGrid();
    if (fmSearchPaths) {
        // Each tick updates the dialog's mask, so the mask is read once, before the first.
        const int mask = fmSearchPaths->CheckedPaths;
        for (int i = 0; i < fmSearchPaths->lbxSearchPaths->count(); ++i)
            fmSearchPaths->lbxSearchPaths->item(i)->setCheckState(IsChecked(i, mask) ? Qt::Checked : Qt::Unchecked);
    }
    UpdateStylerHighLights();
    // The chosen programmer, with its details: an entry only highlighted when the dialog was
    // last closed (one added, then Escape) is not chosen by showing the dialog again.
    {
        const QSignalBlocker quiet(lbAvailableProgrammers);
        lbAvailableProgrammers->setCurrentRow(LocalDefProg);
    }
    lbAvailableProgrammersClick();
}

int OptionsDialog::HelpContextNumber() const
{
    return HelpContext::OptionsGeneral + PageControl->currentIndex();
}

void OptionsDialog::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1) {
        HelpSystem::showHelp(HelpContextNumber());
        return;
    }
    QDialog::keyPressEvent(event);
}

bool OptionsDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F1) {
        HelpSystem::showHelp(HelpContextNumber());
        return true;
    }
    if (watched == edProgName && event->type() == QEvent::FocusOut)
        edProgName->setStyleSheet(QString());  // edProgNameExit: back to the window colour
    return QDialog::eventFilter(watched, event);
}

void OptionsDialog::DoTitleChange(bool FullName)
{
    emit OnTitleChanged(FullName);
}

// ---- Apply, OK, Cancel ------------------------------------------------------------------------------

void OptionsDialog::btnApplyClick()
{
    CodeEditor *memo = ActiveSourceMemo ? ActiveSourceMemo() : nullptr;

    AppPrefs = IDESettings->Preferences();
    AppPrefs.DefSourcePath = edSourcePath->text();
    AppPrefs.OutputPath = edOutputPath->text();
    AppPrefs.CompilerPath = edCompilerPath->text();
    AppPrefs.OpenLastFilesOnRestart = chkOpenLastFiles->isChecked();
    AppPrefs.SaveMetaData = chkUseMetaData->isChecked();
    AppPrefs.ShowFullFileNamePathinAppTitle = chkShowFullPath->isChecked();
    if (memo)
        DoTitleChange(chkShowFullPath->isChecked());
    AppPrefs.UseQMXIDEHighlighterSettings = chkUseQMXColours->isChecked();
    AppPrefs.ShowWelcomePage = chkShowWelcomePage->isChecked();
    AppPrefs.DefaultProgrammer = LocalDefProg;
    emit ProgrammerSelectorRefill(AppPrefs.DefaultProgrammer);

    MemPrefs = IDESettings->MemoPrefs();
    // A font the selector does not list, or a size box without a number, keeps the stored value.
    if (FontSelector->currentIndex() >= 0)
        MemPrefs.FontName = FontSelector->currentText();
    MemPrefs.FontSize = FontSizeFromText(cmbFontSize->currentText(), MemPrefs.FontSize);
    cmbFontSize->setEditText(QString::number(MemPrefs.FontSize));  // the size in effect, not one refused
    MemPrefs.PageColour = cbPageColorSelector->Selected();
    MemPrefs.ActiveLine = cbActiveLineColorSelector->Selected();
    MemPrefs.HighLights = cbHighlightColorSelector->Selected();
    MemPrefs.UseBlockComment = chkEnableBlockComment->isChecked();
    MemPrefs.BlockCommentLineByLine = chkBlockLineByLine->isChecked();
    MemPrefs.ShowLeftHandGutter = chkShowLHgutter->isChecked();
    MemPrefs.ShowLineNumbers = chkShowLineNumbers->isChecked();
    MemPrefs.ShowRightMargin = chkShowRightGutter->isChecked();
    MemPrefs.SmartTabs = chkSmartTabs->isChecked();
    MemPrefs.TabWidth = seTabWidth->value();
    MemPrefs.ShowCodeFolding = chkShowCodeFolding->isChecked();
    MemPrefs.ShowModifications = chkShowModifications->isChecked();
    MemPrefs.HighlightParenthesis = chkHighLightParenthesis->isChecked();
    MemPrefs.ShowParameterHints = chkShowParameterHints->isChecked();
    MemPrefs.RightMarginPos = seRightGutterVal->value();
    // The styler draws every BASIC page with the editor font, so it takes the font at once.
    if (fStyler)
        fStyler->SetEditorFont(MemPrefs.FontName, MemPrefs.FontSize);
    if (memo) {
        memo->SetLineNumbersShown(MemPrefs.ShowLineNumbers);
        memo->SetShowModifications(MemPrefs.ShowModifications);
        memo->SetCodeFolding(MemPrefs.ShowCodeFolding);
        SetMemoFont(*memo, MemPrefs.FontName, MemPrefs.FontSize);
    }
    for (int i = 0; i < rgKeywordFormattingItems.size(); ++i)
        if (rgKeywordFormattingItems[i]->isChecked())
            MemPrefs.Autoformat = tFormat(i);
    if (fStyler)
        fStyler->SetAutoformat(MemPrefs.Autoformat);

    // The library explorer's own switches stay as it stored them; only the ticks come from here.
    LibExpPrefs = IDESettings->LibExplrPrefs();
    if (fmSearchPaths) {
        fmSearchPaths->TakeOver();
        IDESettings->SearchPathList() = fmSearchPaths->Paths();
        LibExpPrefs.CheckedPaths = fmSearchPaths->CheckedPaths;
    }

    HdrPrefs = IDESettings->HeaderPrefs();
    StoreHeadersPage();

    StoreFuseConfigPage();
    if (fmFuseConfig) {
        fmFuseConfig->SetOptions(FuseConfigOptions());
        fmFuseConfig->GetInitialSettings();
    }

    UpdateHighlighter();
    UpdateStylerHighLights();
}

void OptionsDialog::btnOKClick()
{
    btnApplyClick();
    IDESettings->SetPreferences(AppPrefs);
    IDESettings->SetMemoPrefs(MemPrefs);
    IDESettings->SetLibExplrPrefs(LibExpPrefs);
    IDESettings->SetHeaderPrefs(HdrPrefs);
    IDESettings->SetHighlights(HighLighter);
    UpdateStylerHighLights();
    IDESettings->FuseConfigPrefs() = LocalConfig;
    hide();
}

void OptionsDialog::btnCancelClick()
{
    // Every editor preference the dialog showed, previewed or applied goes back to the stored
    // one, on the page and in the controls.
    HighLighter = IDESettings->Highlights();
    MemPrefs = IDESettings->MemoPrefs();
    LibExpPrefs = IDESettings->LibExplrPrefs();
    HdrPrefs = IDESettings->HeaderPrefs();
    FillEditorControls();
    PopulateGrid();
    UpdateHighlighter();
    UpdateStylerHighLights();
    if (fStyler) {
        fStyler->SetEditorFont(MemPrefs.FontName, MemPrefs.FontSize);
        fStyler->SetAutoformat(MemPrefs.Autoformat);
    }
    if (CodeEditor *memo = ActiveSourceMemo ? ActiveSourceMemo() : nullptr)
        ShowStoredPrefsOnPage(*memo);
    // Removed programmers stay removed; a programmer only highlighted since (a click, or the one
    // above a removed entry) is not chosen: the dialog takes the selector's programmer again.
    if (SelectedProgrammer)
        SetActiveProgrammer(SelectedProgrammer());
    hide();
}

void OptionsDialog::ShowStoredPrefsOnPage(CodeEditor &Memo)
{
    SetMemoFont(Memo, MemPrefs.FontName, MemPrefs.FontSize);
    Memo.SetGutterShown(MemPrefs.ShowLeftHandGutter);
    Memo.SetLineNumbersShown(MemPrefs.ShowLeftHandGutter && MemPrefs.ShowLineNumbers);
    Memo.SetShowModifications(MemPrefs.ShowModifications);
    Memo.SetCodeFolding(MemPrefs.ShowCodeFolding);
    Memo.setTabWidth(MemPrefs.TabWidth);
    Memo.SetRightMargin(MemPrefs.RightMarginPos, MemPrefs.ShowRightMargin);
    if (BasicLexer *lexer = lexerOf(Memo))
        lexer->SetParameterHints(MemPrefs.ShowParameterHints);
}

// ---- General page ---------------------------------------------------------------------------------

void OptionsDialog::BrowseForFolder(QLineEdit *Edit, const QString &Caption)
{
    const QString chosen = Prompter::instance().folderName(Caption, Edit->text());
    if (!chosen.isEmpty())
        Edit->setText(chosen);
}

void OptionsDialog::btnLibraryPathClick()
{
    if (!fmSearchPaths)
        return;
    if (fmSearchPaths->Execute(this, true))
        cbLibraryPaths->setEditText(toDelimitedText(fmSearchPaths->Paths()));
}

void OptionsDialog::EditorEnablingRules()
{
    chkShowLineNumbers->setEnabled(chkShowLHgutter->isChecked());
    chkShowModifications->setEnabled(chkShowLHgutter->isChecked());
    seRightGutterVal->setEnabled(chkShowRightGutter->isChecked());
}

void OptionsDialog::chkShowLHgutterClick()
{
    EditorEnablingRules();
    PreviewOnPage();
}

void OptionsDialog::chkShowRightGutterClick()
{
    EditorEnablingRules();
    PreviewOnPage();
}

void OptionsDialog::PreviewOnPage()
{
    CodeEditor *memo = ActiveSourceMemo ? ActiveSourceMemo() : nullptr;
    if (!memo)
        return;
    QObject *control = sender();
    if (control == seTabWidth)
        memo->setTabWidth(seTabWidth->value());
    else if (control == chkShowCodeFolding)
        memo->SetCodeFolding(chkShowCodeFolding->isChecked());
    else if (control == chkShowLHgutter)
        memo->SetGutterShown(chkShowLHgutter->isChecked());
    else if (control == chkShowLineNumbers)
        memo->SetLineNumbersShown(chkShowLineNumbers->isChecked());
    else if (control == chkShowModifications)
        memo->SetShowModifications(chkShowModifications->isChecked());
    else if (control == chkShowParameterHints) {
        if (BasicLexer *lexer = lexerOf(*memo))
            lexer->SetParameterHints(chkShowParameterHints->isChecked());
    } else if (control == chkShowRightGutter)
        memo->SetRightMargin(seRightGutterVal->value(), chkShowRightGutter->isChecked());
    else if (control == FontSelector && FontSelector->currentIndex() >= 0)
        SetMemoFont(*memo, FontSelector->currentText(), memo->font().pointSize());
}

// A font the machine lacks is drawn in another face: the box's tooltip names it.
void OptionsDialog::ShowFontDrawnIn()
{
    const QString name = FontSelector->currentText();
    FontSelector->setToolTip(name.isEmpty() || installedFont(name)
                                 ? QString()
                                 : name + " is not installed: pages show " + QFontInfo(QFont(name)).family());
}

void OptionsDialog::SetMemoFont(CodeEditor &Memo, const QString &Name, int Size)
{
    QFont font(Name, Size > 0 ? Size : 10);
    font.setStyleHint(QFont::TypeWriter);
    Memo.setFont(font);
    Memo.setMarginsFont(font);
    // A BASIC page draws with the styler's font, not the control's.
    if (fStyler && lexerOf(Memo))
        fStyler->SetEditorFont(font.family(), font.pointSize());
}

// ---- Highlighter page -------------------------------------------------------------------------------

void OptionsDialog::SetGridColour(int Row, int Col, TColorRef Colour)
{
    QTableWidgetItem *cell = sgdColors->item(Row, Col);
    if (!cell || Row < 1 || (Col != 1 && Col != 2))
        return;
    cell->setData(Qt::UserRole, Colour);
    cell->setText(ColourCellText(Colour));
    // No colour is drawn on the page: the cell shows the page colour chosen.
    const TColorRef shown = Colour == clNone ? cbPageColorSelector->Selected() : Colour;
    cell->setBackground(colorFromRef(shown));
    // sgdColorsGetCellColor: the names are written readable on the colour they stand on.
    cell->setForeground(colorFromRef(InvertFontColor(shown)));
}

TColorRef OptionsDialog::GridColour(int Row, int Col) const
{
    const QTableWidgetItem *cell = sgdColors->item(Row, Col);
    return cell ? cell->data(Qt::UserRole).toInt() : clNone;
}

void OptionsDialog::PopulateGrid()
{
    for (int row = 1; row < ColourGridRows; ++row) {
        const FontDetail &detail = *GetFontInfo(HighLighter, row);
        SetGridColour(row, 1, detail.Color);
        SetGridColour(row, 2, detail.BKColor);
        sgdColors->item(row, 3)->setText(StyleToString(detail.Style));
    }
}

void OptionsDialog::UpdateHighlighter()
{
    for (int row = 1; row < ColourGridRows; ++row) {
        FontDetail &detail = *GetFontInfo(HighLighter, row);
        detail.Color = GridColour(row, 1);
        detail.BKColor = sgdColors->item(row, 2)->text() == QLatin1String("None") ? clNone : GridColour(row, 2);
        detail.Style = StringToFontStyles(sgdColors->item(row, 3)->text());
    }
}

void OptionsDialog::UpdateStylerHighLights()
{
    if (fStyler) {
        for (int row = 1; row < ColourGridRows; ++row) {
            // The styler draws bold, italic and underline only.
            const FontDetail detail{GridColour(row, 1), GridColour(row, 2),
                                     StringToFontStyles(sgdColors->item(row, 3)->text()) & ~TFontStyles(fsStrikeOut)};
            if (row == CommentRow)
                fStyler->SetCommentStyle(detail);
            else if (row == NumberRow)
                fStyler->SetNumberStyle(detail);
            else
                fStyler->UpdateHighlighter(detail, row - 2);
        }
        if (!chkHighLightParenthesis->isChecked())
            fStyler->UpdateHighlighter(FontDetail{0, clNone, {}}, hiParenthesis);
    }
    // Every BASIC page draws with the styler's page colour, so it takes the working copy's, never
    // a choice that was not applied: a Cancel must not spread it to every page.
    if (fStyler)
        fStyler->SetPageColour(MemPrefs.PageColour);
    if (CodeEditor *memo = ActiveSourceMemo ? ActiveSourceMemo() : nullptr) {
        memo->setPaper(colorFromRef(cbPageColorSelector->Selected()));
        memo->SetActiveLineColour(colorFromRef(cbActiveLineColorSelector->Selected()));
        memo->update();
    }
}

void OptionsDialog::cbPageColorSelectorChange()
{
    // Only the cells of no colour change: edits not yet applied stay in the grid.
    for (int row = 1; row < ColourGridRows; ++row)
        for (int col : {1, 2})
            if (GridColour(row, col) == clNone)
                SetGridColour(row, col, clNone);
}

void OptionsDialog::btnResetColoursClick()
{
    // A "No" leaves everything as it was, the edits in the grid included.
    if (!IDESettings->SetDefaultHighlights())
        return;
    HighLighter = IDESettings->Highlights();
    cbPageColorSelector->Select(0x00F0FBFF);
    cbActiveLineColorSelector->Select(0x00C0DCC0);
    cbHighlightColorSelector->Select(0x00F0CAA6);
    PopulateGrid();  // after the page colour, which the cells of no colour show
    UpdateStylerHighLights();
}

// ---- Fuse Config page -------------------------------------------------------------------------------

void OptionsDialog::FillFuseConfigPage()
{
    chkIncludeTabs->setChecked(LocalConfig.AddTabPrefix);
    chkASMEnabled->setChecked(LocalConfig.ASMCodingOn);
    chkASMEnabledClick();
    rbDefToCompiler->setChecked(LocalConfig.DefToCompiler);
    rbDefToMicrochip->setChecked(!LocalConfig.DefToCompiler);
    rbFormat1->setChecked(LocalConfig.RegFormatOn);
    rbFormat2->setChecked(!LocalConfig.RegFormatOn);
    chkShowPopup->setChecked(!LocalConfig.HideTipPopup);
    chkShowPopupClick();
    spedHintDly->setValue(LocalConfig.HintPopupDelay);
    chkHighlightPrev->setChecked(LocalConfig.HintPrevValue);
    QRadioButton *destination[] = {rbCurrentPage, rbNewPage, rbClipboard};
    const int dest = LocalConfig.PasteToDest;
    destination[dest >= 1 && dest <= 3 ? dest - 1 : 0]->setChecked(true);
    pnlFCCodeGenSyntax->setEnabled(chkASMEnabled->isChecked());
}

void OptionsDialog::StoreFuseConfigPage()
{
    LocalConfig.AddTabPrefix = chkIncludeTabs->isChecked();
    LocalConfig.ASMCodingOn = chkASMEnabled->isChecked();
    LocalConfig.DefToCompiler = rbDefToCompiler->isChecked();
    LocalConfig.HideTipPopup = !chkShowPopup->isChecked();
    LocalConfig.HintPopupDelay = spedHintDly->value();
    LocalConfig.HintPrevValue = chkHighlightPrev->isChecked();
    LocalConfig.RegFormatOn = rbFormat1->isChecked();
    if (rbCurrentPage->isChecked())
        LocalConfig.PasteToDest = 1;
    else if (rbNewPage->isChecked())
        LocalConfig.PasteToDest = 2;
    else if (rbClipboard->isChecked())
        LocalConfig.PasteToDest = 3;
}

FuseConfigChoices OptionsDialog::FuseConfigOptions() const
{
    FuseConfigChoices options;
    options.OutputMode = rbCurrentPage->isChecked() ? 1 : rbNewPage->isChecked() ? 2 : rbClipboard->isChecked() ? 3 : 0;
    options.UseRegFormat = rbFormat2->isChecked();
    options.AddTabPrefix = chkIncludeTabs->isChecked();
    options.ASMCodingOn = chkASMEnabled->isChecked();
    options.HintPrevVal = chkHighlightPrev->isChecked();
    options.HintDelaySeconds = spedHintDly->value();
    options.UseCompDefs = rbDefToCompiler->isChecked();
    return options;
}

void OptionsDialog::chkASMEnabledClick()
{
    const bool on = chkASMEnabled->isChecked();
    for (QWidget *w : {static_cast<QWidget *>(pnlFCCodeGenSyntax), static_cast<QWidget *>(rbFormat1),
                       static_cast<QWidget *>(rbFormat2), static_cast<QWidget *>(lblCGSyntax0),
                       static_cast<QWidget *>(lblCGSyntax1), static_cast<QWidget *>(lblCGSyntax2)})
        w->setEnabled(on);
}

void OptionsDialog::chkShowPopupClick()
{
    const bool on = chkShowPopup->isChecked();
    spedHintDly->setEnabled(on);
    lblDelay->setEnabled(on);
    lblSeconds->setEnabled(on);
}

#pragma once
// The options dialog: the one place where the user changes the preferences of the settings
// object. It edits working copies of the settings records and hands them back on OK; previews
// act on the active editor page at once. It owns the BASIC styler every editor shares.
#include "fuses/FuseConfigurator.h"
#include "settings/Settings.h"

#include <QDialog>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QFontComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;
class QWidget;
class CodeEditor;
class Styler;
class ColorBox;

class OptionsDialog : public QDialog {
    Q_OBJECT
public:
    // Needs the settings (IDESettings) to exist: the shared styler and every page are made from them.
    explicit OptionsDialog(QWidget *parent = nullptr);
    ~OptionsDialog() override;

    // The BASIC styler every editor shares: the settings' colours and editor preferences, and the
    // keywords of the compiler installation's keyword database.
    Styler *QMXStyler() const { return fStyler.get(); }

    // The source editor of the main window's active editor page; nullptr while none is active.
    // Set by the main window; Apply, Cancel and the previews act on this editor only.
    std::function<CodeEditor *()> ActiveSourceMemo;
    // The item index of the main window's programmer selector: the programmer Program runs. Set
    // by the main window; Cancel gives the dialog's choice back to it.
    std::function<int()> SelectedProgrammer;

    // ---- Working copies ------------------------------------------------------------------------
    AppPreferences AppPrefs;
    EditorPreferences MemPrefs;
    LibraryExplorerPreferences LibExpPrefs;
    HeaderPreferences HdrPrefs;
    HighlightStyle HighLighter;
    int LocalDefProg = 0;  // Available Programmers index of the default, 0 = "<none>"
    FuseConfigPreferences LocalConfig;
    bool AddCustom = false;  // the next Update appends a new custom programmer

    // ---- Used by the main window ---------------------------------------------------------------
    // Selects Available item Index, shows its details and makes it the default to be applied.
    void SetActiveProgrammer(int Index);
    // A copy of the settings' programmer Index - 1; "EOF" past the list, empty for 0 and below.
    ProgrammerTool GetProgrammerInfo(int Index) const;
    // The header texts new pages and the header command use, as they stand in the memos.
    QStringList FileHeaderLines() const;
    QStringList RoutineHeaderLines() const;
    // The "Fuse Config" page's choices as the fuse configurator takes them.
    FuseConfigChoices FuseConfigOptions() const;
    // The help context F1 opens: 29 plus the index of the page shown.
    int HelpContextNumber() const;

    void setVisible(bool visible) override;

    // ---- Buttons -------------------------------------------------------------------------------
    void btnApplyClick();
    void btnOKClick();
    void btnCancelClick();
    void btnResetColoursClick();
    void btnLibraryPathClick();
    void btnAddPreconfigClick();
    void btnRemoveProgrammerClick();
    void btnNewProgClick();
    void btnUpdateProgClick();
    void btnBrowseClick();
    void btnFileHdrTemplateClick();
    void btnRoutineHdrTemplateClick();

    // Writes a colour into a grid cell (columns 1 and 2) as the colour picker does.
    void SetGridColour(int Row, int Col, TColorRef Colour);
    TColorRef GridColour(int Row, int Col) const;

    // ---- Controls ------------------------------------------------------------------------------
    QTabWidget *PageControl;
    QPushButton *btnApply, *btnOK, *btnCancel;
    // General
    QLineEdit *edSourcePath, *edOutputPath, *edCompilerPath;
    QPushButton *btnBrowseSourcePath, *btnBrowseOutputPath, *btnBrowseCompilerPath, *btnLibraryPath;
    QComboBox *cbLibraryPaths;
    QCheckBox *chkShowLHgutter, *chkShowLineNumbers, *chkShowModifications, *chkShowRightGutter, *chkSmartTabs,
        *chkShowCodeFolding, *chkHighLightParenthesis, *chkEnableBlockComment, *chkBlockLineByLine,
        *chkShowParameterHints, *chkUseMetaData, *chkOpenLastFiles, *chkShowFullPath, *chkShowWelcomePage;
    QSpinBox *seRightGutterVal, *seTabWidth;
    // Highlighter
    QPushButton *btnResetColours;
    QCheckBox *chkUseQMXColours;
    QTableWidget *sgdColors;
    QFontComboBox *FontSelector;
    QComboBox *cmbFontSize;
    ColorBox *cbPageColorSelector, *cbActiveLineColorSelector, *cbHighlightColorSelector;
    QGroupBox *rgKeywordFormatting;
    QList<QRadioButton *> rgKeywordFormattingItems;
    // Headers
    QCheckBox *chkAddHeaderAutomatically, *chkUseFileHeaderTemplate, *chkUseRoutineTemplate;
    QListWidget *clbFileHdr, *clbRoutineHdr;
    QLineEdit *edAuthor, *edCopyright, *edFileHeaderTemplate, *edRoutineHeaderTemplate;
    QPushButton *btnFileHdrTemplate, *btnRoutineHdrTemplate;
    QPlainTextEdit *memFileHdr, *memFuncHdr;
    // Programmers
    QListWidget *lbAvailableProgrammers, *lbProgrammers;
    QPushButton *btnAddPreconfig, *btnRemoveProgrammer, *btnNewProg, *btnUpdateProg, *btnBrowse;
    QLineEdit *edProgName, *edProgFile, *edProgParams;
    QLabel *imgIcon, *HTMLStaticText1;
    // Fuse Config
    QCheckBox *chkIncludeTabs, *chkShowPopup, *chkHighlightPrev, *chkASMEnabled;
    QSpinBox *spedHintDly;
    QLabel *lblDelay, *lblSeconds;
    QRadioButton *rbDefToCompiler, *rbDefToMicrochip, *rbFormat1, *rbFormat2, *rbCurrentPage, *rbNewPage,
        *rbClipboard;
    QWidget *pnlFCCodeGenSyntax;
    QLabel *lblCGSyntax0, *lblCGSyntax1, *lblCGSyntax2;

signals:
    // Apply changed how the window title names the active page.
    void OnTitleChanged(bool FullName);
    // The main window's programmer selector takes the Available Programmers items, selects
    // Selected and runs its change handling (Apply, and after a removal).
    void ProgrammerSelectorRefill(int Selected);
    // A programmer was added or renamed: the selector takes the names and keeps its selection.
    void ProgrammerNamesChanged();
    // Available item Index was removed: the selector drops it and keeps its programmer, or
    // "<none>" when it was that one.
    void ProgrammerRemoved(int Index);

protected:
    void showEvent(QShowEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Building the pages (OptionsDialogPages.cpp).
    void CreateControls();
    QWidget *CreateGeneralPage();
    QWidget *CreateHighlighterPage();
    QWidget *CreateHeadersPage();
    QWidget *CreateProgrammersPage();
    QWidget *CreateFuseConfigPage();
    void ConnectControls();
    // The dialog's size: the same on every page, the largest any page asks for.
    void KeepOneSize();
    // That size, shrunk where the screen's available area is smaller, centred on the main window
    // (the first showing) or kept where it is, inside that area.
    void PlaceOnScreen(bool Centre);
    // Places it again once the desktop has framed it, when the frame's edges are known.
    void FitOnceFramed();
    // The colour grid's columns and the dialog's size, measured in the fonts they show.
    void MeasurePages();

    void FormCreate();
    void FormShow();
    void DoTitleChange(bool FullName);
    // The editor preferences of MemPrefs into the General and Highlighter pages' controls.
    void FillEditorControls();
    // The previewed properties of MemPrefs back onto the page (Cancel).
    void ShowStoredPrefsOnPage(CodeEditor &Memo);

    // General page
    void BrowseForFolder(QLineEdit *Edit, const QString &Caption);
    // Line numbers and change marks need the gutter; the margin column needs the margin.
    void EditorEnablingRules();
    void chkShowLHgutterClick();
    void chkShowRightGutterClick();
    void PreviewOnPage();

    // Highlighter page
    void PopulateGrid();
    void UpdateHighlighter();
    void UpdateStylerHighLights();
    void cbPageColorSelectorChange();
    void SetMemoFont(CodeEditor &Memo, const QString &Name, int Size);
    void ShowFontDrawnIn();

    // Fuse Config page
    void FillFuseConfigPage();
    void StoreFuseConfigPage();
    void chkASMEnabledClick();
    void chkShowPopupClick();

    // Headers page (OptionsDialogProgrammers.cpp)
    void FillHeadersPage();
    void StoreHeadersPage();
    void MakeFileHdr();
    void MakeRoutineHdr();
    void SetHeaderFonts();

    // Programmers page (OptionsDialogProgrammers.cpp)
    void FillProgrammersPage();
    void UpdateProgEditboxes(int Index);
    void lbAvailableProgrammersClick();
    void edProgChange();
    void LoadIconFromFile(const QString &Path);
    QString LocateProgrammerFile(const QString &Preset);
    void AddProgrammer(const ProgrammerTool &Entry);
    void BringToFront();

    std::unique_ptr<Styler> fStyler;
    bool fMeasured = false;  // the pages have been measured for a first showing
    QSize fNaturalSize;       // the size the largest page asks for
    bool fFitWhenFramed = false;  // shown, and not yet fitted with its frame's edges known
};

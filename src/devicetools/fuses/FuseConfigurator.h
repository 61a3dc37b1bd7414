#pragma once
// The fuse configurator: the configuration fuses of an editor page's device in a grid, one row
// per fuse with its chosen setting, the configuration code for them in a preview, and that code
// written into the page (replacing a block already there), into a new page or onto the
// clipboard. One form serves every page; the main window places it into the "Fuses" view of
// the page shown.
#include "fuses/ConfigCodeGen.h"
#include "fuses/FuseDatabase.h"

#include <QColor>
#include <QPointer>

#include <functional>
#include <QString>
#include <QStringList>
#include <QWidget>

class IFusePageTarget;
class QComboBox;
class QHelpEvent;
class QMouseEvent;
class QPushButton;
class QSplitter;
class QTableWidget;
class QsciLexer;
class CodeEditor;

// The options dialog's "Fuse Config" choices, as the main window reads them from its controls.
struct FuseConfigChoices {
    int OutputMode = 0;         // the first checked of: 1 current page, 2 new page, 3 clipboard; 0 none
    bool UseRegFormat = false;  // "Format 2": the register-value assembler form
    bool AddTabPrefix = false;  // code lines start with a tab
    bool ASMCodingOn = false;   // assembler code
    bool HintPrevVal = false;   // hints mark the setting found in the page
    int HintDelaySeconds = 0;   // how long hints stay up, for every hint of the program
    bool UseCompDefs = true;    // compiler defaults for 16-bit devices (next device load)
};

// The editor settings the grid and the preview follow.
struct FuseConfigLook {
    QString FontName = QStringLiteral("Monospace");
    int FontSize = 10;
    QColor PageColour = Qt::white;
    bool ShowRightMargin = false;
    int RightMarginPos = 80;
};

class FuseConfigurator : public QWidget {
    Q_OBJECT
public:
    explicit FuseConfigurator(QWidget *parent = nullptr);
    ~FuseConfigurator() override;

    // The target editor page; it must implement IFusePageTarget. Guarded, so a freed page never
    // stays the target.
    QPointer<QWidget> ActivePage;

    // ---- Set up by the main window ---------------------------------------------------------
    // The compiler folder; reads the 8-bit device list from it.
    void SetCompilerPath(const QString &compilerFolder);
    void SetEditorLook(const FuseConfigLook &look);
    // The options dialog's shared styler, for the preview, which takes it when the form is
    // shown; nullptr shows plain text.
    void SetPreviewStyler(QsciLexer *lexer);
    // Kept until GetInitialSettings applies them (on show, and on the options dialog's Apply).
    void SetOptions(const FuseConfigChoices &options);
    // Where the options and the look are read afresh each time the form is shown: the options
    // dialog's controls (edits count before Apply) and the current editor preferences.
    void SetSources(std::function<FuseConfigChoices()> options, std::function<FuseConfigLook()> look);

    // ---- Called by the editor page ---------------------------------------------------------
    // Loads the device into the grid with its default settings; an empty name clears the grid.
    void ChangeDevice(const QString &DeviceName);
    // Reads the target page's configuration block back into the grid (right after ChangeDevice).
    void GetCurrentConfigs();
    void GetInitialSettings();

    // ---- State ------------------------------------------------------------------------------
    int OPMode() const { return fOPMode; }
    bool MemoVisible() const { return fMemoVisible; }
    bool ConfigInSource() const { return fConfigInSource; }
    int HintDly() const { return fHintDly; }
    // The grid does not show the target page's device: no code is written or read back.
    bool Detached() const { return fDetached; }
    const FuseDatabase &Fuses() const { return fDatabase; }
    const ConfigCodeGen &CodeGen() const { return fCodeGen; }
    QStringList PreviewLines() const { return fPreviewLines; }

    // Components, named as the form's objects.
    QPushButton *btnDefault = nullptr;
    QPushButton *BtnReset = nullptr;
    QPushButton *btnPreview = nullptr;
    QPushButton *btnUpdate = nullptr;
    QTableWidget *FuseGrid = nullptr;
    QSplitter *Splitter1 = nullptr;
    CodeEditor *advmPreview = nullptr;

public slots:
    void btnDefaultClick();
    void BtnResetClick();
    void btnPreviewClick();
    void btnUpdateClick();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Grid events; the grid's drop-down lists call them.
    bool FuseGridCanEditCell(int row, int col) const;
    void FuseGridGetEditorProp(int row, int col, QComboBox &list) const;
    void FuseGridComboChange(int row, int col, int settingIndex);
    void FuseGridEditCellDone();

    IFusePageTarget *target() const;
    void clearGrid();
    void showDefaults();
    void showSetting(int row, const FuseValue &setting);
    QString cellText(int row, int col) const;
    // The first setting of the row's fuse whose value the row shows; -1 when none.
    int shownSetting(int row) const;

    void BuildCode();
    void SetButtonStatus();
    bool IsChanged() const;
    bool IsDefault() const;
    void SetAttributes();
    void fitNameColumn();
    void SetOutputOptions();
    void SetPreviewWindowState(bool visible);

    // The column border drag and the row hints over the grid.
    void FuseGridMouseMove(QMouseEvent *event);
    void FuseGridMouseLeave();
    bool FuseGridGridHint(QHelpEvent *event);
    bool resizeCursorShown() const;

    void writeIntoPage(IFusePageTarget &page);
    void writeIntoNewPage(IFusePageTarget &page);

    FuseDatabase fDatabase;
    ConfigCodeGen fCodeGen;
    FuseConfigChoices fOptions;
    FuseConfigLook fLook;
    std::function<FuseConfigChoices()> fOptionsSource;
    std::function<FuseConfigLook()> fLookSource;
    QPointer<QsciLexer> fStyler;
    QStringList fPreviewLines;
    bool fMemoVisible = false;
    int fOPMode = 0;
    bool fConfigInSource = false;
    int fHintDly = 0;
    bool fHideXINSTWarning = false;
    bool fDetached = false;
    bool fFontSet = false;  // the form has its font: it takes it when first shown
    int fHoverRow = -1;

    friend class FuseGridDelegate;
};

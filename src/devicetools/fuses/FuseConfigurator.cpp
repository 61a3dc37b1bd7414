/*
 * A form for choosing a device's fuse settings and producing the configuration code for them. A
 * button panel sits over a vertical splitter holding a three-column grid of fuses (name, value,
 * description) and a read-only preview of the code. ChangeDevice loads a device into fDatabase and
 * shows its default settings. GetCurrentConfigs reads the active page's configuration back through
 * fCodeGen so that Reset can show it. Each choice in the grid's drop-down lists rebuilds the code
 * through BuildCode. Apply then writes that code into the page, into a new page or onto the
 * clipboard, according to the output mode. The flags fDetached and fConfigInSource are shared by
 * these paths and decide which buttons SetButtonStatus leaves live.
 */
#include "fuses/FuseConfigurator.h"

#include "CodeEditor.h"
#include "DeviceText.h"
#include "fuses/FuseConfigBlock.h"
#include "fuses/FusePageTarget.h"
#include "HintHidePause.h"
#include "Prompter.h"
#include "StringUtils.h"
#include "ToolPage.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>
#include <Qsci/qscilexer.h>

namespace {

// Asked by ChangeDevice when a device name holds a 'J' while register format is on; Yes turns
// fCodeGen.UseRegFormat off. In these texts "\r" breaks the lines of the message.
const QString kJWarning = QStringLiteral(
    "This device cannot be coded using\rFormat 2 syntax. Do you want to \rchange to Format 1?\r\r"
    "Choose Yes to change to Format 1\ror Cancel to return to previous device");
// Shown by BuildCode when the preview turns XINST on, at most once per device load.
const QString kXINSTWarning = QStringLiteral(
    "QMX Compiler does not support the\rMicrochip\u00AE Extended Instruction Set.\r\r"
    "Ensure the INSTX fuse is set to OFF");
// Asked by writeIntoPage only when the page holds no configuration block, before the code goes in
// at the cursor line.
const QString kInsertQuestion = QStringLiteral(
    "Pasting text at current cursor position\rIf cursor is correctly located click OK\r"
    "or Cancel the insertion and reposition cursor");

// The name column is never edited. The value and description columns each open a list of the same
// fuse's settings, one listed by value and one by description, so choosing in either column sets
// both.
constexpr int kColName = 0;
constexpr int kColValue = 1;
constexpr int kColDescr = 2;
constexpr int kNameWidth = 64;         // column 0 at least; wider for longer names
constexpr int kMinValueWidth = 84;     // column 1 never gets narrower while its border is dragged
constexpr int kResizeReach = 4;        // pixels either side of the border that grab it

// The wait cursor for as long as it lives, also when a load fails.
class WaitCursor {
public:
    // Override cursors stack in Qt, so a wait cursor nested inside another restores only its own
    // level on destruction.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    // Copying is refused because each copy would restore the cursor once more.
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

QPushButton *makeButton(QWidget *parent, const QString &name, const QString &caption, const QString &hint)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setToolTip(hint);
    return button;
}

}  // namespace

// Drop-down lists without free text in the value and description columns, opened at once; the
// active cell in bold, the row under the mouse highlighted, a drop-down arrow in every list cell.
class FuseGridDelegate : public QStyledItemDelegate {
public:
    // Parented to the grid, so it goes when the grid does; it calls back into the form for which
    // cells edit, the list items, the choices and the hover row.
    explicit FuseGridDelegate(FuseConfigurator &form) : QStyledItemDelegate(form.FuseGrid), fForm(form) {}

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // Returning no editor refuses the edit: the name column, and any cell while the
        // column-border cursor shows, open nothing.
        if (!fForm.FuseGridCanEditCell(index.row(), index.column()))
            return nullptr;
        auto *list = new QComboBox(parent);
        list->setEditable(false);
        list->setFont(option.font);
        fForm.FuseGridGetEditorProp(index.row(), index.column(), *list);
        const int row = index.row();
        const int col = index.column();
        // A choice closes the list: the delegate's own signal, though creating an editor is const.
        auto *self = const_cast<FuseGridDelegate *>(this);
        // The item data is the global setting index put there by FuseGridGetEditorProp.
        // FuseGridComboChange writes both columns from it, and closeEditor then reaches
        // FuseGridEditCellDone through the constructor's connection, which rebuilds the code.
        QObject::connect(list, &QComboBox::activated, list, [self, list, row, col](int item) {
            self->fForm.FuseGridComboChange(row, col, list->itemData(item).toInt());
            emit self->closeEditor(list);
        });
        // Queued so that the list opens once the view has placed and shown the editor, which lets
        // one click on a cell drop the list straight down.
        QTimer::singleShot(0, list, &QComboBox::showPopup);
        return list;
    }

    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        auto *list = static_cast<QComboBox *>(editor);
        // findText gives -1 when the cell's text is not among the items, and the list then starts
        // with no item current.
        list->setCurrentIndex(list->findText(index.data().toString(), Qt::MatchExactly));
    }

    // The choice has written both columns already.
    void setModelData(QWidget *, QAbstractItemModel *, const QModelIndex &) const override {}

    // Any cell may become the active one, which paints in bold: measured so, it fits then too.
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        return QStyledItemDelegate::sizeHint(activeCellOption(option), index);
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem opt(option);
        // fHoverRow is -1 when the mouse is off the rows. The alternate base colour is the page
        // colour darkened by SetEditorLook.
        if (index.row() == fForm.fHoverRow && !(opt.state & QStyle::State_Selected))
            painter->fillRect(opt.rect, opt.palette.alternateBase());
        if (fForm.FuseGrid->currentIndex() == index)
            opt = activeCellOption(opt);
        if (index.column() == kColName) {
            QStyledItemDelegate::paint(painter, opt, index);
            return;
        }
        QStyleOption arrow;
        // A square inset 4 pixels from the cell's right, top and bottom. For a cell 20 pixels high
        // it is 12 by 12, starting 16 pixels left of the right edge and ending 4 pixels short of
        // it.
        arrow.rect = QRect(opt.rect.right() - opt.rect.height() + 4, opt.rect.top() + 4, opt.rect.height() - 8,
                           opt.rect.height() - 8);
        // The text stops before the arrow: a long one wraps, or ends in an ellipsis, there.
        QStyleOptionViewItem text(opt);
        // The text stops 2 pixels short of the arrow.
        text.rect.setRight(arrow.rect.left() - 2);
        QStyledItemDelegate::paint(painter, text, index);
        arrow.palette = opt.palette;
        arrow.state = QStyle::State_Enabled;
        fForm.FuseGrid->style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrow, painter);
    }

private:
    // The active cell's text in bold, measured in bold too.
    static QStyleOptionViewItem activeCellOption(const QStyleOptionViewItem &option)
    {
        QStyleOptionViewItem active(option);
        active.font.setBold(true);
        active.fontMetrics = QFontMetrics(active.font);
        return active;
    }

    FuseConfigurator &fForm;
};

// fCodeGen is given fDatabase. Members are built in declaration order, so fDatabase has to come
// first among them for the generator to find it constructed.
FuseConfigurator::FuseConfigurator(QWidget *parent)
    : QWidget(parent), fCodeGen(fDatabase)
{
    setObjectName(QStringLiteral("fmFuseConfig"));

    auto *pnlTop = new QFrame(this);
    pnlTop->setObjectName(QStringLiteral("pnlTop"));
    pnlTop->setFixedHeight(27);
    pnlTop->setFrameShape(QFrame::StyledPanel);
    pnlTop->setFrameShadow(QFrame::Raised);
    btnDefault = makeButton(pnlTop, QStringLiteral("btnDefault"), QStringLiteral("Defaults"),
                            QStringLiteral("Set all values to Microchip\u00AE Defaults "));
    BtnReset = makeButton(pnlTop, QStringLiteral("BtnReset"), QStringLiteral("Reset"),
                          QStringLiteral("Reset to existing configuration"));
    btnPreview = makeButton(pnlTop, QStringLiteral("btnPreview"), QStringLiteral("Preview"),
                            QStringLiteral("Preview the configuration code"));
    btnUpdate = makeButton(pnlTop, QStringLiteral("btnUpdate"), QStringLiteral("Apply"),
                           QStringLiteral("Update code in IDE"));
    auto *buttons = new QHBoxLayout(pnlTop);
    buttons->setContentsMargins(2, 1, 2, 1);
    buttons->addWidget(btnDefault);
    buttons->addWidget(BtnReset);
    buttons->addStretch();
    buttons->addWidget(btnPreview);
    buttons->addWidget(btnUpdate);

    FuseGrid = new QTableWidget(0, 3, this);
    FuseGrid->setObjectName(QStringLiteral("FuseGrid"));
    FuseGrid->horizontalHeader()->hide();
    FuseGrid->verticalHeader()->hide();
    FuseGrid->horizontalHeader()->setStretchLastSection(true);  // column 2 takes the rest
    FuseGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FuseGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    FuseGrid->setSelectionMode(QAbstractItemView::NoSelection);
    FuseGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);  // a click opens the list, see below
    FuseGrid->setFocusPolicy(Qt::StrongFocus);
    FuseGrid->setColumnWidth(kColName, kNameWidth);
    FuseGrid->setColumnWidth(kColValue, 160);
    FuseGrid->setItemDelegate(new FuseGridDelegate(*this));
    FuseGrid->setMouseTracking(true);
    // Mouse moves, presses, leaving and tooltips on the cells pass through eventFilter first. That
    // is how the value column's border is dragged and the hover row is tracked.
    FuseGrid->viewport()->installEventFilter(this);
    // A click opens the list only where FuseGridCanEditCell allows it; a press on the border never
    // gets here, because eventFilter eats it.
    connect(FuseGrid, &QTableWidget::clicked, this, [this](const QModelIndex &index) {
        if (FuseGridCanEditCell(index.row(), index.column()))
            FuseGrid->edit(index);
    });
    // Every list that closes rebuilds the code and the buttons.
    connect(FuseGrid->itemDelegate(), &QAbstractItemDelegate::closeEditor, this, &FuseConfigurator::FuseGridEditCellDone);

    advmPreview = new CodeEditor(this);
    advmPreview->setObjectName(QStringLiteral("advmPreview"));
    advmPreview->setReadOnly(true);
    advmPreview->SetGutterShown(false);
    advmPreview->SetActiveLineColour(QColor());
    advmPreview->SetCodeFolding(false);
    advmPreview->setFrameShape(QFrame::NoFrame);
    advmPreview->setMinimumHeight(40);

    Splitter1 = new QSplitter(Qt::Vertical, this);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Splitter1->setHandleWidth(4);
    Splitter1->setChildrenCollapsible(false);
    Splitter1->addWidget(FuseGrid);
    Splitter1->addWidget(advmPreview);
    // Height the form gains or loses goes to the grid; the preview keeps its size.
    Splitter1->setStretchFactor(0, 1);
    Splitter1->setStretchFactor(1, 0);
    Splitter1->setSizes({400, 250});

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(pnlTop);
    layout->addWidget(Splitter1, 1);

    connect(btnDefault, &QPushButton::clicked, this, &FuseConfigurator::btnDefaultClick);
    connect(BtnReset, &QPushButton::clicked, this, &FuseConfigurator::BtnResetClick);
    connect(btnPreview, &QPushButton::clicked, this, &FuseConfigurator::btnPreviewClick);
    connect(btnUpdate, &QPushButton::clicked, this, &FuseConfigurator::btnUpdateClick);

    // The preview starts hidden, with the focus on the grid.
    SetEditorLook(fLook);
    SetPreviewWindowState(false);
    SetButtonStatus();
}

FuseConfigurator::~FuseConfigurator() = default;

// ---- Set-up ---------------------------------------------------------------------------------

void FuseConfigurator::SetCompilerPath(const QString &compilerFolder)
{
    fDatabase.setCompilerPath(compilerFolder);
    fDatabase.FindDeviceList(QStringLiteral("All MPUs"));
}

void FuseConfigurator::SetEditorLook(const FuseConfigLook &look)
{
    // fLook is kept so that showEvent can set the preview's font again from it after the form's
    // own font changes.
    fLook = look;
    QPalette palette = FuseGrid->palette();
    palette.setColor(QPalette::Base, look.PageColour);
    // The hover row is painted in this colour (see FuseGridDelegate::paint).
    palette.setColor(QPalette::AlternateBase, look.PageColour.darker(108));
    FuseGrid->setPalette(palette);
    advmPreview->setPaper(look.PageColour);
    advmPreview->setFont(QFont(look.FontName, look.FontSize));
    advmPreview->SetRightMargin(look.RightMarginPos, look.ShowRightMargin);
}

void FuseConfigurator::SetPreviewStyler(QsciLexer *lexer)
{
    fStyler = lexer;
    // While hidden, the lexer waits: showEvent attaches fStyler each time the form is shown.
    if (isVisible())
        advmPreview->AttachLexer(lexer);
}

void FuseConfigurator::SetOptions(const FuseConfigChoices &options)
{
    // GetInitialSettings replaces fOptions from fOptionsSource whenever a source is set, so
    // options given here last only while no source is set.
    fOptions = options;
}

void FuseConfigurator::SetSources(std::function<FuseConfigChoices()> options, std::function<FuseConfigLook()> look)
{
    // Both are read again on each show, so changes made while the form was hidden take effect
    // then.
    fOptionsSource = std::move(options);
    fLookSource = std::move(look);
}

IFusePageTarget *FuseConfigurator::target() const
{
    // Null when there is no active page or the page does not offer the page-target interface;
    // every writer checks for this.
    return dynamic_cast<IFusePageTarget *>(ActivePage.data());
}

void FuseConfigurator::showEvent(QShowEvent *event)
{
    // The form's font, like the preview's colouring below, is the shown form's: set at
    // start-up, it loaded fonts for a form nobody had seen yet.
    if (!fFontSet) {
        fFontSet = true;
        setFont(QFont(QStringLiteral("Tahoma"), 8));
    }
    // The names of a device loaded while the form was hidden are measured here, once the grid's
    // font is final.
    fitNameColumn();
    QWidget::showEvent(event);
    if (fLookSource)
        SetEditorLook(fLookSource());
    // The options may have changed while the form was hidden.
    GetInitialSettings();
    if (!fDatabase.Device.isEmpty()) {
        FuseGrid->setFocus();
        SetButtonStatus();
    }
    advmPreview->setFont(QFont(fLook.FontName, fLook.FontSize));
    advmPreview->AttachLexer(fStyler);
    // The preview comes back as the user last left it through Preview, including after a device
    // load hid it.
    SetPreviewWindowState(fMemoVisible);
}

// ---- Options --------------------------------------------------------------------------------

void FuseConfigurator::SetOutputOptions()
{
    // Indexed by mode minus one. Mode 1 is the current page, 2 a new page, 3 the clipboard, the
    // same as the switch in btnUpdateClick.
    static const QString hints[] = {QStringLiteral("Paste code into current page"),
                                    QStringLiteral("Paste code into new page"),
                                    QStringLiteral("Place code onto clipboard")};
    // An out-of-range mode leaves fOPMode as it was, so Apply keeps the last valid mode.
    if (fOptions.OutputMode >= 1 && fOptions.OutputMode <= 3) {
        fOPMode = fOptions.OutputMode;
        btnUpdate->setToolTip(hints[fOPMode - 1]);
    } else {
        btnUpdate->setToolTip(QStringLiteral("Output mode not set"));
    }
}

void FuseConfigurator::GetInitialSettings()
{
    if (fOptionsSource)
        fOptions = fOptionsSource();
    SetOutputOptions();
    fCodeGen.UseRegFormat = fOptions.UseRegFormat;
    fCodeGen.AddTabPrefix = fOptions.AddTabPrefix;
    fCodeGen.ASMCodingOn = fOptions.ASMCodingOn;
    fDatabase.HintPrevVal = fOptions.HintPrevVal;
    // Seconds to milliseconds: 2 gives 2000. 0 leaves the tooltip's display time to Qt (see
    // FuseGridGridHint).
    fHintDly = fOptions.HintDelaySeconds * 1000;
    fDatabase.UseCompDefs = fOptions.UseCompDefs;
    HintHidePause::Set(fHintDly);
    SetButtonStatus();
}

// ---- Device ---------------------------------------------------------------------------------

void FuseConfigurator::ChangeDevice(const QString &DeviceName)
{
    if (DeviceName.isEmpty()) {
        // With no device, the grid is emptied and detached, so Reset and Apply stay off.
        clearGrid();
        fDetached = true;
        SetButtonStatus();
        return;
    }
    // Format 2 cannot express such devices; 16-bit devices never use it, so they are not asked.
    if (DeviceName.contains(QLatin1Char('J')) && fCodeGen.UseRegFormat && !FuseDatabase::Is16bitDevice(DeviceName)) {
        if (Prompter::instance().message(MsgKind::Warning, kJWarning, mbYes | mbCancel) != mbYes) {
            // The rows stay, but they are another device's: nothing is written or read with them.
            fDetached = true;
            SetButtonStatus();
            return;
        }
        fCodeGen.UseRegFormat = false;
    }
    // Kept until the function returns, whether the load succeeds or fails.
    const WaitCursor wait;
    // The XINST warning may show once again for the new device.
    fHideXINSTWarning = false;
    fDetached = false;
    if (fDatabase.LoadNewDevice(DeviceName)) {
        showDefaults();
        SetButtonStatus();
        // Only the preview widget is hidden here; fMemoVisible is kept, so the next show brings
        // the preview back.
        SetPreviewWindowState(false);
    } else {
        clearGrid();
        SetButtonStatus();
    }
}

void FuseConfigurator::clearGrid()
{
    FuseGrid->setRowCount(0);
    // The code of the device shown before must not stay in view.
    fPreviewLines.clear();
    advmPreview->clear();
}

void FuseConfigurator::showDefaults()
{
    // One row per fuse, in the database's order, so a row number is also an index into AFuses and
    // the key for GetHintByIndex. For example, a fuse whose SettingsKey is 12 and whose
    // DefaultOffset is 2 shows setting 14.
    FuseGrid->setRowCount(fDatabase.FuseCount());
    for (int row = 0; row < fDatabase.FuseCount(); ++row) {
        const Fuse &fuse = fDatabase.AFuses[row];
        auto *name = new QTableWidgetItem(fuse.FuseName);
        // Enabled without being editable, so the name cell never opens a list.
        name->setFlags(Qt::ItemIsEnabled);
        FuseGrid->setItem(row, kColName, name);
        // Each row from its own fuse, also when a fuse marks several settings as default.
        showSetting(row, fDatabase.ASettings.value(fuse.SettingsKey + fDatabase.DefaultOffset(row)));
    }
    SetAttributes();
    // Measured in the grid's font once the form shows, when it is hidden now.
    if (isVisible())
        fitNameColumn();
}

void FuseConfigurator::fitNameColumn()
{
    // Measured by the grid itself: every name as its delegate paints the active cell, grid line
    // included, so no name is cut, the longest one in bold neither.
    FuseGrid->resizeColumnToContents(kColName);
    // The column is never narrower than kNameWidth, whatever the names measure.
    FuseGrid->setColumnWidth(kColName, std::max(kNameWidth, FuseGrid->columnWidth(kColName)));
}

void FuseConfigurator::showSetting(int row, const FuseValue &setting)
{
    // Cells are created on first need. Cells that already exist keep the font and colour from
    // SetAttributes, and only their text changes.
    for (const auto &[col, text] : {std::pair{kColValue, setting.Value}, std::pair{kColDescr, setting.Descr}}) {
        QTableWidgetItem *item = FuseGrid->item(row, col);
        if (!item) {
            item = new QTableWidgetItem;
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsEditable);
            FuseGrid->setItem(row, col, item);
        }
        item->setText(text);
    }
}

void FuseConfigurator::SetAttributes()
{
    // Row heights go back to the default, because rows may have been sized for another device.
    const int height = FuseGrid->verticalHeader()->defaultSectionSize();
    for (int row = 0; row < FuseGrid->rowCount(); ++row) {
        FuseGrid->setRowHeight(row, height);
        // Descriptions are shown in italic blue; FuseGridGetEditorProp gives their list the same
        // look.
        if (QTableWidgetItem *item = FuseGrid->item(row, kColDescr)) {
            QFont font = item->font();
            font.setItalic(true);
            item->setFont(font);
            item->setForeground(QColor(0, 0, 0xFF));
        }
    }
}

QString FuseConfigurator::cellText(int row, int col) const
{
    const QTableWidgetItem *item = FuseGrid->item(row, col);
    return item ? item->text() : QString();
}

int FuseConfigurator::shownSetting(int row) const
{
    // Maps the value text shown back to a global setting index by searching the fuse's own range.
    // With SettingsKey 12 and SettingsCount 3 it checks 12, 13 and 14. When two settings share a
    // text, the first one wins, and -1 means no match.
    if (row < 0 || row >= fDatabase.FuseCount())
        return -1;
    const Fuse &fuse = fDatabase.AFuses[row];
    const QString shown = cellText(row, kColValue);
    for (int k = fuse.SettingsKey; k < fuse.SettingsKey + fuse.SettingsCount && k < fDatabase.SettingsCount(); ++k)
        if (fDatabase.ASettings[k].Value == shown)
            return k;
    return -1;
}

void FuseConfigurator::GetCurrentConfigs()
{
    IFusePageTarget *page = target();
    // The page is read only with an attached grid that holds fuses. DecomposeCode gets the page's
    // lines joined by "\n", and true from it means a configuration was read back.
    fConfigInSource = page && !fDetached && fDatabase.FuseCount() > 0
                      && fCodeGen.DecomposeCode(page->PageLines().join(QLatin1Char('\n')));
    if (fConfigInSource) {
        BtnReset->setEnabled(true);
        // Reset shows the settings just read, then rebuilds the code and the buttons.
        BtnResetClick();
    } else {
        BtnReset->setEnabled(false);
        SetButtonStatus();
    }
}

// ---- Grid -----------------------------------------------------------------------------------

bool FuseConfigurator::FuseGridCanEditCell(int row, int col) const
{
    // Also false while the border cursor shows, so a press there drags the border instead of
    // opening a list.
    return row >= 0 && row < FuseGrid->rowCount() && (col == kColValue || col == kColDescr) && !resizeCursorShown();
}

void FuseConfigurator::FuseGridGetEditorProp(int row, int col, QComboBox &list) const
{
    // items and keys are parallel lists. Each key, the setting's global index, rides along as item
    // data and comes back to FuseGridComboChange; keys.value gives 0 for any item without a key.
    QStringList items;
    QList<int> keys;
    const QString fuse = cellText(row, kColName);
    if (col == kColValue)
        fDatabase.GetSettings(fuse, items, &keys);
    else
        fDatabase.GetDescriptions(fuse, items, &keys);
    for (int i = 0; i < items.size(); ++i)
        list.addItem(items[i], keys.value(i));
    // The list takes the cell's font and colour, so a description list is italic blue like its
    // cell.
    if (const QTableWidgetItem *cell = FuseGrid->item(row, col)) {
        list.setFont(cell->font());
        QPalette palette = list.palette();
        palette.setColor(QPalette::Text, cell->foreground().color());
        palette.setColor(QPalette::ButtonText, cell->foreground().color());
        list.setPalette(palette);
    }
}

void FuseConfigurator::FuseGridComboChange(int row, int col, int settingIndex)
{
    if (row < 0 || row >= FuseGrid->rowCount() || col == kColName)
        return;
    FuseValue setting;
    // Both columns come from the one setting, so the value and description of a row always belong
    // together, whichever column was chosen in.
    fDatabase.GetSettingByIndex(settingIndex, setting);
    showSetting(row, setting);
}

void FuseConfigurator::FuseGridEditCellDone()
{
    // Also reached when a list closes without a choice; the code is then built from unchanged
    // cells.
    BuildCode();
    SetButtonStatus();
}

bool FuseConfigurator::resizeCursorShown() const
{
    // The split cursor is also the record that the border is grabbed. FuseGridMouseMove sets or
    // clears it only while no button is held, so it lasts through a drag.
    return FuseGrid->viewport()->cursor().shape() == Qt::SplitHCursor;
}

bool FuseConfigurator::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == FuseGrid->viewport()) {
        switch (event->type()) {
        case QEvent::MouseMove:
            FuseGridMouseMove(static_cast<QMouseEvent *>(event));
            // Returning true eats the event, so while the border is held neither the view nor the
            // delegate sees the move.
            return resizeCursorShown();
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            return resizeCursorShown();  // the border is being dragged, not a cell clicked
        case QEvent::Leave:
            // Passed on after the hover row and cursor are cleared.
            FuseGridMouseLeave();
            break;
        case QEvent::ToolTip:
            // Tooltips over the cells are always handled here and never passed on.
            return FuseGridGridHint(static_cast<QHelpEvent *>(event));
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FuseConfigurator::FuseGridMouseMove(QMouseEvent *event)
{
    QWidget *viewport = FuseGrid->viewport();
    // The right edge of the value column in viewport pixels; x is the mouse's distance from it,
    // negative to its left.
    const int border = FuseGrid->columnViewportPosition(kColValue) + FuseGrid->columnWidth(kColValue);
    const int x = int(event->position().x()) - border;
    if (event->buttons() == Qt::NoButton) {
        if (x >= -kResizeReach && x <= kResizeReach)
            viewport->setCursor(Qt::SplitHCursor);
        else
            viewport->unsetCursor();
    } else if (resizeCursorShown() && event->buttons() == Qt::LeftButton
               && QApplication::keyboardModifiers() == Qt::NoModifier) {
        // Each move widens the column by the distance to the border. With the border at 224 and
        // the mouse at 230, a 160-pixel column becomes 166, and the next move is measured from
        // 230. Widths under kMinValueWidth are refused, so the border stops there.
        const int width = FuseGrid->columnWidth(kColValue) + x;
        if (width >= kMinValueWidth)
            FuseGrid->setColumnWidth(kColValue, width);  // column 2 stretches into the rest
    }
    // rowAt gives -1 below the last row. The whole viewport repaints, so the old row loses its
    // highlight as the new one gains it.
    const int row = FuseGrid->rowAt(int(event->position().y()));
    if (row != fHoverRow) {
        fHoverRow = row;
        viewport->update();
    }
}

void FuseConfigurator::FuseGridMouseLeave()
{
    FuseGrid->viewport()->unsetCursor();
    fHoverRow = -1;
    FuseGrid->viewport()->update();
}

bool FuseConfigurator::FuseGridGridHint(QHelpEvent *event)
{
    const int row = FuseGrid->rowAt(event->pos().y());
    // With at most one row, off the rows, or on the border, no hint is shown and the event is
    // still eaten.
    if (FuseGrid->rowCount() <= 1 || row < 0 || resizeCursorShown()) {
        QToolTip::hideText();
        return true;
    }
    // The hint stays up while the mouse is inside the row's name-to-description rectangle. A
    // display time of -1 lets Qt choose one from the length of the text.
    QToolTip::showText(event->globalPos(), fDatabase.GetHintByIndex(row), FuseGrid->viewport(),
                       FuseGrid->visualRect(FuseGrid->model()->index(row, 0)).united(
                           FuseGrid->visualRect(FuseGrid->model()->index(row, kColDescr))),
                       fHintDly > 0 ? fHintDly : -1);
    return true;
}

// ---- Code -----------------------------------------------------------------------------------

void FuseConfigurator::BuildCode()
{
    // Each row becomes an offset within its own fuse's settings. With SettingsKey 12, a row
    // showing setting 14 gives 2, and a row whose text matches none gives 0, its fuse's first
    // setting.
    QVector<int> chosen;
    for (int row = 0; row < fDatabase.FuseCount(); ++row) {
        const int setting = shownSetting(row);
        chosen << (setting < 0 ? 0 : setting - fDatabase.AFuses[row].SettingsKey);
    }
    fPreviewLines = fCodeGen.GenerateCode(chosen);
    advmPreview->setText(fPreviewLines.join(QLatin1Char('\n')));
    // Both spellings of the fuse line are looked for in upper case, so any case in the generated
    // code matches.
    const QString upper = DeviceText::upperAscii(advmPreview->text());
    if (!fHideXINSTWarning && (upper.contains(QLatin1String("XINST = ON")) || upper.contains(QLatin1String("XINST_ON")))) {
        Prompter::instance().message(MsgKind::Warning, kXINSTWarning, mbOK);
        fHideXINSTWarning = true;
    }
    advmPreview->update();
}

bool FuseConfigurator::IsDefault() const
{
    for (int row = 0; row < FuseGrid->rowCount(); ++row) {
        const int setting = shownSetting(row);
        // A row whose text matches no setting counts as not default. An empty grid counts as
        // default, so Defaults is then off.
        if (setting < 0 || !fDatabase.ASettings[setting].IsDef)
            return false;
    }
    return true;
}

bool FuseConfigurator::IsChanged() const
{
    for (int row = 0; row < FuseGrid->rowCount(); ++row) {
        const int setting = shownSetting(row);
        // A row showing anything other than the setting read from the page (IsSet) counts as
        // changed; an empty grid counts as unchanged.
        if (setting < 0 || !fDatabase.ASettings[setting].IsSet)
            return true;
    }
    return false;
}

void FuseConfigurator::SetButtonStatus()
{
    btnDefault->setEnabled(!IsDefault());
    // With a configuration in the page, Apply is live when the grid differs from it or when
    // fCodeGen.SyntaxDiffers() reports true. Without one, Apply is always live, so a first block
    // can be written.
    if (fConfigInSource) {
        BtnReset->setEnabled(IsChanged());
        btnUpdate->setEnabled(BtnReset->isEnabled() || fCodeGen.SyntaxDiffers());
    } else {
        BtnReset->setEnabled(false);
        btnUpdate->setEnabled(true);
    }
    // Code for no fuses, or for a device other than the page's, would overwrite the page's own.
    if (fDetached || fDatabase.FuseCount() == 0) {
        BtnReset->setEnabled(false);
        btnUpdate->setEnabled(false);
    }
    btnPreview->setEnabled(true);
}

void FuseConfigurator::SetPreviewWindowState(bool visible)
{
    advmPreview->setVisible(visible);
    // The focus follows whichever part is visible.
    if (visible)
        advmPreview->setFocus();
    else
        FuseGrid->setFocus();
}

// ---- Buttons --------------------------------------------------------------------------------

void FuseConfigurator::btnDefaultClick()
{
    showDefaults();
    BuildCode();
    SetButtonStatus();
}

void FuseConfigurator::BtnResetClick()
{
    // Each row shows the first setting of its fuse that is marked IsSet; rows with none keep what
    // they show. The loop stops at the shorter of the fuse count and the row count.
    for (int row = 0; row < fDatabase.FuseCount() && row < FuseGrid->rowCount(); ++row) {
        const Fuse &fuse = fDatabase.AFuses[row];
        for (int k = fuse.SettingsKey; k < fuse.SettingsKey + fuse.SettingsCount && k < fDatabase.SettingsCount(); ++k)
            if (fDatabase.ASettings[k].IsSet) {
                showSetting(row, fDatabase.ASettings[k]);
                break;
            }
    }
    BuildCode();
    SetButtonStatus();
}

void FuseConfigurator::btnPreviewClick()
{
    // From what the user sees: a device load hides the preview without forgetting it was wanted.
    fMemoVisible = advmPreview->isHidden();
    BuildCode();
    SetButtonStatus();
    SetPreviewWindowState(fMemoVisible);
}

void FuseConfigurator::btnUpdateClick()
{
    IFusePageTarget *page = target();
    if (!page || fDetached || fDatabase.FuseCount() == 0)
        return;
    // Never another device's fuses: when the page names a device other than the grid's, the
    // grid takes it and the user looks before applying.
    const QString current = page->CurrentDevice();
    // Nothing is written on this path. The grid loads the page's device, reads its configuration
    // back, and the message asks the user to check the fuses.
    if (!sameText(current, fDatabase.Device)) {
        ChangeDevice(current);
        GetCurrentConfigs();
        showMessage(current.isEmpty() ? QStringLiteral("The page names no device now: nothing was written.")
                                      : "The page now names the device " + current
                                            + ".\rIts fuses are shown: check them and Apply again.");
        return;
    }
    // The code is rebuilt from the grid just before output, so what is written is what the grid
    // shows.
    BuildCode();
    switch (fOPMode) {
    case 1:
        writeIntoPage(*page);
        break;
    case 2:
        writeIntoNewPage(*page);
        break;
    case 3:
        // Only Yes places the code; No and Cancel both leave the clipboard as it was. Lines are
        // joined with "\r\n" on the clipboard.
        if (Prompter::instance().message(MsgKind::Confirmation,
                                         QStringLiteral("Place configuration code onto\rclipboard and return to the Editor"),
                                         mbYes | mbNo | mbCancel) == mbYes
            && !fPreviewLines.isEmpty())
            QApplication::clipboard()->setText(fPreviewLines.join(QStringLiteral("\r\n")));
        break;
    default:
        break;
    }
}

void FuseConfigurator::writeIntoPage(IFusePageTarget &page)
{
    if (page.ReadOnly()) {
        ToolPages::refuseReadOnlyPage(this);
        return;
    }
    // The search is done under the wait cursor, which is scoped so that it is gone before the
    // question is asked.
    ConfigBlock block;
    {
        const WaitCursor wait;
        block = FindConfigBlock(page.PageLines(), fCodeGen.Markers(),
                                [&page](const QString &line) { return page.DeviceDeclaredBy(line); });
    }
    QString question = QStringLiteral("Paste configuration code into the\ractive page");
    if (block.Found())
        question += QStringLiteral(" and overwrite previous settings.");
    if (!block.Device.isEmpty())
        question += QStringLiteral("\rDevice found within Config Data.\rThe device will now be placed after the fuse configs.");
    if (Prompter::instance().message(MsgKind::Confirmation, question, mbYes | mbNo | mbCancel) != mbYes
        || fPreviewLines.isEmpty())
        return;

    if (block.Found()) {
        const WaitCursor wait;
        // The whole block, frame included, is replaced by the new code followed by the block's
        // device line and user lines, so the page keeps one block.
        page.ReplaceLines(block.First, block.Count(), ConfigBlockReplacement(block, fPreviewLines));
    } else if (Prompter::instance().message(MsgKind::Information, kInsertQuestion, mbOK | mbCancel) == mbOK) {
        const WaitCursor wait;
        // With no block, the code goes in at the cursor line, after the user confirms where the
        // cursor is.
        page.InsertLines(page.CursorLine(), fPreviewLines);
    }
    // Also after Cancel: the user is sent back to the source to place the cursor.
    page.MarkUnsaved();
    page.ShowSourceView();
}

void FuseConfigurator::writeIntoNewPage(IFusePageTarget &page)
{
    if (Prompter::instance().message(MsgKind::Confirmation,
                                     QStringLiteral("Paste configuration code into\ra new page and return to the IDE"),
                                     mbYes | mbNo | mbCancel) != mbYes
        || fPreviewLines.isEmpty())
        return;
    // Read before the page is added, so the code written is the one that was confirmed.
    const QStringList code = fPreviewLines;  // adding the page may bring another device in
    IFusePageTarget *added = page.AddBasicPage(page.DisplayName() + QStringLiteral("_cfg.inc"));
    // No page was added; nothing is written.
    if (!added)
        return;
    // After whatever the new page already holds (a file header), in order.
    added->InsertLines(added->PageLines().size() - 1, code);
    // The page Apply started from is shown again, not the new one.
    page.ShowPage();
}

/*
 * Shows the pin select wizard: lists of output peripherals, pins and input peripherals, with the
 * generated code list below them, all mirroring a PPSAllocations model. Each user action goes to
 * the model, through a Click method or through Assign and Remove. After a change, fillLists
 * rebuilds the items from the model, and afterChange copies the model's selections and button
 * states back onto the widgets. Signal blockers and fSyncing keep that copying from being read
 * again as user choices. Setup must come before the dialog is shown, since it supplies the page
 * source, the compiler folder, the code font and the line mark-up; each non-spontaneous show loads
 * the device anew.
 */
#include "wizards/PinSelectWizard.h"

#include "CodeFont.h"
#include "IDEIcons.h"
#include "Prompter.h"
#include "TextFile.h"
#include "ToolPage.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QTextDocument>
#include <QToolButton>
#include <functional>

namespace {

QColor fromStored(quint32 value)
{
    // Reads a stored colour as red in the low byte, then green, then blue.
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

const QColor OutputColour = fromStored(0x008080FF);
const QColor InputColour = fromStored(0x00C08000);
// Item data roles for a code line's pin and mark-up and for a peripheral's definition line.
constexpr int PinRole = Qt::UserRole + 1;
constexpr int MarkupRole = Qt::UserRole + 2;
constexpr int LineRole = Qt::UserRole + 3;

// The owner-drawn peripheral and pin lists: window background, a connected item in its colour
// and bold, a selected item's highlight behind its text only.
class PeripheralDelegate : public QStyledItemDelegate {
public:
    using Look = std::function<QColor(int row)>;  // invalid: not connected
    // The function gives each row its colour when connected, or an invalid colour, which draws the
    // row in the normal text colour.
    PeripheralDelegate(Look look, QObject *parent) : QStyledItemDelegate(parent), fLook(std::move(look)) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const QPalette &pal = option.palette;
        painter->save();
        // The whole row gets the plain background, so a selection highlights only the text, not
        // the row's full width.
        painter->fillRect(option.rect, pal.color(QPalette::Base));
        const QColor look = fLook(index.row());
        QFont font = option.font;
        font.setBold(look.isValid());
        painter->setFont(font);
        const QString text = index.data().toString();
        QColor pen = look.isValid() ? look : pal.color(QPalette::Text);
        if (option.state & QStyle::State_Selected) {
            const QRect behind(option.rect.topLeft(),
                               QSize(QFontMetrics(font).horizontalAdvance(text), option.rect.height()));
            painter->fillRect(behind, pal.color(QPalette::Highlight));
            // Selected text is drawn in the background colour over the highlight, even when the
            // row is connected.
            pen = pal.color(QPalette::Base);
        }
        painter->setPen(pen);
        painter->drawText(option.rect, Qt::AlignLeft | Qt::AlignTop, text);
        painter->restore();
    }

private:
    Look fLook;
};

// The code list shows each line's mark-up.
class MarkupDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QTextDocument doc;
        // The same margin and font are used in sizeHint below, so each row is as tall as the
        // mark-up painted into it.
        doc.setDocumentMargin(1);
        doc.setDefaultFont(option.font);
        doc.setHtml(index.data(MarkupRole).toString());
        painter->save();
        if (option.state & QStyle::State_Selected)
            painter->fillRect(option.rect, option.palette.color(QPalette::Highlight));
        // Moves the origin to the row, so the document draws from the row's top-left corner.
        painter->translate(option.rect.topLeft());
        doc.drawContents(painter, QRectF(0, 0, option.rect.width(), option.rect.height()));
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QTextDocument doc;
        doc.setDocumentMargin(1);
        doc.setDefaultFont(option.font);
        doc.setHtml(index.data(MarkupRole).toString());
        // With uniform sizes off for the code list, each row takes its own height from this hint.
        return doc.size().toSize();
    }
};

QToolButton *toolButton(const QString &name, const QString &caption, const QString &icon)
{
    auto *button = new QToolButton;
    button->setObjectName(name);
    button->setText(caption);
    button->setIcon(ideIcon({icon}));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    return button;
}

QAction *menuAction(QObject *parent, const QString &name, const QString &caption, const QString &icon)
{
    auto *action = new QAction(ideIcon({icon}), caption, parent);
    action->setObjectName(name);
    return action;
}

}  // namespace

PinSelectWizard::PinSelectWizard(QWidget *parent) : QDialog(parent)
{
    setObjectName("fmQMXPPSMain");

    lbOutputPeripherals = makeList("lbOutputPeripherals");
    lbPins = makeList("lbPins");
    lbInputPeripherals = makeList("lbInputPeripherals");
    hlbCode = makeList("hlbCode");
    hlbCode->setItemDelegate(new MarkupDelegate(hlbCode));
    hlbCode->setUniformItemSizes(false);
    lbOutputPeripherals->setItemDelegate(new PeripheralDelegate(
        [this](int row) { return fModel.IsPerAllocated(row, itOutPer) ? OutputColour : QColor(); }, this));
    lbInputPeripherals->setItemDelegate(new PeripheralDelegate(
        [this](int row) { return fModel.IsPerAllocated(row, itInPer) ? InputColour : QColor(); }, this));
    lbPins->setItemDelegate(new PeripheralDelegate(
        [this](int row) { return fModel.PinState(row) == psNone ? QColor() : IsPinAllocated(row); }, this));

    aTbAssign = toolButton("aTbAssign", "Assign", "list-add");
    atbRemove = toolButton("atbRemove", "Remove", "list-remove");
    aTbApply = toolButton("aTbApply", "Apply", "object-select");
    puApply = new QMenu(this);
    puApply->setObjectName("puApply");
    PastetoIDE1 = menuAction(this, "PastetoIDE1", "&Paste to IDE", "edit-paste");
    CopytoClipboard1 = menuAction(this, "CopytoClipboard1", "&Copy to Clipboard", "edit-copy");
    puApply->addActions({PastetoIDE1, CopytoClipboard1});
    aTbApply->setMenu(puApply);
    // With an instant pop-up, pressing Apply opens its menu, and the actions there do the work.
    aTbApply->setPopupMode(QToolButton::InstantPopup);
    // Room for the drop-down arrow beside the caption.
    aTbApply->setMinimumWidth(aTbApply->sizeHint().width() + aTbApply->fontMetrics().horizontalAdvance("MM"));

    PopupMenu = new QMenu(this);
    PopupMenu->setObjectName("PopupMenu");
    puAssign = menuAction(this, "puAssign", "&Assign", "list-add");
    puRemove = menuAction(this, "puRemove", "&Remove", "list-remove");
    PopupMenu->addActions({puAssign, puRemove});
    for (QListWidget *list : {lbOutputPeripherals, lbPins, lbInputPeripherals, hlbCode}) {
        list->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(list, &QWidget::customContextMenuRequested, this,
                [this, list](const QPoint &pos) { PopupMenu->popup(list->viewport()->mapToGlobal(pos)); });
    }

    // The screen is read once here: 24-pixel icons above 92 logical dpi, 16 otherwise.
    const int iconSize = screen() && screen()->logicalDotsPerInch() > 92 ? 24 : 16;
    for (QToolButton *button : {aTbAssign, atbRemove, aTbApply})
        button->setIconSize(QSize(iconSize, iconSize));

    auto *grid = new QGridLayout(this);
    grid->addWidget(makeHeader("Output Peripherals", OutputColour), 0, 0);
    grid->addWidget(makeHeader("PPSPins", QColor(192, 192, 192)), 0, 1);
    grid->addWidget(makeHeader("Input Peripherals", InputColour), 0, 2);
    grid->addWidget(lbOutputPeripherals, 1, 0);
    grid->addWidget(lbPins, 1, 1);
    grid->addWidget(lbInputPeripherals, 1, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(aTbAssign);
    buttons->addWidget(atbRemove);
    buttons->addStretch();
    buttons->addWidget(aTbApply);
    grid->addLayout(buttons, 2, 0, 1, 3);
    grid->addWidget(hlbCode, 3, 0, 1, 3);
    lbOutputPeripherals->setFixedSize(220, 260);
    lbPins->setFixedSize(90, 260);
    lbInputPeripherals->setFixedSize(220, 260);
    hlbCode->setFixedHeight(150);
    // The dialog takes the fixed size the layout gives it.
    grid->setSizeConstraint(QLayout::SetFixedSize);

    connect(aTbAssign, &QToolButton::clicked, this, &PinSelectWizard::aTbAssignClick);
    connect(puAssign, &QAction::triggered, this, &PinSelectWizard::aTbAssignClick);
    connect(atbRemove, &QToolButton::clicked, this, &PinSelectWizard::atbRemoveClick);
    connect(puRemove, &QAction::triggered, this, &PinSelectWizard::atbRemoveClick);
    connect(PastetoIDE1, &QAction::triggered, this, &PinSelectWizard::PastetoIDE1Click);
    connect(CopytoClipboard1, &QAction::triggered, this, &PinSelectWizard::CopytoClipboard1Click);

    // A click and a keyboard move both count as choosing the item; the focus alone, which
    // moves the current row without selecting it, does not.
    auto follow = [this](QListWidget *list, void (PPSAllocations::*click)(int)) {
        auto choose = [this, list, click] {
            // Skipped while syncSelection sets the rows from the model, so the model is not
            // changed by its own mirror.
            if (fSyncing)
                return;
            const QList<QListWidgetItem *> chosen = list->selectedItems();
            (fModel.*click)(chosen.isEmpty() ? -1 : list->row(chosen.first()));
            afterChange();
        };
        connect(list, &QListWidget::itemClicked, this, choose);
        // One click can raise both signals. A second call with the same selection leaves the model
        // in the same state.
        connect(list, &QListWidget::itemSelectionChanged, this, choose);
    };
    follow(lbOutputPeripherals, &PPSAllocations::ClickOutput);
    follow(lbInputPeripherals, &PPSAllocations::ClickInput);
    follow(lbPins, &PPSAllocations::ClickPin);
    follow(hlbCode, &PPSAllocations::ClickCode);
    // Only the two peripheral lists take right-button presses through eventFilter.
    lbOutputPeripherals->viewport()->installEventFilter(this);
    lbInputPeripherals->viewport()->installEventFilter(this);

    // With an empty model, every button starts disabled.
    SetAssignEnable();
}

QListWidget *PinSelectWizard::makeList(const QString &name)
{
    auto *list = new QListWidget;
    list->setObjectName(name);
    // Single selection: selectedItems holds at most one item.
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setUniformItemSizes(true);
    return list;
}

// The headers keep the colours of the items they list; their text is black, which reads on each
// of those light colours (white on the light red of the outputs could hardly be read), whatever
// colours the desktop gives the window's own text.
QLabel *PinSelectWizard::makeHeader(const QString &text, const QColor &background)
{
    auto *label = new QLabel(text);
    label->setAlignment(Qt::AlignCenter);
    label->setAutoFillBackground(true);
    QPalette pal = label->palette();
    pal.setColor(QPalette::Window, background);
    pal.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(pal);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

void PinSelectWizard::Setup(const PinSelectWizardPreferences &prefs, ToolPageSource *pages)
{
    fPages = pages;
    fQMXPath = prefs.CompilerFolder;
    // The list keeps its own font when neither a font name nor a positive size is given.
    hlbCode->setFont(prefs.FontName.isEmpty() && prefs.FontSize <= 0 ? hlbCode->font()
                                                                      : codeFont(prefs.FontName, prefs.FontSize));
    QPalette pal = hlbCode->palette();
    pal.setColor(QPalette::Base, fromStored(prefs.PageColour));
    hlbCode->setPalette(pal);
    // The mark-up is fixed here, so lines assigned later use the highlight settings given at
    // Setup.
    fMarkup = PPSMarkup::From(prefs.KeywordMacro, prefs.Comment);
}

void PinSelectWizard::ExecuteForActivePage()
{
    ToolPage *page = fPages ? fPages->ActiveToolPage() : nullptr;
    // Pages without a device open nothing.
    if (!page || page->Device().isEmpty())
        return;  // a page without a device has no pins to assign
    Device = page->Device();
    // exec shows the dialog, and that show loads the device through showEvent.
    exec();
}

void PinSelectWizard::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A spontaneous show, one raised by the window system, keeps the connections made so far.
    if (!event->spontaneous())
        LoadNewDevice();
}

void PinSelectWizard::LoadNewDevice()
{
    fModel.Clear();
    // Clearing first leaves the lists empty when the device is not supported or its file cannot be
    // read.
    fillLists();
    // The support check and the file name both use the name without its leading "P".
    Device = PinDefinitions::WithoutLeadingP(Device);
    if (!PinDefinitions::SupportsPPS(Device)) {
        setWindowTitle("Peripheral Pin Select is not supported on " + Device);
        afterChange();
        return;
    }
    fDefFileName = PinDefinitions::PathFor(fQMXPath, Device);
    setWindowTitle("Peripheral Pin Mapping for " + Device);
    const TextLoadResult file = TextFile::load(fDefFileName);
    if (!file.ok)
        showError("Unable to open " + fDefFileName + "\r" + file.error, this);
    fModel.Load(PinDefinitions::Parse(file.lines));
    fillLists();
    afterChange();
}

void PinSelectWizard::fillLists()
{
    // Blocked so that clearing and refilling do not reach the choose handlers; afterChange
    // restores the selections afterwards.
    const QSignalBlocker b1(lbOutputPeripherals), b2(lbPins), b3(lbInputPeripherals), b4(hlbCode);
    const DevicePins &defs = fModel.Definitions();
    auto fill = [](QListWidget *list, const QList<Peripheral> &items) {
        list->clear();
        for (const Peripheral &p : items) {
            auto *item = new QListWidgetItem(p.Text, list);
            item->setData(LineRole, p.Line);
        }
    };
    fill(lbOutputPeripherals, defs.Outputs);
    fill(lbInputPeripherals, defs.Inputs);
    lbPins->clear();
    lbPins->addItems(defs.Pins);
    hlbCode->clear();
    for (const PPSCodeLine &line : fModel.Code()) {
        auto *item = new QListWidgetItem(line.Plain, hlbCode);
        item->setData(MarkupRole, line.Markup);
        item->setData(PinRole, line.Pin);
    }
}

void PinSelectWizard::syncSelection()
{
    fSyncing = true;
    auto select = [](QListWidget *list, int row) {
        // An out-of-range row, -1 included, clears both the current row and the selection.
        if (row >= 0 && row < list->count()) {
            // Under single selection, making a row current also selects it.
            list->setCurrentRow(row);
        } else {
            list->setCurrentRow(-1);
            list->clearSelection();
        }
        // Repaints even when the row is unchanged, so the delegates pick up new connection
        // colours.
        list->viewport()->update();
    };
    select(lbOutputPeripherals, fModel.SelOut);
    select(lbInputPeripherals, fModel.SelIn);
    select(lbPins, fModel.SelPin);
    select(hlbCode, fModel.SelCode);
    fSyncing = false;
}

void PinSelectWizard::afterChange()
{
    syncSelection();
    SetAssignEnable();
}

void PinSelectWizard::SetAssignEnable()
{
    const bool assign = fModel.CanAssign();
    const bool remove = fModel.CanRemove();
    aTbAssign->setEnabled(assign);
    puAssign->setEnabled(assign);
    atbRemove->setEnabled(remove);
    puRemove->setEnabled(remove);
    aTbApply->setEnabled(fModel.CanApply());
}

QColor PinSelectWizard::IsPinAllocated(int PinNo) const
{
    switch (fModel.PinState(PinNo)) {
    case psOut:
        return OutputColour;
    case psIn:
        return InputColour;
    case psNone:
        break;
    }
    // Free pins never reach this fallback from the pin delegate, which draws them plainly.
    return palette().color(QPalette::WindowText);
}

void PinSelectWizard::aTbAssignClick()
{
    // The pop-up action calls this too, so the rule is checked again here.
    if (!fModel.CanAssign())
        return;
    fModel.Assign(fMarkup);
    fillLists();
    afterChange();
}

void PinSelectWizard::atbRemoveClick()
{
    // With no line selected, Remove only clears the selections.
    fModel.Remove();
    fillLists();
    afterChange();
}

void PinSelectWizard::PastetoIDE1Click()
{
    if (ToolPages::refusesText(fPages, this) ||
        askQuestion("Ensure Cursor is correctly positioned in the IDE", mbOK | mbCancel, this) != mbOK)
        return;
    // writablePage can still give no page after the user has confirmed.
    ToolPage *page = ToolPages::writablePage(fPages, this);
    if (!page)
        return;
    // Each line goes in at the cursor with its own CR LF.
    for (const PPSCodeLine &line : fModel.Code())
        page->InsertAtCursor(line.Plain + "\r\n");
}

void PinSelectWizard::CopytoClipboard1Click()
{
    QApplication::clipboard()->setText(fModel.PlainText());
}

bool PinSelectWizard::eventFilter(QObject *watched, QEvent *event)
{
    // The right button chooses the item under the mouse first, so the pop-up menu works on it;
    // below the last item it clears the choice.
    if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent *>(event)->button() == Qt::RightButton) {
        const bool outputs = watched == lbOutputPeripherals->viewport();
        QListWidget *list = outputs ? lbOutputPeripherals : lbInputPeripherals;
        // A press below the last item gives row -1, which clears that list's selection.
        const int row = list->indexAt(static_cast<QMouseEvent *>(event)->position().toPoint()).row();
        if (outputs)
            fModel.ClickOutput(row);
        else
            fModel.ClickInput(row);
        afterChange();
        // Consuming the press keeps the list's own handling from changing the selection the model
        // has just set.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

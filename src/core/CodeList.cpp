/*
 * A list widget whose items each show a code block as a read-only, styled editor inside a bordered
 * frame. Each block's lines and image index are kept in item data roles, so Blocks() and
 * SelectedBlock() read them back without touching the widgets. A drag out carries the first
 * dragged block's text. A drop is taken only when a DragOver receiver agrees, and its text is
 * passed on through DragDrop. Resizing refits every item to the viewport width, and selection
 * changes restyle the frames through a dynamic property.
 */
#include "CodeList.h"

#include "AdvMemo.h"
#include "EditorPageServices.h"

#include <QDropEvent>
#include <QFontDatabase>
#include <QFrame>
#include <QMimeData>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

namespace {
// Roles above Qt::UserRole keep the block data apart from the roles Qt uses itself.
constexpr int BlockRole = Qt::UserRole + 1;
constexpr int ImageRole = Qt::UserRole + 2;
// Matches the 5px border in the style sheet; the layout margins and the height calculation both
// use it.
constexpr int BorderWidth = 5;
constexpr int MinimumBlockHeight = 50;
}  // namespace

TAdvCodeList::TAdvCodeList(QWidget *Parent)
    : QListWidget(Parent)
{
    setObjectName(QStringLiteral("CodeList"));
    QFont font(QStringLiteral("Consolas"), 8);
    font.setStyleHint(QFont::TypeWriter);
    // When the family is missing, the system fixed font at the same size takes its place, so the
    // blocks stay monospaced.
    if (!QFontDatabase::hasFamily(font.family())) {
        font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        font.setPointSize(8);
    }
    setFont(font);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::CopyAction);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSpacing(2);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // White blocks in a silver frame; the selected one framed blue.
    setStyleSheet(QStringLiteral(
        "QListWidget#CodeList::item:selected { background: palette(tool-tip-base); }"
        "QFrame#CodeBlockFrame { border: 5px solid silver; background: white; }"
        "QFrame#CodeBlockFrame[selected=\"true\"] { border-color: blue; }"));
    // The frames are item widgets, which the item selection style does not reach, so markSelected
    // copies the selection state onto each frame.
    connect(this, &QListWidget::itemSelectionChanged, this, &TAdvCodeList::markSelected);
}

QString TAdvCodeList::BlockText(const TCodeBlock &Block)
{
    QString text;
    for (const QString &line : Block.Lines)
        text += line + QLatin1Char('\n');
    return text;
}

void TAdvCodeList::showBlock(QListWidgetItem *Item, const TCodeBlock &Block)
{
    Item->setData(BlockRole, Block.Lines);
    Item->setData(ImageRole, Block.ImageIndex);
    Item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled);
    auto *frame = new QFrame;
    frame->setObjectName(QStringLiteral("CodeBlockFrame"));
    // The frame and the editor let mouse events through, so that clicks and drags reach the list
    // and select or drag the item.
    frame->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *layout = new QVBoxLayout(frame);
    layout->setContentsMargins(BorderWidth, BorderWidth, BorderWidth, BorderWidth);
    auto *memo = new TAdvMemo(frame);
    memo->setObjectName(QStringLiteral("CodeBlockView"));
    memo->setFont(font());
    memo->setFrameShape(QFrame::NoFrame);
    memo->SetGutterShown(false);
    memo->SetCodeFolding(false);
    memo->setMarginWidth(2, 0);
    memo->setCaretWidth(0);
    memo->SetHorizontalScrollBar(false);
    memo->SendScintilla(QsciScintilla::SCI_SETVSCROLLBAR, 0L);  // the block shows whole
    memo->LoadLines(Block.Lines, 4);
    memo->setReadOnly(true);
    TEditorPageServices::instance().AttachStyler(*memo, true);
    memo->setAttribute(Qt::WA_TransparentForMouseEvents);
    memo->viewport()->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(memo);
    // Measured with the styler's fonts, which may be larger than the list's own.
    const int lineHeight = qMax(int(memo->SendScintilla(QsciScintilla::SCI_TEXTHEIGHT, 0L)), fontMetrics().height());
    // Three lines at a 14-pixel line height give (3+1)*14+10 = 66; a single line gives 38, which
    // is raised to the 50 minimum.
    const int height = qMax(MinimumBlockHeight, (int(Block.Lines.size()) + 1) * lineHeight + 2 * BorderWidth);
    // The width is the viewport less the spacing on both sides, at least 1; fitBlocks applies the
    // same width on resize and keeps each height.
    Item->setSizeHint(QSize(qMax(1, viewport()->width() - 2 * spacing()), height));
    setItemWidget(Item, frame);
}

void TAdvCodeList::fitBlocks()
{
    const int width = qMax(1, viewport()->width() - 2 * spacing());
    for (int i = 0; i < count(); ++i)
        item(i)->setSizeHint(QSize(width, item(i)->sizeHint().height()));
}

void TAdvCodeList::markSelected()
{
    for (int i = 0; i < count(); ++i)
        if (QWidget *frame = itemWidget(item(i))) {
            frame->setProperty("selected", item(i)->isSelected());
            // A style sheet rule on a property is not applied again when the property changes, so
            // the unpolish and polish force it.
            frame->style()->unpolish(frame);
            frame->style()->polish(frame);
        }
}

void TAdvCodeList::resizeEvent(QResizeEvent *Event)
{
    QListWidget::resizeEvent(Event);
    fitBlocks();
}

QList<TCodeBlock> TAdvCodeList::Blocks() const
{
    QList<TCodeBlock> blocks;
    for (int i = 0; i < count(); ++i)
        blocks << TCodeBlock{item(i)->data(BlockRole).toStringList(), item(i)->data(ImageRole).toInt()};
    return blocks;
}

void TAdvCodeList::SetBlocks(const QList<TCodeBlock> &Blocks)
{
    // The old items go first, so the list ends up holding exactly the given blocks, in their
    // order.
    clear();
    for (const TCodeBlock &block : Blocks)
        AddBlock(block);
}

void TAdvCodeList::AddBlock(const TCodeBlock &Block)
{
    auto *item = new QListWidgetItem(this);
    showBlock(item, Block);
}

TCodeBlock TAdvCodeList::SelectedBlock() const
{
    const QListWidgetItem *selected = currentItem();
    // The current item may be unselected, for example after the selection has been cleared; an
    // empty block is returned then.
    if (!selected || !selected->isSelected())
        return {};
    return {selected->data(BlockRole).toStringList(), selected->data(ImageRole).toInt()};
}

QMimeData *TAdvCodeList::mimeData(const QList<QListWidgetItem *> &Items) const
{
    auto *data = new QMimeData;
    if (!Items.isEmpty())
        data->setData(MimeType, BlockText({Items.first()->data(BlockRole).toStringList(), 0}).toUtf8());
    return data;
}

bool TAdvCodeList::accepts(QDropEvent *Event)
{
    bool accept = false;
    // A drag from this list itself is never taken: the receivers are not asked, and accept stays
    // false.
    if (Event->source() != this)
        emit DragOver(Event->source(), accept);
    if (accept) {
        // A copy: the editor the text came from keeps it.
        Event->setDropAction(Qt::CopyAction);
        Event->accept();
    } else {
        Event->ignore();
    }
    return accept;
}

void TAdvCodeList::dragEnterEvent(QDragEnterEvent *Event) { accepts(Event); }

void TAdvCodeList::dragMoveEvent(QDragMoveEvent *Event) { accepts(Event); }

void TAdvCodeList::dropEvent(QDropEvent *Event)
{
    // The receivers are asked again at the drop, and a refusal then emits nothing.
    if (accepts(Event))
        emit DragDrop(Event->source(), Event->mimeData()->text());
}

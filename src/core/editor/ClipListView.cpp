/*
 * Shows each clip block as a read-only code editor inside a frame, one list item per block. The
 * block's lines and image index live in the item's data roles, and Blocks and SelectedBlock read
 * them back from there, not from the editors. A drag out carries the first dragged block's text
 * under MimeType. A drop from elsewhere is taken only when a listener of DragOver sets its flag,
 * and DragDrop then passes on the dropped text. A style sheet plus a "selected" property on each
 * frame draws the selection, and every resize refits the block widths.
 */
#include "editor/ClipListView.h"

#include "CodeEditor.h"
#include "editor/EditorPageServices.h"

#include <QDropEvent>
#include <QFontDatabase>
#include <QFrame>
#include <QMimeData>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

namespace {
// Lines as a QStringList and the image index as an int; the item widget only displays them.
constexpr int BlockRole = Qt::UserRole + 1;
constexpr int ImageRole = Qt::UserRole + 2;
constexpr int BorderWidth = 5;
constexpr int MinimumBlockHeight = 50;
}  // namespace

ClipListView::ClipListView(QWidget *Parent)
    : QListWidget(Parent)
{
    setObjectName(QStringLiteral("CodeList"));
    // Consolas at 8 points, or the system's fixed font at 8 points when Consolas is not installed.
    QFont font(QStringLiteral("Consolas"), 8);
    font.setStyleHint(QFont::TypeWriter);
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
    // Blocks are fitted to the viewport width instead, in fitBlocks.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // White blocks in a silver frame; the selected one framed blue.
    setStyleSheet(QStringLiteral(
        "QListWidget#CodeList::item:selected { background: palette(tool-tip-base); }"
        "QFrame#CodeBlockFrame { border: 5px solid silver; background: white; }"
        "QFrame#CodeBlockFrame[selected=\"true\"] { border-color: blue; }"));
    connect(this, &QListWidget::itemSelectionChanged, this, &ClipListView::markSelected);
}

QString ClipListView::BlockText(const CodeBlock &Block)
{
    QString text;
    // Each line, the last included, ends in "\n"; a block without lines gives an empty text.
    for (const QString &line : Block.Lines)
        text += line + QLatin1Char('\n');
    return text;
}

void ClipListView::showBlock(QListWidgetItem *Item, const CodeBlock &Block)
{
    Item->setData(BlockRole, Block.Lines);
    Item->setData(ImageRole, Block.ImageIndex);
    Item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled);
    auto *frame = new QFrame;
    frame->setObjectName(QStringLiteral("CodeBlockFrame"));
    // The frame and the editor ignore the mouse so presses and drags reach the list, which does
    // the selecting and dragging.
    frame->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *layout = new QVBoxLayout(frame);
    layout->setContentsMargins(BorderWidth, BorderWidth, BorderWidth, BorderWidth);
    auto *memo = new CodeEditor(frame);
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
    EditorPageServices::instance().AttachStyler(*memo, true);
    memo->setAttribute(Qt::WA_TransparentForMouseEvents);
    memo->viewport()->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(memo);
    // Measured with the styler's fonts, which may be larger than the list's own.
    const int lineHeight = qMax(int(memo->SendScintilla(QsciScintilla::SCI_TEXTHEIGHT, 0L)), fontMetrics().height());
    // One line more than the block holds, plus both borders, at least 50 pixels. With 3 lines of
    // 14 pixels: 4 × 14 + 10 = 66; with 1 line: 2 × 14 + 10 = 38, raised to 50.
    const int height = qMax(MinimumBlockHeight, (int(Block.Lines.size()) + 1) * lineHeight + 2 * BorderWidth);
    // The viewport less the spacing on both sides, at least 1 so a hidden or tiny list still gets
    // a valid size.
    Item->setSizeHint(QSize(qMax(1, viewport()->width() - 2 * spacing()), height));
    setItemWidget(Item, frame);
}

void ClipListView::fitBlocks()
{
    const int width = qMax(1, viewport()->width() - 2 * spacing());
    // Only the width follows the viewport; each block keeps the height showBlock gave it.
    for (int i = 0; i < count(); ++i)
        item(i)->setSizeHint(QSize(width, item(i)->sizeHint().height()));
}

void ClipListView::markSelected()
{
    for (int i = 0; i < count(); ++i)
        if (QWidget *frame = itemWidget(item(i))) {
            frame->setProperty("selected", item(i)->isSelected());
            // The style sheet's [selected="true"] rule is only re-evaluated on a new polish, so
            // without these two calls the border colour would not change.
            frame->style()->unpolish(frame);
            frame->style()->polish(frame);
        }
}

void ClipListView::resizeEvent(QResizeEvent *Event)
{
    QListWidget::resizeEvent(Event);
    fitBlocks();
}

QList<CodeBlock> ClipListView::Blocks() const
{
    QList<CodeBlock> blocks;
    for (int i = 0; i < count(); ++i)
        blocks << CodeBlock{item(i)->data(BlockRole).toStringList(), item(i)->data(ImageRole).toInt()};
    return blocks;
}

void ClipListView::SetBlocks(const QList<CodeBlock> &Blocks)
{
    clear();
    for (const CodeBlock &block : Blocks)
        AddBlock(block);
}

void ClipListView::AddBlock(const CodeBlock &Block)
{
    auto *item = new QListWidgetItem(this);
    showBlock(item, Block);
}

CodeBlock ClipListView::SelectedBlock() const
{
    const QListWidgetItem *selected = currentItem();
    // The current item can be unselected; then an empty block is returned.
    if (!selected || !selected->isSelected())
        return {};
    return {selected->data(BlockRole).toStringList(), selected->data(ImageRole).toInt()};
}

QMimeData *ClipListView::mimeData(const QList<QListWidgetItem *> &Items) const
{
    auto *data = new QMimeData;
    if (!Items.isEmpty())
        data->setData(MimeType, BlockText({Items.first()->data(BlockRole).toStringList(), 0}).toUtf8());
    return data;
}

bool ClipListView::accepts(QDropEvent *Event)
{
    bool accept = false;
    // A drag started from this list never asks the listener, so accept stays false and moving
    // blocks within the list is refused.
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

void ClipListView::dragEnterEvent(QDragEnterEvent *Event) { accepts(Event); }

void ClipListView::dragMoveEvent(QDragMoveEvent *Event) { accepts(Event); }

void ClipListView::dropEvent(QDropEvent *Event)
{
    if (accepts(Event))
        emit DragDrop(Event->source(), Event->mimeData()->text());
}

#include "CodeList.h"

#include <QDropEvent>
#include <QFontDatabase>
#include <QMimeData>

namespace {
constexpr int BlockRole = Qt::UserRole + 1;
constexpr int ImageRole = Qt::UserRole + 2;
}  // namespace

TAdvCodeList::TAdvCodeList(QWidget *Parent)
    : QListWidget(Parent)
{
    setObjectName(QStringLiteral("CodeList"));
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
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);
    setSpacing(2);
    // White blocks with a silver frame; the selected one framed blue on the info colour.
    setStyleSheet(QStringLiteral(
        "QListWidget#CodeList { background: palette(base); }"
        "QListWidget#CodeList::item { background: white; color: black; border: 5px solid silver;"
        " padding-left: 2px; min-height: 40px; }"
        "QListWidget#CodeList::item:selected { background: palette(tool-tip-base); color: black;"
        " border-color: blue; }"));
}

QString TAdvCodeList::BlockText(const TCodeBlock &Block)
{
    QString text;
    for (const QString &line : Block.Lines)
        text += line + QLatin1Char('\n');
    return text;
}

QListWidgetItem *TAdvCodeList::makeItem(const TCodeBlock &Block) const
{
    auto *item = new QListWidgetItem;
    item->setText(Block.Lines.join(QLatin1Char('\n')));
    item->setData(BlockRole, Block.Lines);
    item->setData(ImageRole, Block.ImageIndex);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled);
    return item;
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
    clear();
    for (const TCodeBlock &block : Blocks)
        addItem(makeItem(block));
}

void TAdvCodeList::AddBlock(const TCodeBlock &Block) { addItem(makeItem(Block)); }

TCodeBlock TAdvCodeList::SelectedBlock() const
{
    const QListWidgetItem *selected = currentItem();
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
    if (accepts(Event))
        emit DragDrop(Event->source(), Event->mimeData()->text());
}

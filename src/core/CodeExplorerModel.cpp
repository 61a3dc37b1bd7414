/*
 * Presents the code explorer database as a two-level tree. Top rows are level-0 category records,
 * and each category's children are a run of level-1 records that starts at its Key. A child index
 * stores its parent's row plus one as its internal id, and a top-level index stores zero. From
 * that id, parent() and Record() find the category without holding pointers.
 */
#include "CodeExplorerModel.h"

#include "CodeExplorerIcons.h"

TCodeExplorerModel::TCodeExplorerModel(const TCodeExplorerDatabase &Database, QObject *parent)
    : QAbstractItemModel(parent), fDatabase(Database)
{
    for (int i = 0; i < int(fIcons.size()); ++i)
        fIcons[i] = CodeExplorerIcon(i);
}

void TCodeExplorerModel::Reload()
{
    // Nothing happens between the two calls: the model keeps only a reference to the database, so
    // a reset is all the views need to read it again.
    beginResetModel();
    endResetModel();
}

const TItemRecord *TCodeExplorerModel::Record(const QModelIndex &Index) const
{
    if (!Index.isValid() || Index.model() != this)
        return nullptr;
    if (!isItem(Index))
        return &fDatabase.L0CodeData()[Index.row()];
    // A child at row 2 of category row 0 with Key 10 maps to L1 record 12.
    const TItemRecord &category = fDatabase.L0CodeData()[int(Index.internalId() - 1)];
    return &fDatabase.L1CodeData()[category.Key + Index.row()];
}

QModelIndex TCodeExplorerModel::index(int row, int column, const QModelIndex &parent) const
{
    // Rows outside the parent's count give an invalid index, so Record() is never asked to go past
    // the end.
    if (column != 0 || row < 0 || row >= rowCount(parent))
        return {};
    // A parent's row plus one marks a child, so that category row 0 is not confused with top
    // level.
    return parent.isValid() ? createIndex(row, 0, quintptr(parent.row() + 1)) : createIndex(row, 0, quintptr(0));
}

QModelIndex TCodeExplorerModel::parent(const QModelIndex &child) const
{
    if (!child.isValid() || !isItem(child))
        return {};
    return createIndex(int(child.internalId() - 1), 0, quintptr(0));
}

int TCodeExplorerModel::rowCount(const QModelIndex &parent) const
{
    if (!parent.isValid())
        return int(fDatabase.L0CodeData().size());
    if (parent.column() != 0 || isItem(parent))
        return 0;
    // A negative ChildCount counts as no children.
    return std::max(0, fDatabase.L0CodeData()[parent.row()].ChildCount);
}

int TCodeExplorerModel::columnCount(const QModelIndex &) const { return 1; }

bool TCodeExplorerModel::hasChildren(const QModelIndex &parent) const { return rowCount(parent) > 0; }

QVariant TCodeExplorerModel::data(const QModelIndex &index, int role) const
{
    const TItemRecord *record = Record(index);
    if (!record)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return record->Caption;
    case Qt::DecorationRole:
        // An image index outside the icon table gives no decoration rather than reading past the
        // array.
        return record->ImageIndex >= 0 && record->ImageIndex < int(fIcons.size()) ? fIcons[record->ImageIndex]
                                                                                   : QVariant();
    default:
        return {};
    }
}

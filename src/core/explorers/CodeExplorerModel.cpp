/*
 * Maps the explorer's two flat lists to a two-level tree without storing rows. An index carries
 * only its row and an internal id that names its category, and Record turns that back into a list
 * entry on demand. The model reads the database by reference, so its owner calls Reload after
 * every change to the lists.
 */
#include "explorers/CodeExplorerModel.h"

#include "explorers/CodeExplorerIcons.h"

CodeExplorerModel::CodeExplorerModel(const CodeExplorerDatabase &Database, QObject *parent)
    : QAbstractItemModel(parent), fDatabase(Database)
{
    // Icons are made once for indexes 0 to 11; data leaves any other index undecorated.
    for (int i = 0; i < int(fIcons.size()); ++i)
        fIcons[i] = CodeExplorerIcon(i);
}

void CodeExplorerModel::Reload()
{
    beginResetModel();
    endResetModel();
}

const ItemRecord *CodeExplorerModel::Record(const QModelIndex &Index) const
{
    if (!Index.isValid() || Index.model() != this)
        return nullptr;
    if (!isItem(Index))
        return &fDatabase.L0CodeData()[Index.row()];
    // An item's category row is its internal id minus 1, and its entry sits Key rows into L1.
    // Example: category row 3 with Key 7 and item row 2 give L1 entry 9.
    const ItemRecord &category = fDatabase.L0CodeData()[int(Index.internalId() - 1)];
    return &fDatabase.L1CodeData()[category.Key + Index.row()];
}

QModelIndex CodeExplorerModel::index(int row, int column, const QModelIndex &parent) const
{
    if (column != 0 || row < 0 || row >= rowCount(parent))
        return {};
    return parent.isValid() ? createIndex(row, 0, quintptr(parent.row() + 1)) : createIndex(row, 0, quintptr(0));
}

QModelIndex CodeExplorerModel::parent(const QModelIndex &child) const
{
    if (!child.isValid() || !isItem(child))
        return {};
    return createIndex(int(child.internalId() - 1), 0, quintptr(0));
}

int CodeExplorerModel::rowCount(const QModelIndex &parent) const
{
    if (!parent.isValid())
        return int(fDatabase.L0CodeData().size());
    if (parent.column() != 0 || isItem(parent))
        return 0;
    // max keeps a negative count at zero rows.
    return std::max(0, fDatabase.L0CodeData()[parent.row()].ChildCount);
}

int CodeExplorerModel::columnCount(const QModelIndex &) const { return 1; }

bool CodeExplorerModel::hasChildren(const QModelIndex &parent) const { return rowCount(parent) > 0; }

QVariant CodeExplorerModel::data(const QModelIndex &index, int role) const
{
    const ItemRecord *record = Record(index);
    if (!record)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return record->Caption;
    case Qt::DecorationRole:
        return record->ImageIndex >= 0 && record->ImageIndex < int(fIcons.size()) ? fIcons[record->ImageIndex]
                                                                                   : QVariant();
    default:
        return {};
    }
}

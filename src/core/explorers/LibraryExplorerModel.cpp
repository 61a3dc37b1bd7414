/*
 * Presents the library lists as a tree model with one column. Reload stores the filter mask and
 * the library-list index of each visible library; the top rows are positions in that index list.
 * Procedure rows are addressed through their parent's top row, which is kept in the internal id,
 * and through ChildKey + row in the procedure list. Every index is read straight from the
 * database, so the database must not change between Reloads.
 */
#include "explorers/LibraryExplorerModel.h"

#include "explorers/LibraryExplorerIcons.h"

LibraryExplorerModel::LibraryExplorerModel(const LibraryDatabase &Database, QObject *parent)
    : QAbstractItemModel(parent), fDatabase(Database),
      fIcons{LibraryExplorerIcon(liLibWithProcs), LibraryExplorerIcon(liLibWithoutProcs), LibraryExplorerIcon(liProcedure)}
{
}

void LibraryExplorerModel::Reload(int FilterMask)
{
    // The whole row set changes, so views must drop all their indices.
    beginResetModel();
    fMask = FilterMask;
    fVisibleLibraries.clear();
    const QList<LibraryEntry> &libraries = fDatabase.LibFileData();
    for (int i = 0; i < libraries.size(); ++i)
        if (IsLibraryVisible(fMask, libraries[i]))
            fVisibleLibraries.push_back(i);
    endResetModel();
}

const LibraryEntry *LibraryExplorerModel::Library(const QModelIndex &Index) const
{
    // An index that belongs to another model gives null.
    if (!Index.isValid() || Index.model() != this)
        return nullptr;
    // For a procedure row, its parent's top row is internal id - 1; for example, id 3 gives top
    // row 2.
    const int row = isProcedure(Index) ? int(Index.internalId() - 1) : Index.row();
    return &fDatabase.LibFileData()[fVisibleLibraries[row]];
}

const LibraryProcedure *LibraryExplorerModel::Procedure(const QModelIndex &Index) const
{
    if (!Index.isValid() || Index.model() != this || !isProcedure(Index))
        return nullptr;
    // The procedure's row within its library is added to the library's ChildKey.
    return &fDatabase.Procedure(*Library(Index), Index.row());
}

QModelIndex LibraryExplorerModel::index(int row, int column, const QModelIndex &parent) const
{
    // Checking against rowCount rejects the children of procedure rows and hidden procedures,
    // because rowCount is 0 for those.
    if (column != 0 || row < 0 || row >= rowCount(parent))
        return {};
    // Children of top row r get id r + 1, which keeps id 0 for top rows; the procedures of row 0
    // get id 1.
    return parent.isValid() ? createIndex(row, 0, quintptr(parent.row() + 1)) : createIndex(row, 0, quintptr(0));
}

QModelIndex LibraryExplorerModel::parent(const QModelIndex &child) const
{
    if (!child.isValid() || !isProcedure(child))
        return {};
    // The parent is rebuilt from the id, so no parent pointers need to be stored.
    return createIndex(int(child.internalId() - 1), 0, quintptr(0));
}

int LibraryExplorerModel::rowCount(const QModelIndex &parent) const
{
    if (!parent.isValid())
        return int(fVisibleLibraries.size());
    // Procedure rows have no children, and under a mask that hides procedures every library is a
    // leaf.
    if (parent.column() != 0 || isProcedure(parent) || !AreProceduresVisible(fMask))
        return 0;
    return Library(parent)->ChildCount;
}

int LibraryExplorerModel::columnCount(const QModelIndex &) const { return 1; }

// Overridden so that the expand arrow follows the filter and the procedure count.
bool LibraryExplorerModel::hasChildren(const QModelIndex &parent) const { return rowCount(parent) > 0; }

QVariant LibraryExplorerModel::data(const QModelIndex &index, int role) const
{
    const LibraryEntry *library = Library(index);
    if (!library)
        return {};
    const LibraryProcedure *proc = Procedure(index);
    switch (role) {
    case Qt::DisplayRole:
        return proc ? proc->Caption : library->Caption;
    case Qt::ToolTipRole: {
        const QString hint = proc ? proc->HintStr : library->LibFileName;
        // An empty hint gives no tool tip at all, rather than an empty one.
        return hint.isEmpty() ? QVariant() : QVariant(hint);
    }
    case Qt::DecorationRole:
        if (proc)
            return fIcons[2];
        // Any library ImageIndex other than liLibWithProcs gets the green folder.
        return library->ImageIndex == liLibWithProcs ? fIcons[0] : fIcons[1];
    default:
        return {};
    }
}

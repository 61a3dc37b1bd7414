/*
 * Presents the library database as a two-level tree model: top rows are the libraries that pass
 * the filter mask, and each may have procedure rows beneath it. A procedure index stores its
 * library's row plus one as its internal id, while a library index stores 0, so the id tells the
 * levels apart and gives the parent row without pointers. Reload rebuilds the list of visible
 * library positions inside a model reset.
 */
#include "LibExplorerModel.h"

#include "LibExplorerIcons.h"

TLibExplorerModel::TLibExplorerModel(const TLibraryDatabase &Database, QObject *parent)
    : QAbstractItemModel(parent), fDatabase(Database),
      fIcons{LibExplorerIcon(liLibWithProcs), LibExplorerIcon(liLibWithoutProcs), LibExplorerIcon(liProcedure)}
{
}

void TLibExplorerModel::Reload(int FilterMask)
{
    beginResetModel();
    fMask = FilterMask;
    // fVisibleLibraries holds positions in LibFileData, so that list must not change order or
    // length without a Reload.
    fVisibleLibraries.clear();
    const QList<TLibDataRec> &libraries = fDatabase.LibFileData();
    for (int i = 0; i < libraries.size(); ++i)
        if (IsLibraryVisible(fMask, libraries[i]))
            fVisibleLibraries.push_back(i);
    endResetModel();
}

const TLibDataRec *TLibExplorerModel::Library(const QModelIndex &Index) const
{
    if (!Index.isValid() || Index.model() != this)
        return nullptr;
    // Example: a procedure under visible row 2 carries internal id 3, which gives row 2;
    // fVisibleLibraries then maps that row to the database position.
    const int row = isProcedure(Index) ? int(Index.internalId() - 1) : Index.row();
    return &fDatabase.LibFileData()[fVisibleLibraries[row]];
}

const TLibProcRec *TLibExplorerModel::Procedure(const QModelIndex &Index) const
{
    if (!Index.isValid() || Index.model() != this || !isProcedure(Index))
        return nullptr;
    // For a procedure the index row is its position within its library.
    return &fDatabase.Procedure(*Library(Index), Index.row());
}

QModelIndex TLibExplorerModel::index(int row, int column, const QModelIndex &parent) const
{
    // Negative rows, rows at or beyond rowCount and any column but 0 give an invalid index.
    if (column != 0 || row < 0 || row >= rowCount(parent))
        return {};
    return parent.isValid() ? createIndex(row, 0, quintptr(parent.row() + 1)) : createIndex(row, 0, quintptr(0));
}

QModelIndex TLibExplorerModel::parent(const QModelIndex &child) const
{
    if (!child.isValid() || !isProcedure(child))
        return {};
    return createIndex(int(child.internalId() - 1), 0, quintptr(0));
}

int TLibExplorerModel::rowCount(const QModelIndex &parent) const
{
    if (!parent.isValid())
        return int(fVisibleLibraries.size());
    // Procedures have no children, and a mask that hides procedures leaves every library
    // childless.
    if (parent.column() != 0 || isProcedure(parent) || !AreProceduresVisible(fMask))
        return 0;
    return Library(parent)->ChildCount;
}

int TLibExplorerModel::columnCount(const QModelIndex &) const { return 1; }

bool TLibExplorerModel::hasChildren(const QModelIndex &parent) const { return rowCount(parent) > 0; }

QVariant TLibExplorerModel::data(const QModelIndex &index, int role) const
{
    const TLibDataRec *library = Library(index);
    if (!library)
        return {};
    const TLibProcRec *proc = Procedure(index);
    switch (role) {
    case Qt::DisplayRole:
        return proc ? proc->Caption : library->Caption;
    case Qt::ToolTipRole: {
        const QString hint = proc ? proc->HintStr : library->LibFileName;
        return hint.isEmpty() ? QVariant() : QVariant(hint);
    }
    case Qt::DecorationRole:
        // fIcons holds, in order, the icon for libraries with procedures, the one for libraries
        // without, and the procedure icon.
        if (proc)
            return fIcons[2];
        return library->ImageIndex == liLibWithProcs ? fIcons[0] : fIcons[1];
    default:
        return {};
    }
}

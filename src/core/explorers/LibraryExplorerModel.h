#pragma once
// The library explorer's tree over the library lists: libraries at the top, their procedures
// below. Rows are made from the lists when the view asks for them, so folders with thousands of
// libraries cost no more than the rows on screen. The filter decides which rows exist.
#include "explorers/LibraryDatabase.h"

#include <QAbstractItemModel>
#include <QIcon>

#include <array>
#include <vector>

class LibraryExplorerModel : public QAbstractItemModel {
    Q_OBJECT
public:
    explicit LibraryExplorerModel(const LibraryDatabase &Database, QObject *parent = nullptr);

    // Rebuilds the rows after the lists or the filter changed.
    void Reload(int FilterMask);
    int FilterMask() const { return fMask; }

    // The library a row stands for, and the procedure for a procedure row (null for a library).
    const LibraryEntry *Library(const QModelIndex &Index) const;
    const LibraryProcedure *Procedure(const QModelIndex &Index) const;

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    bool hasChildren(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    // A procedure row's internal id is its library's row + 1; a library row's is 0.
    static bool isProcedure(const QModelIndex &index) { return index.internalId() != 0; }

    const LibraryDatabase &fDatabase;
    std::vector<int> fVisibleLibraries;  // library list index of each top row
    int fMask = 3;
    std::array<QIcon, 3> fIcons;         // with procedures, without, procedure
};

#pragma once
// The code explorer's tree over its lists: the twelve categories at the top, their items below.
// Rows are read from the lists only when the view asks for them, so a rebuild of a long page
// costs the matching and not the making of rows that are never shown.
#include "explorers/CodeExplorerDatabase.h"

#include <QAbstractItemModel>
#include <QIcon>

#include <array>

class CodeExplorerModel : public QAbstractItemModel {
    Q_OBJECT
public:
    explicit CodeExplorerModel(const CodeExplorerDatabase &Database, QObject *parent = nullptr);

    // Shows the lists as they are now.
    void Reload();

    // The record a row stands for: a category's or an item's; null for an invalid index.
    const ItemRecord *Record(const QModelIndex &Index) const;

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    bool hasChildren(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    // An item row's internal id is its category's row + 1; a category row's is 0.
    static bool isItem(const QModelIndex &index) { return index.internalId() != 0; }

    const CodeExplorerDatabase &fDatabase;
    std::array<QIcon, CodeExplorerDatabase::CategoryCount> fIcons;
};

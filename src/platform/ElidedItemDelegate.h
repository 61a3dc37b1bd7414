#pragma once
// Draws an item view's items as usual and gives an item whose text the view cuts short, with
// "…" or at the view's edge, its whole text as tooltip. An item shown whole has no tooltip, and
// an item with a tooltip of its own keeps it.
#include <QStyledItemDelegate>

class ElidedItemDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;
};

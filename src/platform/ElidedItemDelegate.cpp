#include "ElidedItemDelegate.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QToolTip>

bool ElidedItemDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                                   const QModelIndex &index)
{
    if (event->type() != QEvent::ToolTip || !index.isValid() || index.data(Qt::ToolTipRole).isValid())
        return QStyledItemDelegate::helpEvent(event, view, option, index);

    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    QStyle *style = view->style();
    // Where the style draws the text, less the margin it keeps on each side, as far as the view shows it.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    const QRect text = style->subElementRect(QStyle::SE_ItemViewItemText, &item, view).adjusted(margin, 0, -margin, 0);
    const bool cut = item.fontMetrics.horizontalAdvance(item.text) > (text & view->viewport()->rect()).width();
    const QString tip = cut ? item.text : QString();
    // Gone once the pointer leaves the item.
    QToolTip::showText(event->globalPos(), tip, view->viewport(), option.rect);
    event->setAccepted(cut);
    return cut;
}

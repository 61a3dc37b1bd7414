#include "FlowLayout.h"

#include <QStyle>
#include <QWidget>

#include <algorithm>

namespace {

// Hidden widgets take no room.
QList<QLayoutItem *> shownItems(const QList<QLayoutItem *> &items)
{
    QList<QLayoutItem *> shown;
    for (QLayoutItem *item : items)
        if (!item->isEmpty())
            shown << item;
    return shown;
}

}  // namespace

FlowLayout::FlowLayout(QWidget *parent) : QLayout(parent) {}

FlowLayout::~FlowLayout()
{
    qDeleteAll(fItems);
}

void FlowLayout::addItem(QLayoutItem *item)
{
    fItems << item;
}

QLayoutItem *FlowLayout::takeAt(int index)
{
    return index >= 0 && index < fItems.size() ? fItems.takeAt(index) : nullptr;
}

int FlowLayout::heightForWidth(int width) const
{
    return arrange(QRect(0, 0, width, 0), false);
}

QSize FlowLayout::minimumSize() const
{
    QSize size;
    for (QLayoutItem *item : shownItems(fItems))
        size = size.expandedTo(item->minimumSize());
    const QMargins m = contentsMargins();
    return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

QSize FlowLayout::sizeHint() const
{
    // Everything in one row.
    const QList<QLayoutItem *> items = shownItems(fItems);
    int width = 0, height = 0;
    for (QLayoutItem *item : items) {
        width += item->sizeHint().width();
        height = std::max(height, item->sizeHint().height());
    }
    width += std::max(0, spacing()) * std::max(0, int(items.size()) - 1);
    const QMargins m = contentsMargins();
    return {width + m.left() + m.right(), height + m.top() + m.bottom()};
}

void FlowLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int FlowLayout::arrange(const QRect &rect, bool place) const
{
    const QMargins m = contentsMargins();
    const QRect area = rect.marginsRemoved(m);
    const int gap = std::max(0, spacing());
    const QList<QLayoutItem *> items = shownItems(fItems);

    int top = area.top();
    for (qsizetype first = 0; first < items.size();) {
        // The row: as many items as fit, at least one; each as wide as it asks, within the width.
        QList<int> widths;
        int used = 0, rowHeight = 0;
        qsizetype end = first;
        for (; end < items.size(); ++end) {
            const QLayoutItem *item = items[end];
            const int width = std::max(item->minimumSize().width(), std::min(item->sizeHint().width(), area.width()));
            if (end > first && used + gap + width > area.width())
                break;
            used += (end > first ? gap : 0) + width;
            widths << width;
            rowHeight = std::max(rowHeight, item->sizeHint().height());
        }
        if (place) {
            const int spare = fFillRows ? std::max(0, area.width() - used) : 0;
            int x = area.left();
            for (qsizetype i = first; i < end; ++i) {
                const qsizetype k = i - first;
                const int share = spare / int(widths.size()) + (k == widths.size() - 1 ? spare % int(widths.size()) : 0);
                QLayoutItem *item = items[i];
                // An item that may grow takes the row's height; any other stands in its middle.
                const int height = item->maximumSize().height() >= rowHeight ? rowHeight : item->sizeHint().height();
                item->setGeometry(QRect(x, top + (rowHeight - height) / 2, widths[k] + share, height));
                x += widths[k] + share + gap;
            }
        }
        top += rowHeight + gap;
        first = end;
    }
    const int rows = items.isEmpty() ? 0 : top - gap - area.top();
    return rows + m.top() + m.bottom();
}

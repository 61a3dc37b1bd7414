#include "FlowLayout.h"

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

// An item's width in a row of the given width: what it asks for, within the row, never below its least.
int itemWidth(const QLayoutItem *item, int rowWidth)
{
    return std::max(item->minimumSize().width(), std::min(item->sizeHint().width(), rowWidth));
}

// Where each row starts: as many items as fit the width, at least one and at most `most`.
QList<qsizetype> rowStarts(const QList<QLayoutItem *> &items, int width, int gap, qsizetype most)
{
    QList<qsizetype> starts;
    int used = 0;
    for (qsizetype i = 0; i < items.size(); ++i) {
        const int w = itemWidth(items[i], width);
        if (starts.isEmpty() || i - starts.last() >= most || used + gap + w > width) {
            starts << i;
            used = w;
        } else {
            used += gap + w;
        }
    }
    return starts;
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

    // As few rows as fit, with their items shared out evenly where the widths allow (two and two
    // rather than three and one).
    QList<qsizetype> starts = rowStarts(items, area.width(), gap, items.size());
    if (starts.size() > 1) {
        const qsizetype even = (items.size() + starts.size() - 1) / starts.size();
        if (const QList<qsizetype> shared = rowStarts(items, area.width(), gap, even); shared.size() == starts.size())
            starts = shared;
    }

    int top = area.top();
    for (qsizetype row = 0; row < starts.size(); ++row) {
        const qsizetype first = starts[row];
        const qsizetype end = row + 1 < starts.size() ? starts[row + 1] : items.size();
        QList<int> widths;
        int used = 0, rowHeight = 0;
        for (qsizetype i = first; i < end; ++i) {
            widths << itemWidth(items[i], area.width());
            used += (i > first ? gap : 0) + widths.last();
            rowHeight = std::max(rowHeight, items[i]->sizeHint().height());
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
    }
    const int rows = items.isEmpty() ? 0 : top - gap - area.top();
    return rows + m.top() + m.bottom();
}

/*
 * Caches tab sizes under a key of the caption plus one number packing everything else the style
 * may size by. A hidden bar answers zero and marks itself, and being shown then forces one new
 * layout that measures. Font or style changes empty the cache.
 */
#include "mainwindow/PageTabBar.h"

#include <QEvent>

PageTabBar::PageTabBar(QWidget *parent) : QTabBar(parent) {}

PageTabBar::SizeKey PageTabBar::KeyOf(int index, bool minimum) const
{
    // Everything of the tab and the bar that the style may size a tab by.
    const int current = currentIndex();
    // Bit 0 minimum or preferred, bit 1 no icon, bit 2 selected, bit 3 first, bit 4 last, bit 5
    // next to the selected tab; six of the eight bits below bar.
    const quint64 place = quint64(minimum) | quint64(tabIcon(index).isNull()) << 1 | quint64(index == current) << 2 |
                          quint64(index == 0) << 3 | quint64(index == count() - 1) << 4 |
                          quint64(index == current - 1 || index == current + 1) << 5;
    // Icon width in bits 0-15, height in 16-31, elide mode from 32, shape from 40; shifted left 8
    // when combined, so it sits above place.
    const quint64 bar = quint64(quint16(iconSize().width())) | quint64(quint16(iconSize().height())) << 16 |
                        quint64(elideMode()) << 32 | quint64(shape()) << 40;
    return {tabText(index), place | bar << 8};
}

bool PageTabBar::Unseen() const
{
    if (isVisible())
        return false;
    // Records that sizes were withheld, so showEvent knows a real layout is owed.
    fUnmeasured = true;
    return true;
}

QSize PageTabBar::Remembered(const SizeKey &key, const std::function<QSize()> &measure) const
{
    const auto known = fSizes.constFind(key);
    if (known != fSizes.cend())
        return *known;
    // With 3 tabs the cache is emptied once it holds more than 88 sizes (8*3+64), then the new
    // size is added.
    if (fSizes.size() > 8 * count() + 64)
        fSizes.clear();  // captions long gone
    return *fSizes.insert(key, measure());
}

QSize PageTabBar::tabSizeHint(int index) const
{
    if (Unseen())
        return {0, 0};
    return Remembered(KeyOf(index, false), [&] { return QTabBar::tabSizeHint(index); });
}

QSize PageTabBar::minimumTabSizeHint(int index) const
{
    if (Unseen())
        return {0, 0};
    return Remembered(KeyOf(index, true), [&] { return QTabBar::minimumTabSizeHint(index); });
}

void PageTabBar::showEvent(QShowEvent *event)
{
    // Only when a layout was skipped while hidden and a tab exists to trigger it; the flag is
    // cleared first.
    if (fUnmeasured && count() > 0) {
        fUnmeasured = false;
        setTabText(0, tabText(0));  // lays the bar out again
    }
    QTabBar::showEvent(event);
}

void PageTabBar::changeEvent(QEvent *event)
{
    // The cached sizes depend on font and style, which the key does not hold, so the whole cache
    // goes.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        fSizes.clear();
    QTabBar::changeEvent(event);
}

/*
 * Keeps drawing on only for the current page: a page added away from view has drawing turned off,
 * and the currentChanged handler moves it from the old page to the new. Layout invalidation is
 * dropped while deferred and done once when deferral ends. Page lookups go through fPlaces, which
 * AddPage fills and takeAt keeps in step.
 */
#include "mainwindow/PageStack.h"

#include <QWidget>

PageStack::PageStack(QWidget *parent) : QStackedLayout(parent)
{
    connect(this, &QStackedLayout::currentChanged, this, &PageStack::DrawOnlyTheShownPage);
}

void PageStack::AddPage(QWidget *page)
{
    // addWidget returns the new page's index, which is remembered so indexOf need not search.
    fPlaces.remember(page, addWidget(page));
    if (page != currentWidget())
        page->setUpdatesEnabled(false);
}

void PageStack::RemovePage(QWidget *page)
{
    // An unknown or null page gives index -1, for which itemAt returns null, so nothing is
    // removed.
    if (QLayoutItem *item = takeAt(indexOf(page))) {
        delete item;
        // This is the override, so during a deferred batch the removal is laid out only when
        // DeferLayout(false) runs.
        invalidate();
    }
}

void PageStack::DeferLayout(bool defer)
{
    fLayoutDeferred = defer;
    if (!defer)
        invalidate();
}

void PageStack::invalidate()
{
    if (!fLayoutDeferred)
        QStackedLayout::invalidate();
}

void PageStack::DrawOnlyTheShownPage()
{
    QWidget *current = currentWidget();
    // Only the previous page is turned off, not every page, so a switch touches two pages whatever
    // the count.
    if (fDrawn && fDrawn != current)
        fDrawn->setUpdatesEnabled(false);
    fDrawn = current;
    if (current)
        current->setUpdatesEnabled(true);
}

int PageStack::indexOf(const QWidget *page) const
{
    return page ? fPlaces.find(page, count(), [this](int i) -> const QWidget * { return itemAt(i)->widget(); }) : -1;
}

QLayoutItem *PageStack::takeAt(int index)
{
    if (QLayoutItem *item = itemAt(index)) {
        // Forgetting in takeAt covers removal by any caller of it, not only RemovePage.
        fPlaces.forget(item->widget());
        if (item->widget() == fDrawn)
            fDrawn = nullptr;  // a page leaving the stack is no longer its to draw or not
    }
    return QStackedLayout::takeAt(index);
}

// Sizes come from the current page alone; with no page the area asks for nothing.
QSize PageStack::sizeHint() const
{
    const QWidget *page = currentWidget();
    return page ? page->sizeHint() : QSize(0, 0);
}

QSize PageStack::minimumSize() const
{
    const QWidget *page = currentWidget();
    // The larger of the page's hint and its set minimum in each direction: hint 200x100 and
    // minimum 150x120 give 200x120.
    return page ? page->minimumSizeHint().expandedTo(page->minimumSize()) : QSize(0, 0);
}

bool PageStack::hasHeightForWidth() const
{
    const QWidget *page = currentWidget();
    return page && page->hasHeightForWidth();
}

int PageStack::heightForWidth(int width) const
{
    const QWidget *page = currentWidget();
    return page && page->hasHeightForWidth() ? page->heightForWidth(width) : -1;
}

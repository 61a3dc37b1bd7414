#include "mainwindow/PageStack.h"

#include <QWidget>

PageStack::PageStack(QWidget *parent) : QStackedLayout(parent)
{
    connect(this, &QStackedLayout::currentChanged, this, &PageStack::DrawOnlyTheShownPage);
}

void PageStack::AddPage(QWidget *page)
{
    addWidget(page);
    if (page != currentWidget())
        page->setUpdatesEnabled(false);
}

void PageStack::DrawOnlyTheShownPage()
{
    QWidget *current = currentWidget();
    if (fDrawn && fDrawn != current && indexOf(fDrawn) >= 0)
        fDrawn->setUpdatesEnabled(false);
    fDrawn = current;
    if (current)
        current->setUpdatesEnabled(true);
}

QSize PageStack::sizeHint() const
{
    const QWidget *page = currentWidget();
    return page ? page->sizeHint() : QSize(0, 0);
}

QSize PageStack::minimumSize() const
{
    const QWidget *page = currentWidget();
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

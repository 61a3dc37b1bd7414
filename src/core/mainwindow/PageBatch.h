#pragma once
// While many pages open or close in one go (the reopen list, Close All), each costs the same
// however many there are: the tab row is hidden, as Qt lays out every tab at each tab added or
// removed; the page area is not laid out; and the window does not draw, as Qt's page stack passes
// over every page at each switch while the area draws, and the window would draw after every page
// whose events are delivered. All come back at the end, and while a question waits.
#include "mainwindow/PageStack.h"

#include <QPointer>
#include <QWidget>

class PageBatch {
public:
    PageBatch(QWidget *tabRow, PageStack *pages);
    ~PageBatch();
    PageBatch(const PageBatch &) = delete;
    PageBatch &operator=(const PageBatch &) = delete;

    // The tab row, the page area and the window as they were, for a question, and held again after it.
    void Release();
    void Hold();

private:
    QPointer<QWidget> tabRow;
    QPointer<PageStack> pages;
    QPointer<QWidget> window;
    bool tabsShown;
    bool windowDrawn;
};

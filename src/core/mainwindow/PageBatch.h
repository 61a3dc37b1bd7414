#pragma once
// While many pages open or close in one go (the reopen list, Close All), each costs the same
// however many there are: the tab row is hidden, as Qt lays out every tab at each tab added or
// removed, and the page area does not draw, as Qt's page stack passes over every page at each
// switch while it does, nor is it laid out. Both come back at the end, and while a question waits.
#include "mainwindow/PageStack.h"

#include <QPointer>
#include <QWidget>

class PageBatch {
public:
    PageBatch(QWidget *tabRow, PageStack *pages);
    ~PageBatch();
    PageBatch(const PageBatch &) = delete;
    PageBatch &operator=(const PageBatch &) = delete;

    // The tab row and the page area as they were, for a question, and held again after it.
    void Release();
    void Hold();

private:
    QPointer<QWidget> tabRow;
    QPointer<PageStack> pages;
    QPointer<QWidget> pageArea;
    bool tabsShown;
    bool areaDrawn;
};

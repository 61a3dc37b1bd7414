/*
 * Holds the tab row, page area and window still for as long as the object lives: the constructor
 * records whether the row was shown and the window drawing, then holds, and Release restores just
 * those states.
 */
#include "mainwindow/PageBatch.h"

// pages must have a parent widget; both states are read here, before Hold changes them.
PageBatch::PageBatch(QWidget *tabRow, PageStack *pages)
    : tabRow(tabRow), pages(pages), window(pages->parentWidget()->window()), tabsShown(!tabRow->isHidden()),
      windowDrawn(!window->testAttribute(Qt::WA_ForceUpdatesDisabled))
{
    Hold();
}

PageBatch::~PageBatch() { Release(); }

void PageBatch::Hold()
{
    if (tabRow)
        tabRow->hide();
    if (window)
        window->setUpdatesEnabled(false);
    if (pages)
        pages->DeferLayout(true);
}

void PageBatch::Release()
{
    if (tabRow)
        tabRow->setVisible(tabsShown);
    if (pages)
        pages->DeferLayout(false);
    // The window draws again last, after the tab row and the page layout are back.
    if (window)
        window->setUpdatesEnabled(windowDrawn);
}

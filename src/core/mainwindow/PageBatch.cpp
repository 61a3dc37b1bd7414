#include "mainwindow/PageBatch.h"

PageBatch::PageBatch(QWidget *tabRow, PageStack *pages)
    : tabRow(tabRow), pages(pages), pageArea(pages->parentWidget()), tabsShown(!tabRow->isHidden()),
      areaDrawn(!pageArea->testAttribute(Qt::WA_ForceUpdatesDisabled))
{
    Hold();
}

PageBatch::~PageBatch() { Release(); }

void PageBatch::Hold()
{
    if (tabRow)
        tabRow->hide();
    if (pageArea)
        pageArea->setUpdatesEnabled(false);
    if (pages)
        pages->DeferLayout(true);
}

void PageBatch::Release()
{
    if (tabRow)
        tabRow->setVisible(tabsShown);
    if (pages)
        pages->DeferLayout(false);
    if (pageArea)
        pageArea->setUpdatesEnabled(areaDrawn);
}

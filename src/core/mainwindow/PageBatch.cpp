#include "mainwindow/PageBatch.h"

PageBatch::PageBatch(QWidget *tabRow, QWidget *pageArea)
    : tabRow(tabRow), pageArea(pageArea), tabsShown(!tabRow->isHidden()),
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
}

void PageBatch::Release()
{
    if (tabRow)
        tabRow->setVisible(tabsShown);
    if (pageArea)
        pageArea->setUpdatesEnabled(areaDrawn);
}

/*
 * Tool dialog listing a register's bit names, with its height fitted to the list. ShowRegister
 * fills the list, then shows the dialog, or closes it when there are no names. ResizeForm runs
 * after each load and again on each show, when the screen is known. Double-clicking a selected
 * name inserts it below the cursor line of a writable page and closes the dialog.
 */
#include "lists/BitNamesDialog.h"

#include "ToolPage.h"

#include <QListWidget>
#include <QScreen>
#include <QVBoxLayout>
#include <climits>

BitNamesDialog::BitNamesDialog(QWidget *parent) : QDialog(parent, Qt::Tool)
{
    setObjectName("fmBitNames");
    lbBitNames = new QListWidget;
    lbBitNames->setObjectName("lbBitNames");
    lbBitNames->setUniformItemSizes(true);
    lbBitNames->setFrameShape(QFrame::NoFrame);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(lbBitNames, 0, Qt::AlignTop);
    connect(lbBitNames, &QListWidget::itemDoubleClicked, this, &BitNamesDialog::lbBitNamesDblClick);
}

void BitNamesDialog::ShowRegister(const QStringList &BitNames, const QString &RegName)
{
    LoadBitNames(BitNames, RegName);
    if (BitNames.isEmpty())
        close();
    else
        show();
}

void BitNamesDialog::LoadBitNames(const QStringList &BitNames, const QString &RegName)
{
    setWindowTitle("Register " + RegName);
    lbBitNames->clear();
    for (const QString &name : BitNames) {
        auto *item = new QListWidgetItem(name, lbBitNames);
        item->setSizeHint(QSize(0, ItemHeight));
    }
    ResizeForm();
}

int BitNamesDialog::ListHeight(int names, int available)
{
    // One row more than the names, capped at the available height: 8 names give 9 × ItemHeight.
    return qMin((names + 1) * ItemHeight, available);
}

void BitNamesDialog::ResizeForm()
{
    const QScreen *s = screen();
    // Without a screen there is no cap; otherwise 40 pixels below the available height stay free.
    const int available = s ? s->availableGeometry().height() - 40 : INT_MAX;
    const int height = ListHeight(lbBitNames->count(), available);
    lbBitNames->setFixedHeight(height);
    // The dialog takes the list's height because the layout has no margins.
    setFixedHeight(height);
}

void BitNamesDialog::showEvent(QShowEvent *event)
{
    ResizeForm();
    QDialog::showEvent(event);
}

void BitNamesDialog::lbBitNamesDblClick()
{
    const QListWidgetItem *item = lbBitNames->currentItem();
    // Only a current item that is also selected is inserted.
    if (!item || !item->isSelected())
        return;
    if (ToolPage *page = ToolPages::writablePage(fPages, this))
        page->InsertLineBelowCursorLine(item->text());
    close();
}

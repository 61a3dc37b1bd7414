/*
 * Shows a register's bit names in a tool window sized to its list. ShowRegister loads the names,
 * then shows the window, or closes it when there are none. A double-click inserts the chosen name
 * below the cursor line of a writable tool page, then closes the window.
 */
#include "DlgBitNames.h"

#include "ToolPage.h"

#include <QListWidget>
#include <QScreen>
#include <QVBoxLayout>
#include <climits>

TfmBitNames::TfmBitNames(QWidget *parent) : QDialog(parent, Qt::Tool)
{
    setObjectName("fmBitNames");
    lbBitNames = new QListWidget;
    lbBitNames->setObjectName("lbBitNames");
    lbBitNames->setUniformItemSizes(true);
    lbBitNames->setFrameShape(QFrame::NoFrame);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(lbBitNames, 0, Qt::AlignTop);
    connect(lbBitNames, &QListWidget::itemDoubleClicked, this, &TfmBitNames::lbBitNamesDblClick);
}

void TfmBitNames::ShowRegister(const QStringList &BitNames, const QString &RegName)
{
    LoadBitNames(BitNames, RegName);
    if (BitNames.isEmpty())
        close();
    else
        show();
}

void TfmBitNames::LoadBitNames(const QStringList &BitNames, const QString &RegName)
{
    setWindowTitle("Register " + RegName);
    lbBitNames->clear();
    for (const QString &name : BitNames) {
        auto *item = new QListWidgetItem(name, lbBitNames);
        item->setSizeHint(QSize(0, ItemHeight));
    }
    ResizeForm();
}

int TfmBitNames::ListHeight(int names, int available)
{
    // One spare row is added and the result is capped at the free height; with an item height of
    // 16, 5 names give 96.
    return qMin((names + 1) * ItemHeight, available);
}

void TfmBitNames::ResizeForm()
{
    const QScreen *s = screen();
    // 40 pixels of the screen's available height stay free; without a screen the height is not
    // capped.
    const int available = s ? s->availableGeometry().height() - 40 : INT_MAX;
    const int height = ListHeight(lbBitNames->count(), available);
    lbBitNames->setFixedHeight(height);
    setFixedHeight(height);
}

void TfmBitNames::showEvent(QShowEvent *event)
{
    ResizeForm();
    QDialog::showEvent(event);
}

void TfmBitNames::lbBitNamesDblClick()
{
    const QListWidgetItem *item = lbBitNames->currentItem();
    // A current item that is not also selected inserts nothing.
    if (!item || !item->isSelected())
        return;
    if (TToolPage *page = ToolPages::writablePage(fPages))
        page->InsertLineBelowCursorLine(item->text());
    close();
}

#pragma once
// The device tools run on the main window's current page as a user runs them: each writes into
// the page and closes again. Shared by the tests of the page wiring and of the editing commands.
#include "lists/BitNamesDialog.h"
#include "mainwindow/ApplicationForms.h"
#include "mainwindow/MainWindow.h"
#include "wizards/InterruptWizard.h"
#include "wizards/PinSelectWizard.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

// The interrupt wizard, its first handler copied into the page (the wizard then reminds the user
// to place the cursor: answer it first).
inline void copyInterruptHandlerIntoPage(MainWindow *w)
{
    QTimer::singleShot(0, fmInterruptWizard, [] {
        fmInterruptWizard->findChild<QCheckBox *>("chkCopyToIDE")->setChecked(true);
        fmInterruptWizard->findChild<QPushButton *>("btnOK")->click();
        fmInterruptWizard->findChild<QPushButton *>("btnCancel")->click();
    });
    w->P24InterruptWizard1->trigger();
}

// The pin select wizard: UART1's transmit line on pin RP2, pasted into the page at the cursor.
inline void pastePinAssignmentIntoPage(MainWindow *w)
{
    PinSelectWizard *wizard = w->fmQMXPPSMain;
    QTimer::singleShot(0, wizard, [wizard] {
        const auto click = [](QListWidget *list, int row) {
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
        };
        click(wizard->findChild<QListWidget *>("lbPins"), 2);
        click(wizard->findChild<QListWidget *>("lbOutputPeripherals"), 2);
        QTest::mouseClick(wizard->findChild<QToolButton *>("aTbAssign"), Qt::LeftButton);
        wizard->PastetoIDE1Click();
        wizard->reject();
    });
    w->PeripheralPinSelect1->trigger();
}

// A register's bit name chosen in the bit names list by a double-click.
inline void pickBitName(const QStringList &names, int row)
{
    fmBitNames->ShowRegister(names, "PORTB");
    fmBitNames->findChild<QListWidget *>("lbBitNames")->setCurrentRow(row);
    fmBitNames->lbBitNamesDblClick();
}

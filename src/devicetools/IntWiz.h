/*
 * A dialog type whose constructor only sets its object name.
 */
#pragma once
// The interrupt handler wizard.
#include <QDialog>

class TfmInterruptWizard : public QDialog {
    Q_OBJECT
public:
    explicit TfmInterruptWizard(QWidget *parent = nullptr) : QDialog(parent) { setObjectName("fmInterruptWizard"); }
};

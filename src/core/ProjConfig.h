/*
 * A dialog that carries only its fixed object name and no other behaviour.
 */
#pragma once
// The project setup dialog.
#include <QDialog>

class TfmProjSetup : public QDialog {
    Q_OBJECT
public:
    explicit TfmProjSetup(QWidget *parent = nullptr) : QDialog(parent) { setObjectName("fmProjSetup"); }
};

#pragma once
// The peripheral pin select wizard.
#include <QDialog>

class TfmQMXPPSMain : public QDialog {
    Q_OBJECT
public:
    explicit TfmQMXPPSMain(QWidget *parent = nullptr) : QDialog(parent) { setObjectName("fmQMXPPSMain"); }
};

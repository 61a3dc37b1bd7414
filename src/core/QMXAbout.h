/*
 * A dialog holding only its fixed object name, shown by the main window's About action.
 */
#pragma once
// The About box.
#include <QDialog>

class TfmQMXAbout : public QDialog {
    Q_OBJECT
public:
    explicit TfmQMXAbout(QWidget *parent = nullptr) : QDialog(parent) { setObjectName("fmQMXAbout"); }
};

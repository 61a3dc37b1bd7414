#pragma once
// The library search paths dialog.
#include <QDialog>

class TfmSearchPaths : public QDialog {
    Q_OBJECT
public:
    explicit TfmSearchPaths(QWidget *parent = nullptr) : QDialog(parent) { setObjectName("fmSearchPaths"); }
};

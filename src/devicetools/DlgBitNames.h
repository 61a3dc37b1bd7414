#pragma once
// The register bit names list.
#include <QDialog>

class TfmBitNames : public QDialog {
    Q_OBJECT
public:
    explicit TfmBitNames(QWidget *parent = nullptr) : QDialog(parent) { setObjectName("fmBitNames"); }
};

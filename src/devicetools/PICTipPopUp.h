#pragma once
// The fuse configurator's tip window.
#include <QWidget>

class TfmTipPopUp : public QWidget {
    Q_OBJECT
public:
    explicit TfmTipPopUp(QWidget *parent = nullptr) : QWidget(parent, Qt::ToolTip) { setObjectName("fmTipPopUp"); }
};

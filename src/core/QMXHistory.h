#pragma once
// The History tab of the bottom pane, a form without behaviour.
#include <QWidget>

class TfmHistory : public QWidget {
    Q_OBJECT
public:
    explicit TfmHistory(QWidget *parent = nullptr) : QWidget(parent) { setObjectName("fmHistory"); }
};

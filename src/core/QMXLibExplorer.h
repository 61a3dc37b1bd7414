#pragma once
// The library explorer of the left pane.
#include <QWidget>

class TfmLibExplorer : public QWidget {
    Q_OBJECT
public:
    explicit TfmLibExplorer(QWidget *parent = nullptr) : QWidget(parent) { setObjectName("fmLibExplorer"); }
};

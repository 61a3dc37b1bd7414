#pragma once
// The ASCII code table window.
#include <QWidget>

class TfmAsciiTable : public QWidget {
    Q_OBJECT
public:
    explicit TfmAsciiTable(QWidget *parent = nullptr) : QWidget(parent, Qt::Window) { setObjectName("fmAsciiTable"); }
};

#pragma once
// The PDF explorer of the left pane: outline and search of the current PDF page.
#include <QWidget>

class TfmPDFExplorer : public QWidget {
    Q_OBJECT
public:
    explicit TfmPDFExplorer(QWidget *parent = nullptr) : QWidget(parent) { setObjectName("fmPDFExplorer"); }
};

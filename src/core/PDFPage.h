#pragma once
// A page showing one PDF file.
#include <QWidget>

class TfmPDFPage : public QWidget {
    Q_OBJECT
public:
    explicit TfmPDFPage(QWidget *parent = nullptr) : QWidget(parent) { setObjectName("fmPDFPage"); }

    // Records the full path as the page's file.
    void LoadFromFile(const QString &Name) { FileName = Name; }

    QString FileName;
};

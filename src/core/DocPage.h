#pragma once
// A page showing a document or picture file.
#include <QWidget>

class TfmDocPage : public QWidget {
    Q_OBJECT
public:
    explicit TfmDocPage(QWidget *parent = nullptr) : QWidget(parent) { setObjectName("fmDocPage"); }

    // Whether files with this extension are shown in a document page.
    static bool DocSupported(const QString &Extension);
    // Records the full path as the page's file.
    void LoadFromFile(const QString &Name) { FileName = Name; }

    QString FileName;
    bool Readonly = false;
};

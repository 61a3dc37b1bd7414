#pragma once
// The options dialog.
#include <QDialog>
#include <QListWidget>
#include <QVBoxLayout>

class TfmOptions : public QDialog {
    Q_OBJECT
public:
    explicit TfmOptions(QWidget *parent = nullptr) : QDialog(parent)
    {
        setObjectName("fmOptions");
        lbAvailableProgrammers = new QListWidget(this);
        lbAvailableProgrammers->setObjectName("lbAvailableProgrammers");
        (new QVBoxLayout(this))->addWidget(lbAvailableProgrammers);
    }

    // "<none>" first, then the programmers' display names; the main window's selector copies it.
    QListWidget *lbAvailableProgrammers;

signals:
    // Apply changed how the window title names the active page.
    void OnTitleChanged(bool FullName);
};

#pragma once
// The options dialog.
#include <QDialog>
#include <QListWidget>

#include <memory>

class TAdvQMXMemoStyler;

class TfmOptions : public QDialog {
    Q_OBJECT
public:
    // Needs the settings (IDESettings) to exist: the shared styler is made from them.
    explicit TfmOptions(QWidget *parent = nullptr);
    ~TfmOptions() override;

    // "<none>" first, then the programmers' display names; the main window's selector copies it.
    QListWidget *lbAvailableProgrammers;

    // The BASIC styler every editor shares: the settings' colours and editor preferences, and the
    // keywords of the compiler installation's keyword database.
    TAdvQMXMemoStyler *QMXStyler() const { return fStyler.get(); }

signals:
    // Apply changed how the window title names the active page.
    void OnTitleChanged(bool FullName);

private:
    std::unique_ptr<TAdvQMXMemoStyler> fStyler;
};

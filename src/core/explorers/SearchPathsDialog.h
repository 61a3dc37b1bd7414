#pragma once
// The search paths dialog: the library search folders, each with a tick. The library explorer
// shows it with the ticks only; the options dialog with Add, Remove and Default as well.
// What the dialog's own list holds counts only once a caller takes it over: the library explorer
// builds from the list taken over last, and the options dialog stores that one.
#include "explorers/SearchPathEntries.h"

#include <QDialog>

class QListWidget;
class QListWidgetItem;
class QPushButton;

class SearchPathsDialog : public QDialog {
    Q_OBJECT
public:
    explicit SearchPathsDialog(QWidget *parent = nullptr);  // FormCreate: list and ticks from the settings

    bool ShowAllCtrls = false;  // set by the caller: show Add, Remove and Default
    bool Apply = false;         // read by the caller: closed through Apply
    bool Default = false;       // closed through Default
    int CheckedPaths = 0;       // bit i mod 32: entry i is ticked

    static bool IsChecked(int Index, int Mask) { return ::IsChecked(Index, Mask); }

    // Shows the dialog modally, centred on Owner and kept above it; returns Apply.
    bool Execute(QWidget *Owner, bool AllCtrls);

    QStringList Paths() const { return fEntries.Paths(); }
    // The ticked folders as they stand in the list, in list order.
    QStringList TickedPaths() const { return fEntries.TickedPaths(); }
    // The ticked folders of the list taken over last, in list order: the library explorer's.
    QStringList TakenTickedPaths() const { return fTaken.TickedPaths(); }

    // The list and ticks as they stand become the ones taken over.
    void TakeOver();
    // The list and ticks go back to the ones taken over last; true when that changed them.
    bool DropChanges();

    QListWidget *lbxSearchPaths;
    QPushButton *btnRemoveSearchPath, *btnAddSearchPath, *btnDefault, *btnApply, *btnCancel;

    void btnAddSearchPathClick();
    void btnRemoveSearchPathClick();
    void btnDefaultClick();
    void btnApplyClick();
    void reject() override;  // Cancel and Esc

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormShow();
    void lbxSearchPathsClick();
    void lbxSearchPathsClickCheck(QListWidgetItem *Item);
    void ShowEntries();
    void TicksChanged();

    SearchPathEntries fEntries;
    SearchPathEntries fTaken;
    int fTakenMask = 0;  // as taken, bits beyond the list's end included
};

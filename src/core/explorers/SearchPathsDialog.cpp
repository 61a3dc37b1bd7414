/*
 * The search paths dialog, run modally through Execute. It keeps two states: the live entries with
 * CheckedPaths, which the list edits, and a taken copy with fTakenMask, which TakeOver sets and
 * DropChanges goes back to. Apply and Default report how the dialog was closed. FormShow re-ticks
 * the list from CheckedPaths at each showing, and ShowAllCtrls decides whether the list editing
 * buttons are visible.
 */
#include "explorers/SearchPathsDialog.h"

#include "Prompter.h"
#include "WindowPlacement.h"
#include "settings/Settings.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {
QPushButton *button(QWidget *parent, const char *name, const QString &caption, const QString &hint)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setToolTip(hint);
    b->setAutoDefault(false);
    return b;
}
}  // namespace

SearchPathsDialog::SearchPathsDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName("fmSearchPaths");
    setWindowTitle("Search Paths");
    // The dialog stays above other windows and has a fixed-size border.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint |
                   Qt::MSWindowsFixedSizeDialogHint);

    lbxSearchPaths = new QListWidget(this);
    lbxSearchPaths->setObjectName("lbxSearchPaths");
    lbxSearchPaths->setMinimumSize(420, 200);
    btnRemoveSearchPath = button(this, "btnRemoveSearchPath", "Remove", "Remove Highlighted Path");
    btnAddSearchPath = button(this, "btnAddSearchPath", "Add", "Add a new Path");
    btnDefault = button(this, "btnDefault", "Default", "Reset paths to their default values");
    btnApply = button(this, "btnApply", "Apply", "Apply the changes");
    btnCancel = button(this, "btnCancel", "Cancel", QString());

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(btnRemoveSearchPath);
    bottom->addWidget(btnAddSearchPath);
    bottom->addWidget(btnDefault);
    bottom->addStretch();
    bottom->addWidget(btnApply);
    bottom->addWidget(btnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lbxSearchPaths);
    layout->addLayout(bottom);
    layout->setSizeConstraint(QLayout::SetFixedSize);  // a fixed dialog border

    connect(lbxSearchPaths, &QListWidget::clicked, this, &SearchPathsDialog::lbxSearchPathsClick);
    connect(lbxSearchPaths, &QListWidget::itemChanged, this, &SearchPathsDialog::lbxSearchPathsClickCheck);
    connect(btnRemoveSearchPath, &QPushButton::clicked, this, &SearchPathsDialog::btnRemoveSearchPathClick);
    connect(btnAddSearchPath, &QPushButton::clicked, this, &SearchPathsDialog::btnAddSearchPathClick);
    connect(btnDefault, &QPushButton::clicked, this, &SearchPathsDialog::btnDefaultClick);
    connect(btnApply, &QPushButton::clicked, this, &SearchPathsDialog::btnApplyClick);
    connect(btnCancel, &QPushButton::clicked, this, &SearchPathsDialog::reject);

    if (IDESettings) {
        CheckedPaths = IDESettings->LibExplrPrefs().CheckedPaths;
        fEntries.Load(IDESettings->SearchPathList(), CheckedPaths);
    }
    // Calling TakeOver last makes the taken copy equal to the loaded state, so DropChanges reports
    // no change until something is edited.
    Apply = false;
    ShowEntries();
    TakeOver();
}

void SearchPathsDialog::TakeOver()
{
    // A copy of the current folders and mask that later edits do not touch.
    fTakenMask = CheckedPaths;
    fTaken.Load(fEntries.Paths(), fTakenMask);
}

bool SearchPathsDialog::DropChanges()
{
    // False when both the folders and the mask already match the taken copy, in which case the
    // list is not rebuilt.
    if (fEntries.Paths() == fTaken.Paths() && CheckedPaths == fTakenMask)
        return false;
    CheckedPaths = fTakenMask;
    fEntries.Load(fTaken.Paths(), CheckedPaths);
    ShowEntries();
    return true;
}

bool SearchPathsDialog::Execute(QWidget *Owner, bool AllCtrls)
{
    // FormShow reads ShowAllCtrls while exec runs, so it must be set first.
    ShowAllCtrls = AllCtrls;
    // A child window of the caller for as long as it shows; the program owns it otherwise.
    QWidget *const previousParent = parentWidget();
    const Qt::WindowFlags flags = windowFlags();
    // The current flags are passed back in because setParent resets a widget's window flags.
    if (Owner)
        setParent(Owner->window(), flags);
    adjustSize();
    if (Owner)
        centreOn(this, Owner);  // on a narrow pane at the screen's edge, kept on the screen
    // Modal; it returns after accept or reject, and those have set Apply.
    exec();
    if (Owner)
        setParent(previousParent, flags);
    return Apply;
}

void SearchPathsDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void SearchPathsDialog::FormShow()
{
    // Every showing with all controls clears the Default result of an earlier run.
    if (ShowAllCtrls)
        Default = false;
    btnRemoveSearchPath->setVisible(ShowAllCtrls);
    btnAddSearchPath->setVisible(ShowAllCtrls);
    btnDefault->setVisible(ShowAllCtrls);
    // Apply starts disabled when no folder is ticked.
    btnApply->setEnabled(CanApply(CheckedPaths));
    btnRemoveSearchPath->setEnabled(false);
    // The ticks are rebuilt from CheckedPaths, so the list matches the mask when the dialog opens.
    fEntries.SetTicks(CheckedPaths);
    ShowEntries();
}

void SearchPathsDialog::ShowEntries()
{
    // Without the blocker, each setCheckState would emit itemChanged, and lbxSearchPathsClickCheck
    // would recompute CheckedPaths from a list that is only partly rebuilt.
    const QSignalBlocker block(lbxSearchPaths);
    lbxSearchPaths->clear();
    for (int i = 0; i < fEntries.Count(); ++i) {
        auto *item = new QListWidgetItem(fEntries.Paths()[i], lbxSearchPaths);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(fEntries.Ticks()[i] ? Qt::Checked : Qt::Unchecked);
    }
}

// Clicking a row enables Remove; FormShow and each removal disable it again.
void SearchPathsDialog::lbxSearchPathsClick() { btnRemoveSearchPath->setEnabled(lbxSearchPaths->count() > 0); }

void SearchPathsDialog::lbxSearchPathsClickCheck(QListWidgetItem *Item)
{
    // List rows map one to one to entries, because ShowEntries adds the entries in order.
    fEntries.SetTicked(lbxSearchPaths->row(Item), Item->checkState() == Qt::Checked);
    TicksChanged();
}

void SearchPathsDialog::TicksChanged()
{
    CheckedPaths = fEntries.Mask();
    btnApply->setEnabled(CanApply(CheckedPaths));
}

void SearchPathsDialog::btnAddSearchPathClick()
{
    const QString folder = Prompter::instance().folderName(
        "Add Search Path", IDESettings ? IDESettings->Preferences().DefSourcePath : QString());
    if (folder.isEmpty())
        return;
    fEntries.Add(folder);
    ShowEntries();
    btnApply->setEnabled(true);
}

void SearchPathsDialog::btnRemoveSearchPathClick()
{
    // The last entry is never removed, so the list always keeps at least one folder.
    if (fEntries.Count() < 2)
        return;
    if (fEntries.Remove(lbxSearchPaths->currentRow())) {
        // The bits follow the entries: without this the next showing would tick the folders
        // that moved up into the removed entry's place by the old bits.
        CheckedPaths = fEntries.Mask();
        ShowEntries();
    }
    // The selection is cleared, so another Remove needs a new click on a row.
    lbxSearchPaths->setCurrentRow(-1);
    btnRemoveSearchPath->setEnabled(false);
    btnApply->setEnabled(true);
}

void SearchPathsDialog::btnDefaultClick()
{
    // Back to the folders of a first start, both ticked, in this list only: the options dialog
    // takes them over with its Apply or OK.
    CheckedPaths = DefaultCheckedPaths;
    // The default folders are built from the preferences' default source path, or from an empty
    // path when there are no settings.
    fEntries.Load(DefaultSearchPathList(IDESettings ? IDESettings->Preferences().DefSourcePath : QString()),
                  CheckedPaths);
    ShowEntries();
    Default = true;
    btnApply->setEnabled(true);
    // The dialog closes at once, and Execute returns whatever Apply already holds.
    accept();
}

void SearchPathsDialog::btnApplyClick()
{
    // The mask is recomputed from the ticks as they are now, then the dialog closes with Apply
    // set.
    CheckedPaths = fEntries.Mask();
    Apply = true;
    accept();
}

void SearchPathsDialog::reject()
{
    // Both results are cleared, so Execute returns false after Cancel or the close button.
    Apply = false;
    Default = false;
    QDialog::reject();
}

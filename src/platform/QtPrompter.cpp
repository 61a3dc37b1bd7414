#include "QtPrompter.h"

#include "WindowPlacement.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QInputDialog>
#include <QMessageBox>
#include <QTreeView>

namespace {
QWidget *dialogParent() { return activeOrMainWindow(); }

// The window of the form that asks while it shows: a box parented elsewhere, or to nothing, can
// open under a form kept on top, which then waits for an answer nobody can see.
QWidget *messageParent(QWidget *owner)
{
    if (owner && owner->window()->isVisible())
        return owner->window();
    return dialogParent();
}

// The file list's Size, Type and Date columns as wide as what they show, each time a folder has
// been read: Qt sizes them for sample texts ("128.88 GB", "mp3Folder") narrower than "782 bytes"
// or "plain text document", and cuts the real ones. The names take the width left, also when the
// dialog is resized. Only Qt's own dialog has the list; a desktop's dialog sizes its own.
void fitColumnsToContents(QFileDialog &dialog)
{
    auto *list = dialog.findChild<QTreeView *>(QStringLiteral("treeView"));
    auto *model = dialog.findChild<QFileSystemModel *>();
    if (!list || !model)
        return;
    QObject::connect(model, &QFileSystemModel::directoryLoaded, list, [list] {
        QHeaderView *header = list->header();
        header->setStretchLastSection(false);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
        for (int column = 1; column < header->count(); ++column)
            list->resizeColumnToContents(column);
    });
}

QString openDialog(const QString &title, const QString &folder, const QString &filter, QFileDialog::FileMode mode,
                   QStringList *files = nullptr)
{
    QFileDialog dialog(dialogParent(), title, folder, qtFileFilter(filter));
    dialog.setFileMode(mode);
    if (mode == QFileDialog::Directory)
        dialog.setOption(QFileDialog::ShowDirsOnly);
    fitColumnsToContents(dialog);
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    if (files)
        *files = dialog.selectedFiles();
    return dialog.selectedFiles().value(0);
}

// A save dialog that tells why it refuses a name before it would ask whether to replace the file.
class RefusingFileDialog : public QFileDialog {
public:
    RefusingFileDialog(const QString &title, const QString &start, const QString &filter,
                       const Prompter::SaveRefusal &refusal)
        : QFileDialog(dialogParent(), title, start, filter), fRefusal(refusal)
    {
        fitColumnsToContents(*this);
    }
    void accept() override
    {
        const QString refused = fRefusal ? fRefusal(selectedFiles().value(0)) : QString();
        if (refused.isEmpty())
            QFileDialog::accept();
        else
            showMessage(refused);  // and the dialog stays for another name
    }

private:
    Prompter::SaveRefusal fRefusal;
};

QString visibleText(const QString &text)
{
    QString t = text;
    t.replace("\r\n", "\n");
    t.replace('\r', '\n');
    return t;
}
}

MsgButton QtPrompter::message(MsgKind kind, const QString &text, MsgButtons buttons, QWidget *owner)
{
    static const struct { MsgButton ours; QMessageBox::StandardButton qt; } map[] = {
        {mbOK, QMessageBox::Ok}, {mbCancel, QMessageBox::Cancel}, {mbYes, QMessageBox::Yes},
        {mbNo, QMessageBox::No}, {mbAbort, QMessageBox::Abort}, {mbRetry, QMessageBox::Retry},
        {mbIgnore, QMessageBox::Ignore}, {mbYesToAll, QMessageBox::YesToAll}, {mbNoToAll, QMessageBox::NoToAll},
    };
    QMessageBox box(messageParent(owner));
    box.setWindowTitle(QApplication::applicationDisplayName());
    box.setTextFormat(Qt::PlainText);
    box.setText(visibleText(text));
    switch (kind) {
    case MsgKind::Information: box.setIcon(QMessageBox::Information); break;
    case MsgKind::Warning: box.setIcon(QMessageBox::Warning); break;
    case MsgKind::Error: box.setIcon(QMessageBox::Critical); break;
    case MsgKind::Confirmation: box.setIcon(QMessageBox::Question); break;
    }
    QMessageBox::StandardButtons qtButtons;
    for (const auto &m : map)
        if (buttons & m.ours)
            qtButtons |= m.qt;
    if (!qtButtons)
        qtButtons = QMessageBox::Ok;
    box.setStandardButtons(qtButtons);
    const int chosen = box.exec();
    for (const auto &m : map)
        if (chosen == m.qt)
            return m.ours;
    return mbCancel;
}

QString QtPrompter::openFileName(const QString &title, const QString &folder, const QString &filter)
{
    return openDialog(title, folder, filter, QFileDialog::ExistingFile);
}

QStringList QtPrompter::openFileNames(const QString &title, const QString &folder, const QString &filter)
{
    QStringList files;
    openDialog(title, folder, filter, QFileDialog::ExistingFiles, &files);
    return files;
}

QString QtPrompter::saveFileName(const QString &title, const QString &folder, const QString &filter,
                                 const QString &suggestedName, const SaveRefusal &refusal)
{
    // Without a folder the dialog starts in the working folder, never at the root.
    const QString start = suggestedName.isEmpty() || folder.isEmpty() ? folder + suggestedName
                                                                      : folder + "/" + suggestedName;
    RefusingFileDialog dialog(title, start, qtFileFilter(filter), refusal);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // The suggestion's extension is the default: a name typed without one gets it, and the
    // dialog's overwrite question is asked about the name that will be written. A pattern
    // ("*.*") names no extension. The filter that holds the extension is the one shown.
    const QString suffix = QFileInfo(suggestedName).suffix();
    if (!suffix.isEmpty() && !suffix.contains('*') && !suffix.contains('?')) {
        dialog.setDefaultSuffix(suffix);
        for (const QString &nameFilter : dialog.nameFilters())
            if (nameFilter.contains("*." + suffix + ' ') || nameFilter.contains("*." + suffix + ')')) {
                dialog.selectNameFilter(nameFilter);
                break;
            }
    }
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

QString QtPrompter::folderName(const QString &title, const QString &folder)
{
    return openDialog(title, folder, QString(), QFileDialog::Directory);
}

bool QtPrompter::inputText(const QString &title, const QString &label, QString &value)
{
    bool ok = false;
    const QString text = QInputDialog::getText(dialogParent(), title, label, QLineEdit::Normal, value, &ok);
    if (ok)
        value = text;
    return ok;
}

// The clip list in the right-hand pane: blocks of code dropped from an editor, opened from and
// saved to a clip file, and cleared.
#include "mainwindow/MainWindow.h"

#include "CodeEditor.h"
#include "editor/ClipListFile.h"
#include "editor/ClipListView.h"
#include "editor/EditorPage.h"
#include "Prompter.h"

#include <QFileInfo>

namespace {
const QString ClipFilter = QStringLiteral("Clips (*.XVClips)|*.XVClips");
}  // namespace

QString MainWindow::ClipFolder() const
{
    // The folder of the current page's file; the last one used while no editor page is current.
    if (ActiveEditor)
        return QFileInfo(ActiveEditor->GetPageInfo().Filename).absolutePath();
    return lastClipFolder;
}

void MainWindow::tbOpenClipsClick()
{
    const QString file = Prompter::instance().openFileName(QStringLiteral("Open Saved Clips"), ClipFolder(), ClipFilter);
    if (file.isEmpty())
        return;
    lastClipFolder = QFileInfo(file).absolutePath();
    // The file is read first: a file that holds no clips replaces nothing, and asks nothing.
    const ClipFileResult read = ClipListFile::Read(file);
    if (!read.ok) {
        showError(QStringLiteral("Invalid clip file ") + file + QStringLiteral(": ") + read.error);
        return;
    }
    if (CodeList->count() > 0 && askQuestion(QStringLiteral("Replace existing Clips?"), mbYes | mbNo) != mbYes)
        return;
    CodeList->SetBlocks(read.blocks);
}

void MainWindow::tbSaveClipsClick()
{
    QString file =
        Prompter::instance().saveFileName(QStringLiteral("Save Clips"), ClipFolder(), ClipFilter, QString());
    if (file.isEmpty())
        return;
    if (QFileInfo(file).suffix().isEmpty())
        file += ClipListFile::Extension;
    lastClipFolder = QFileInfo(file).absolutePath();
    if (QFileInfo::exists(file) &&
        askQuestion(QStringLiteral("File already exists, \rdo you want to overwrite it"), mbYes | mbNo) != mbYes)
        return;
    QString error;
    if (!ClipListFile::Write(file, CodeList->Blocks(), &error))
        showError(QStringLiteral("Cannot save ") + file + QStringLiteral(": ") + error);
}

void MainWindow::tbClearClipsClick()
{
    if (askQuestion(QStringLiteral("Clear all items in the CLip list?"), mbYes | mbNo) == mbYes)
        CodeList->clear();
}

void MainWindow::CodeListDragOver(QObject *Source, bool &Accept)
{
    Accept = qobject_cast<CodeEditor *>(Source) != nullptr;
}

void MainWindow::CodeListDragDrop(QObject *Source)
{
    auto *memo = qobject_cast<CodeEditor *>(Source);
    if (CurrentPage != ptEditor || !ActiveEditor || !memo)
        return;
    // The selection of the editor the drag came from: the assembler view's, when it was that.
    CodeList->AddBlock({ClipListFile::SplitClipText(memo->selectedText()), 0});
}

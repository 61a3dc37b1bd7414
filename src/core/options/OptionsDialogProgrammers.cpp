// The options dialog's "Headers" and "Programmers" pages: the header comments new pages and the
// header command take, and the programmer tools the Program command can run.
#include "options/OptionsDialog.h"

#include "ColorRef.h"
#include "IniFile.h"
#include "options/OptionsRules.h"
#include "Prompter.h"
#include "explorers/SearchPathEntries.h"
#include "TextFile.h"
#include "WinPaths.h"

#include <QCheckBox>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

const QString LocateCaption = QStringLiteral("Locate the Programmer file");
const QString ExecutableFilter = QStringLiteral("Execuatable Files (*.exe)|*.exe");

int tickMask(const QListWidget *list)
{
    QList<bool> ticks;
    for (int i = 0; i < list->count(); ++i)
        ticks << (list->item(i)->checkState() == Qt::Checked);
    return CheckedMask(ticks);
}

void setTicks(QListWidget *list, int mask)
{
    const QSignalBlocker quiet(list);
    for (int i = 0; i < list->count(); ++i)
        list->item(i)->setCheckState(IsChecked(i, mask) ? Qt::Checked : Qt::Unchecked);
}

QStringList memoLines(const QPlainTextEdit *memo)
{
    const QString text = memo->toPlainText();
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

bool isFile(const QString &path)
{
    return !path.isEmpty() && QFileInfo(path).isFile();
}

// The file a programmer entry names, here: a Windows path (as the programmer list gives it) is
// found in the Wine prefix. Empty when there is no such file.
QString programFile(const QString &path)
{
    const QString native = WinPaths::existingNative(path);
    return isFile(native) ? native : QString();
}

// The folder the programmer list file lives in: the one above the compiler folder.
QString programmersFolder()
{
    return WinPaths::parentFolder(WinPaths::excludeTrailingDelimiter(IDESettings->Preferences().CompilerPath));
}

}  // namespace

// ---- Headers ------------------------------------------------------------------------------------

void OptionsDialog::FillHeadersPage()
{
    chkAddHeaderAutomatically->setChecked(HdrPrefs.AddFileHeader);
    edAuthor->setText(HdrPrefs.Author);
    edCopyright->setText(HdrPrefs.Copyright);
    chkUseFileHeaderTemplate->setChecked(HdrPrefs.UseFileTemplate);
    edFileHeaderTemplate->setText(HdrPrefs.FileTemplate);
    chkUseRoutineTemplate->setChecked(HdrPrefs.UseRoutineTemplate);
    edRoutineHeaderTemplate->setText(HdrPrefs.RoutineTemplate);
    setTicks(clbFileHdr, HdrPrefs.CheckedFiles);
    MakeFileHdr();
    setTicks(clbRoutineHdr, HdrPrefs.CheckedRoutines);
    MakeRoutineHdr();
}

void OptionsDialog::StoreHeadersPage()
{
    HdrPrefs.CheckedFiles = tickMask(clbFileHdr);
    HdrPrefs.CheckedRoutines = tickMask(clbRoutineHdr);
    HdrPrefs.AddFileHeader = chkAddHeaderAutomatically->isChecked();
    HdrPrefs.Author = edAuthor->text();
    HdrPrefs.Copyright = edCopyright->text();
    HdrPrefs.FileTemplate = edFileHeaderTemplate->text();
    HdrPrefs.UseFileTemplate = chkUseFileHeaderTemplate->isChecked();
    MakeFileHdr();
    HdrPrefs.RoutineTemplate = edRoutineHeaderTemplate->text();
    HdrPrefs.UseRoutineTemplate = chkUseRoutineTemplate->isChecked();
    MakeRoutineHdr();
}

void OptionsDialog::MakeFileHdr()
{
    // A custom header that cannot be found leaves the text as it was.
    if (chkUseFileHeaderTemplate->isChecked()) {
        if (isFile(edFileHeaderTemplate->text()))
            memFileHdr->setPlainText(TextFile::loadLines(edFileHeaderTemplate->text()).join(QLatin1Char('\n')));
        return;
    }
    memFileHdr->setPlainText(
        MakeFileHeaderLines(tickMask(clbFileHdr), HdrPrefs.Author, HdrPrefs.Copyright, MemPrefs.RightMarginPos)
            .join(QLatin1Char('\n')));
}

void OptionsDialog::MakeRoutineHdr()
{
    if (chkUseRoutineTemplate->isChecked()) {
        if (isFile(edRoutineHeaderTemplate->text()))
            memFuncHdr->setPlainText(TextFile::loadLines(edRoutineHeaderTemplate->text()).join(QLatin1Char('\n')));
        return;
    }
    memFuncHdr->setPlainText(
        MakeRoutineHeaderLines(tickMask(clbRoutineHdr), MemPrefs.RightMarginPos).join(QLatin1Char('\n')));
}

void OptionsDialog::SetHeaderFonts()
{
    const FontDetail comment = IDESettings->Highlights().Comment;
    QFont font(IDESettings->MemoPrefs().FontName);
    font.setPixelSize(8);
    font.setBold(comment.Style.testFlag(fsBold));
    font.setItalic(comment.Style.testFlag(fsItalic));
    font.setUnderline(comment.Style.testFlag(fsUnderline));
    for (QPlainTextEdit *memo : {memFileHdr, memFuncHdr}) {
        memo->setFont(font);
        QPalette colours = memo->palette();
        colours.setColor(QPalette::Text, colorFromRef(comment.Color));
        memo->setPalette(colours);
    }
}

QStringList OptionsDialog::FileHeaderLines() const
{
    return memoLines(memFileHdr);
}

QStringList OptionsDialog::RoutineHeaderLines() const
{
    return memoLines(memFuncHdr);
}

void OptionsDialog::btnFileHdrTemplateClick()
{
    const QString picked = Prompter::instance().openFileName(QStringLiteral("Open"), edFileHeaderTemplate->text(),
                                                             QStringLiteral("Text files (*.txt)|*.TXT"));
    if (!picked.isEmpty())
        edFileHeaderTemplate->setText(picked);
    BringToFront();
}

void OptionsDialog::btnRoutineHdrTemplateClick()
{
    const QString picked = Prompter::instance().openFileName(QStringLiteral("Open"), edRoutineHeaderTemplate->text(),
                                                             QStringLiteral("Text files (*.txt)|*.txt"));
    if (!picked.isEmpty())
        edRoutineHeaderTemplate->setText(picked);
    BringToFront();
}

// ---- Programmers --------------------------------------------------------------------------------------

void OptionsDialog::FillProgrammersPage()
{
    lbProgrammers->clear();
    lbProgrammers->addItems(IDESettings->ProgrammersList().ReadSections());
    // Built from the entries themselves, so any character of a name shows as it is.
    const QSignalBlocker quiet(lbAvailableProgrammers);
    lbAvailableProgrammers->clear();
    lbAvailableProgrammers->addItem(QStringLiteral("<none>"));
    const ProgrammerTools &tools = IDESettings->AvailableProgrammers();
    for (int i = 0; i < tools.Count(); ++i)
        lbAvailableProgrammers->addItem(tools.GetProgrammerInfo(i).DisplayName);
    lbAvailableProgrammers->setCurrentRow(LocalDefProg);
    lbAvailableProgrammersClick();
    btnRemoveProgrammer->setEnabled(true);
    btnAddPreconfig->setEnabled(false);
}

void OptionsDialog::UpdateProgEditboxes(int Index)
{
    if (Index <= 0) {
        edProgName->clear();
        edProgFile->clear();
        edProgParams->clear();
    } else {
        const ProgrammerTool entry = IDESettings->AvailableProgrammers().GetProgrammerInfo(Index - 1);
        edProgName->setText(entry.DisplayName);
        edProgFile->setText(entry.FileName);
        edProgParams->setText(entry.ParamString);
        for (QWidget *w : {static_cast<QWidget *>(edProgName), static_cast<QWidget *>(edProgFile),
                           static_cast<QWidget *>(btnBrowse), static_cast<QWidget *>(edProgParams),
                           static_cast<QWidget *>(btnUpdateProg)})
            w->setEnabled(entry.CanEdit);
        LoadIconFromFile(entry.FileName);
    }
    btnRemoveProgrammer->setEnabled(lbAvailableProgrammers->count() > 0);
}

void OptionsDialog::lbAvailableProgrammersClick()
{
    const int index = lbAvailableProgrammers->currentRow();
    // The details now belong to this entry: an Add Custom in progress is given up.
    AddCustom = false;
    UpdateProgEditboxes(index);
    LocalDefProg = index;
}

void OptionsDialog::SetActiveProgrammer(int Index)
{
    if (lbAvailableProgrammers->currentRow() != Index)
        lbAvailableProgrammers->setCurrentRow(Index);  // shows its details
    LocalDefProg = Index;
}

ProgrammerTool OptionsDialog::GetProgrammerInfo(int Index) const
{
    if (Index <= 0)
        return {};
    if (Index >= lbAvailableProgrammers->count()) {
        ProgrammerTool end;
        end.DisplayName = QStringLiteral("EOF");
        return end;
    }
    return IDESettings->AvailableProgrammers().GetProgrammerInfo(Index - 1);
}

void OptionsDialog::edProgChange()
{
    // A pre-configured tool's details are shown, not edited.
    btnUpdateProg->setEnabled(edProgName->isEnabled() && !edProgName->text().isEmpty() &&
                              !programFile(edProgFile->text()).isEmpty());
}

void OptionsDialog::LoadIconFromFile(const QString &Path)
{
    const QString file = programFile(Path);
    if (!file.isEmpty())
        imgIcon->setPixmap(QFileIconProvider().icon(QFileInfo(file)).pixmap(32, 32));
    else
        imgIcon->clear();
}

QString OptionsDialog::LocateProgrammerFile(const QString &Preset)
{
    QString start = programmersFolder();
    const QString name = WinPaths::extractFileName(WinPaths::toNative(Preset));
    if (!name.isEmpty())
        start = WinPaths::includeTrailingDelimiter(start) + name;
    return Prompter::instance().openFileName(LocateCaption, start, ExecutableFilter);
}

void OptionsDialog::AddProgrammer(const ProgrammerTool &Entry)
{
    IDESettings->AvailableProgrammers().Add(Entry);
    lbAvailableProgrammers->addItem(Entry.DisplayName);
    emit ProgrammerNamesChanged();
    // The new entry is highlighted with its details, not chosen: the programmer the toolbar runs
    // and Apply and OK store stays the one chosen before.
    const int added = lbAvailableProgrammers->count() - 1;
    {
        const QSignalBlocker quiet(lbAvailableProgrammers);
        lbAvailableProgrammers->setCurrentRow(added);
    }
    AddCustom = false;
    UpdateProgEditboxes(added);
}

void OptionsDialog::btnAddPreconfigClick()
{
    const QListWidgetItem *section = lbProgrammers->currentItem();
    if (!section)
        return;
    ProgrammerTool entry = PreconfiguredProgrammer(IDESettings->ProgrammersList(), section->text());
    // An installed tool is added at once; otherwise the user finds it first.
    if (programFile(entry.FileName).isEmpty()) {
        entry.FileName = LocateProgrammerFile(entry.FileName);
        if (entry.FileName.isEmpty()) {
            BringToFront();
            return;
        }
    }
    AddProgrammer(entry);
    lbProgrammers->setCurrentRow(-1);
    BringToFront();
}

void OptionsDialog::btnRemoveProgrammerClick()
{
    const int index = lbAvailableProgrammers->currentRow();
    if (index < 1)
        return;
    // The entry was highlighted to be removed, not chosen: the programmer chosen stays the one
    // the main window's selector runs, or none when that is the one removed. Nothing else is
    // chosen in its place, whether the dialog then ends with OK, Apply or Cancel.
    const int chosen = ProgrammerIndexAfterRemoval(
        SelectedProgrammer ? SelectedProgrammer() : IDESettings->Preferences().DefaultProgrammer, index);
    IDESettings->RemoveProgrammer(index - 1);
    {
        const QSignalBlocker quiet(lbAvailableProgrammers);
        delete lbAvailableProgrammers->takeItem(index);
        lbAvailableProgrammers->setCurrentRow(chosen);
    }
    lbAvailableProgrammersClick();  // its details, and it is the one Apply and OK commit
    AppPrefs.DefaultProgrammer = chosen;
    emit ProgrammerRemoved(index);
}

void OptionsDialog::btnNewProgClick()
{
    btnUpdateProg->setEnabled(false);
    btnBrowse->setEnabled(true);
    for (QLineEdit *edit : {edProgName, edProgFile, edProgParams}) {
        edit->clear();
        edit->setEnabled(true);
    }
    imgIcon->clear();
    edProgName->setStyleSheet(QStringLiteral("background-color: #FFFBF0;"));  // cream
    edProgName->setFocus();
    AddCustom = true;
}

void OptionsDialog::btnBrowseClick()
{
    const QString current = programFile(edProgFile->text());
    QString start;
    if (!current.isEmpty()) {
        LoadIconFromFile(current);
        start = current;
    } else {
        start = programmersFolder();
        const QString name = WinPaths::extractFileName(WinPaths::toNative(edProgFile->text()));
        if (!name.isEmpty())
            start = WinPaths::includeTrailingDelimiter(start) + name;
    }
    const QString picked = Prompter::instance().openFileName(LocateCaption, start, ExecutableFilter);
    if (!picked.isEmpty()) {
        LoadIconFromFile(picked);
        edProgFile->setText(picked);
        if (edProgName->text().isEmpty())
            edProgName->setText(picked);
        edProgParams->clear();
    }
    BringToFront();
}

void OptionsDialog::btnUpdateProgClick()
{
    ProgrammerTool entry;
    entry.DisplayName = edProgName->text();
    entry.FileName = edProgFile->text();
    entry.ParamString = edProgParams->text();
    entry.CanEdit = true;
    const int index = lbAvailableProgrammers->currentRow();
    // With "<none>" or nothing selected there is no entry to replace: the fields make a new one.
    if (AddCustom || index < 1) {
        AddProgrammer(entry);
    } else {
        // Only the selected entry is written, and never a pre-configured one.
        if (!IDESettings->AvailableProgrammers().GetProgrammerInfo(index - 1).CanEdit)
            return;
        IDESettings->AvailableProgrammers().setprogrammerinfo(index - 1, entry);
        if (lbAvailableProgrammers->item(index)->text() != entry.DisplayName) {
            lbAvailableProgrammers->item(index)->setText(entry.DisplayName);
            emit ProgrammerNamesChanged();
        }
    }
    AddCustom = false;
    btnUpdateProg->setEnabled(false);
}

void OptionsDialog::BringToFront()
{
    raise();
    activateWindow();
}

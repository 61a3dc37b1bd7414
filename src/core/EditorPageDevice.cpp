// The editor page's device side: the device's registers and bits, the words the page feeds the
// shared styler, the change timer that re-reads the device declaration after a pause in typing,
// and the four views of a page whose device has a description file.
#include "EditorPage.h"

#include "AdvMemo.h"
#include "ApplicationForms.h"
#include "CodeAnalyser.h"
#include "CompilerInstallation.h"
#include "EditorPageServices.h"
#include "FuseConfig.h"
#include "HexFileViewerMAIN.h"
#include "MemoLineEdits.h"
#include "StringUtils.h"
#include "TextFile.h"

#include <QFileInfo>
#include <QMenu>
#include <QTabBar>
#include <QTimer>

namespace {

TEditorPageServices &Services() { return TEditorPageServices::instance(); }

enum TEditorView { evSource, evFuses, evAssembler, evHexFile };

// The first six items of the pop-up menu, which only the source view offers.
constexpr int kSourcePopupItems = 6;

}  // namespace

// ---- Registers and bits --------------------------------------------------------------------------

int TfmEditor::LoadPPIFile(const QString &Device)
{
    return Services().LoadPPIFile(Device, fSFRs, fSFRBitNames, fSFRToBitNames);
}

const QStringList &TfmEditor::GetBitNamesForSFR(const QString &SFR)
{
    fSFRToBitNames = DeviceRegisters::BitNamesFor(fSFRBitNames, SFR);
    return fSFRToBitNames;
}

int TfmEditor::GetPageIncludeCount() const
{
    return fromDelimitedText(GetItems(AdvMemo->Lines(), caIncludes)).size();
}

QString TfmEditor::GetPageIncludeByIndex(int Index) const
{
    return fromDelimitedText(GetItems(AdvMemo->Lines(), caIncludes)).value(Index);
}

// ---- Keyword feed --------------------------------------------------------------------------------

void TfmEditor::UpdateKeywordList() { UpdateKeywordList(ScanItems(AdvMemo->Lines(), KeywordFeedCategories)); }

void TfmEditor::UpdateKeywordList(const TItemLists &Items)
{
    fKeywordFeed = MakeKeywordFeed(Items, fPageInfo.Device, fPageInfo.DeviceCore, fSFRs, fSFRBitNames);
    fPageInfo.Osc = fKeywordFeed.Osc;
    Services().UpdateKeywordList(*this);
}

// ---- Device detection ----------------------------------------------------------------------------

QString TfmEditor::FindDevice(const QString &TextDevice)
{
    if (!TextDevice.isEmpty())
        return TextDevice;
    TEditorPageServices &services = Services();
    const QString fromIncludes = fIncludeDevices.Device(
        fPageInfo.Filename, [&services](const QString &source) { return services.GetIncludeFiles(source); },
        [&services](const QStringList &lines) { return services.GetDeviceItems(lines); });
    if (!fromIncludes.isEmpty())
        return fromIncludes;
    if (services.ProjectOpen() && services.InProject(fPageInfo.Filename))
        return services.ProjectDevice();
    return {};
}

void TfmEditor::AdvMemoChange()
{
    // Later changes within the second do not postpone it.
    if (!Timer1->isActive())
        Timer1->start();
}

void TfmEditor::Timer1Timer()
{
    Timer1->stop();
    TEditorPageServices &services = Services();
    // One pass over the text for the device and the feed.
    const TItemLists items = ScanItems(AdvMemo->Lines(), PageScanCategories);
    // A project's page keeps the device the project gave it.
    if (!(services.ProjectOpen() && services.InProject(fPageInfo.Filename))) {
        // The last declaration counts, as when the compiler reads the text.
        const QString declared = items[caDevice].value(items[caDevice].size() - 1);
        // Without a declaration the includes and the project are asked, as on load: a device
        // that came from an include file must not vanish at the first keystroke.
        const QString device = FindDevice(declared);
        if (device != fPageInfo.Device) {
            const int core = LoadPPIFile(device);
            if (core > 0) {
                fPageInfo.Device = device.toUpper();
                fPageInfo.DeviceCore = core;
            } else {
                fPageInfo.Device.clear();
                ClearDevice();
            }
            DoDeviceChangedEvent(fPageInfo.Device);
        }
    }
    UpdateKeywordList(items);
    DoTextChangedEvent();
}

void TfmEditor::AdvMemoOleDropText()
{
    UpdateKeywordList();
    DoTextChangedEvent();
}

void TfmEditor::DoDeviceChangedEvent(const QString &DeviceName)
{
    ShowViewTabs();
    emit OnDeviceChange(DeviceName);
}

void TfmEditor::DoTextChangedEvent() { emit OnEditTextChange(); }

void TfmEditor::ShowViewTabs()
{
    const bool shown = fPageInfo.DeviceCore != 0;
    // Without the tabs there is no way back to the source: go there first.
    if (!shown)
        tsEditorTabs->setCurrentIndex(evSource);
    tsEditorTabs->setVisible(shown);
}

// ---- Refresh and views ---------------------------------------------------------------------------

tfmHexFileViewer *TfmEditor::HexViewer() { return qobject_cast<tfmHexFileViewer *>(fmHexFileViewer.data()); }

void TfmEditor::Refresh()
{
    UpdateKeywordList();
    if (fmFuseConfig)
        fmFuseConfig->ChangeDevice(fPageInfo.Device);
    if (tfmHexFileViewer *viewer = HexViewer(); viewer && QFileInfo(fPageInfo.Filename).isFile()) {
        viewer->ActPageInfo = {fPageInfo.Filename, fPageInfo.DeviceCore};
        viewer->LoadHexFile();
    }
}

void TfmEditor::tsEditorTabsChange(int NewIndex)
{
    tfmHexFileViewer *viewer = HexViewer();
    // The view being left keeps its place for the next visit, on this page or another.
    if (fViewIndex == evAssembler)
        ScrollPosAsm = AdvMemo1->firstVisibleLine();
    if (fViewIndex == evHexFile && viewer) {
        ScrollPosHexCode = viewer->CodeTopLine();
        ScrollPosHexData = viewer->DataTopLine();
    }
    fViewIndex = NewIndex;

    AdvMemo->setVisible(NewIndex == evSource);
    pnlFuseConfigHldr->setVisible(NewIndex == evFuses);
    AdvMemo1->setVisible(NewIndex == evAssembler);
    pnlHexFileViewer->setVisible(NewIndex == evHexFile);

    switch (NewIndex) {
    case evSource:
        fSearchTarget = AdvMemo;
        SetupContextPopup(true);
        break;
    case evFuses:
        if (fmFuseConfig) {
            fmFuseConfig->ChangeDevice(fPageInfo.Device);
            fmFuseConfig->GetCurrentConfigs();
        }
        break;
    case evAssembler: {
        // The compiler's listing, read again each time: a compile may have replaced it.
        const QString listing = CompilerInstallation::resultFile(fPageInfo.Filename, QStringLiteral(".asm"));
        if (!QFileInfo(listing).isFile())
            break;
        const TextLoadResult text = TextFile::load(listing);
        if (!text.ok)
            break;
        SetupContextPopup(false);
        AdvMemo1->LoadLines(text.lines, 8);
        AdvMemo1->setFirstVisibleLine(ScrollPosAsm);
        fSearchTarget = AdvMemo1;
        break;
    }
    case evHexFile:
        if (viewer) {
            viewer->ActPageInfo = {fPageInfo.Filename, fPageInfo.DeviceCore};
            viewer->UpdateHexFile();
            viewer->SetCodeTopLine(ScrollPosHexCode);
            viewer->SetDataTopLine(ScrollPosHexData);
            fSearchTarget = viewer->CodePane();
        }
        SetupContextPopup(false);
        break;
    default:
        break;
    }
    emit OnViewChange(NewIndex);
}

// ---- What the fuse configurator writes into ------------------------------------------------------

QStringList TfmEditor::PageLines() const { return AdvMemo->Lines(); }

int TfmEditor::CursorLine() const { return AdvMemo->ActiveLine(); }

QString TfmEditor::DeviceDeclaredBy(const QString &line) const
{
    QString device;
    GetItems(line, caDevice, device);
    return device;
}

void TfmEditor::InsertLines(int after, const QStringList &lines) { MemoLineEdits::InsertLines(*AdvMemo, after, lines); }

void TfmEditor::ReplaceLines(int first, int count, const QStringList &lines)
{
    MemoLineEdits::ReplaceLines(*AdvMemo, first, count, lines);
}

void TfmEditor::MarkUnsaved()
{
    // A page never saved stays so: its first save must still ask for a name.
    if (fSavedState != ssNewUnsaved)
        fSavedState = ssUnsaved;
    AdvMemo->SetModified(true);
}

void TfmEditor::ShowSourceView() { tsEditorTabs->setCurrentIndex(evSource); }

void TfmEditor::ShowPage() { Services().ShowPage(*this); }

IFusePageTarget *TfmEditor::AddBasicPage(const QString &name) { return Services().AddBasicPage(name); }

// ---- Pop-up menu ---------------------------------------------------------------------------------

void TfmEditor::CreatePopupItems()
{
    MemoPopUpExt->addSeparator();
    MemoPopUpExt->addAction(QStringLiteral("Toggle Bookmark"))->setObjectName(QStringLiteral("ToggleBookmark1"));
    MemoPopUpExt->addAction(QStringLiteral("Last Bookmark"))->setObjectName(QStringLiteral("LastBookmark1"));
    MemoPopUpExt->addAction(QStringLiteral("Next Bookmark"))->setObjectName(QStringLiteral("NextBookmark1"));
    MemoPopUpExt->addSeparator();
    MemoPopUpExt->addAction(QStringLiteral("Toggle Line Comment"))->setObjectName(QStringLiteral("ToggleLineComment1"));
    MemoPopUpExt->addSeparator();
    MemoPopUpExt->addAction(QStringLiteral("Find           Ctrl + F"))->setObjectName(QStringLiteral("Find1"));
    MemoPopUpExt->addAction(QStringLiteral("Replace      Ctrl + R"))->setObjectName(QStringLiteral("Replace1"));
}

void TfmEditor::SetupContextPopup(bool Visible)
{
    const QList<QAction *> items = MemoPopUpExt->actions();
    for (int i = 0; i < items.size() && i < kSourcePopupItems; ++i)
        items[i]->setVisible(Visible);
}

void TfmEditor::ShowMemoPopup(TAdvMemo *Memo, const QPoint &Pos)
{
    QMenu *menu = Memo->createStandardContextMenu();
    if (!menu)
        return;
    menu->addActions(MemoPopUpExt->actions());
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(Memo->mapToGlobal(Pos));
}

// The editor page's device side: the device's registers and bits, the words the page feeds the
// shared styler, the change timer that re-reads the device declaration after a pause in typing,
// and the four views of a page whose device has a description file.
#include "editor/EditorPage.h"

#include "CodeEditor.h"
#include "mainwindow/ApplicationForms.h"
#include "language/CodeAnalyser.h"
#include "language/CompilerInstallation.h"
#include "editor/EditorPageServices.h"
#include "fuses/FuseConfigurator.h"
#include "hex/HexFileViewer.h"
#include "EditorLineEdits.h"
#include "StringUtils.h"
#include "TextFile.h"

#include <QFileInfo>
#include <QMenu>
#include <QTabBar>
#include <QTimer>

namespace {

EditorPageServices &Services() { return EditorPageServices::instance(); }

enum TEditorView { evSource, evFuses, evAssembler, evHexFile };

// The first six items of the pop-up menu, which only the source view offers.
constexpr int kSourcePopupItems = 6;

}  // namespace

// ---- Registers and bits --------------------------------------------------------------------------

int EditorPage::LoadPPIFile(const QString &Device)
{
    return Services().LoadPPIFile(Device, fSFRs, fSFRBitNames, fSFRToBitNames);
}

const QStringList &EditorPage::GetBitNamesForSFR(const QString &SFR)
{
    fSFRToBitNames = DeviceRegisters::BitNamesFor(fSFRBitNames, SFR);
    return fSFRToBitNames;
}

int EditorPage::GetPageIncludeCount() const
{
    return fromDelimitedText(GetItems(AdvMemo->Lines(), caIncludes)).size();
}

QString EditorPage::GetPageIncludeByIndex(int Index) const
{
    return fromDelimitedText(GetItems(AdvMemo->Lines(), caIncludes)).value(Index);
}

// ---- Keyword feed --------------------------------------------------------------------------------

void EditorPage::UpdateKeywordList() { UpdateKeywordList(SourceItems().Items(KeywordFeedCategories)); }

void EditorPage::UpdateKeywordList(const TItemLists &Items)
{
    fKeywordFeed = MakeKeywordFeed(Items, fPageInfo.Device, fPageInfo.DeviceCore, fSFRs, fSFRBitNames);
    fPageInfo.Osc = fKeywordFeed.Osc;
    Services().UpdateKeywordList(*this);
}

// ---- Device detection ----------------------------------------------------------------------------

QString EditorPage::FindDevice(const QString &TextDevice, const QStringList &IncludeNames)
{
    if (!TextDevice.isEmpty())
        return TextDevice;
    EditorPageServices &services = Services();
    const QString fromIncludes = fIncludeDevices.Device(
        fPageInfo.Filename, IncludeNames,
        [&] { return services.GetIncludeFilesOfText(IncludeNames, fPageInfo.Filename); },
        [&services](const QStringList &lines) { return services.GetDeviceItems(lines); });
    if (!fromIncludes.isEmpty())
        return fromIncludes;
    if (services.ProjectOpen() && services.InProject(fPageInfo.Filename))
        return services.ProjectDevice();
    return {};
}

void EditorPage::AdvMemoChange()
{
    // Later changes within the second do not postpone it.
    if (!Timer1->isActive())
        Timer1->start();
}

void EditorPage::Timer1Timer()
{
    Timer1->stop();
    EditorPageServices &services = Services();
    // Only the lines edited since the last event are matched again.
    const TItemLists items = SourceItems().Items(PageScanCategories);
    // A project's page keeps the device the project gave it.
    if (!(services.ProjectOpen() && services.InProject(fPageInfo.Filename))) {
        // The last declaration counts, as when the compiler reads the text.
        const QString declared = items[caDevice].value(items[caDevice].size() - 1);
        // Without a declaration the includes the text names now and the project are asked, as
        // on load: a device that came from an include file must not vanish at the first keystroke.
        const QString device = FindDevice(declared, items[caIncludes]);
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

void EditorPage::AdvMemoOleDropText()
{
    UpdateKeywordList();
    DoTextChangedEvent();
}

void EditorPage::DoDeviceChangedEvent(const QString &DeviceName)
{
    ShowViewTabs();
    emit OnDeviceChange(DeviceName);
}

void EditorPage::DoTextChangedEvent() { emit OnEditTextChange(); }

void EditorPage::ShowViewTabs()
{
    const bool shown = fPageInfo.DeviceCore != 0;
    // Without the tabs there is no way back to the source: go there first.
    if (!shown)
        tsEditorTabs->setCurrentIndex(evSource);
    tsEditorTabs->setVisible(shown);
}

// ---- Refresh and views ---------------------------------------------------------------------------

HexFileViewer *EditorPage::HexViewer() { return qobject_cast<HexFileViewer *>(fmHexFileViewer.data()); }

HexViewerPage EditorPage::HexViewInfo() const
{
    return {fPageInfo.Filename, fPageInfo.DeviceCore, fPageInfo.Device};
}

void EditorPage::Refresh()
{
    UpdateKeywordList();
    if (fmFuseConfig)
        fmFuseConfig->ChangeDevice(fPageInfo.Device);
    // The page switch that refreshes the page reloads the viewer once it is done.
    if (HexFileViewer *viewer = HexViewer())
        viewer->ActPageInfo = HexViewInfo();
}

void EditorPage::tsEditorTabsChange(int NewIndex)
{
    HexFileViewer *viewer = HexViewer();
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
        // The device of the text as it stands, also when it was retyped a moment ago.
        if (fmFuseConfig) {
            fmFuseConfig->ChangeDevice(CurrentDevice());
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
            viewer->ActPageInfo = HexViewInfo();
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

QStringList EditorPage::PageLines() const { return AdvMemo->Lines(); }

int EditorPage::CursorLine() const { return AdvMemo->ActiveLine(); }

bool EditorPage::ReadOnly() const { return AdvMemo->isReadOnly(); }

QString EditorPage::CurrentDevice()
{
    if (Timer1->isActive())
        Timer1Timer();
    return fPageInfo.Device;
}

QString EditorPage::DeviceDeclaredBy(const QString &line) const
{
    QString device;
    GetItems(line, caDevice, device);
    return device;
}

void EditorPage::InsertLines(int after, const QStringList &lines) { EditorLineEdits::InsertLines(*AdvMemo, after, lines); }

void EditorPage::ReplaceLines(int first, int count, const QStringList &lines)
{
    EditorLineEdits::ReplaceLines(*AdvMemo, first, count, lines);
}

void EditorPage::MarkUnsaved()
{
    // An edit marks the page by itself, and Undo back to the save point unmarks it again: only a
    // call that changed nothing needs a mark kept outside the text.
    if (AdvMemo->Modified())
        return;
    // A page never saved stays so: its first save must still ask for a name.
    if (fSavedState != ssNewUnsaved)
        fSavedState = ssUnsaved;
    AdvMemo->SetModified(true);
}

void EditorPage::ShowSourceView() { tsEditorTabs->setCurrentIndex(evSource); }

void EditorPage::ShowPage() { Services().ShowPage(*this); }

IFusePageTarget *EditorPage::AddBasicPage(const QString &name) { return Services().AddBasicPage(name); }

// ---- Pop-up menu ---------------------------------------------------------------------------------

// Each item's access key is free also beside the control's own items, which the menu shows above.
void EditorPage::CreatePopupItems()
{
    MemoPopUpExt->addSeparator();
    MemoPopUpExt->addAction(QStringLiteral("Toggle &Bookmark"))->setObjectName(QStringLiteral("ToggleBookmark1"));
    MemoPopUpExt->addAction(QStringLiteral("&Last Bookmark"))->setObjectName(QStringLiteral("LastBookmark1"));
    MemoPopUpExt->addAction(QStringLiteral("&Next Bookmark"))->setObjectName(QStringLiteral("NextBookmark1"));
    MemoPopUpExt->addSeparator();
    MemoPopUpExt->addAction(QStringLiteral("Toggle Line C&omment"))->setObjectName(QStringLiteral("ToggleLineComment1"));
    MemoPopUpExt->addSeparator();
    MemoPopUpExt->addAction(QStringLiteral("&Find           Ctrl + F"))->setObjectName(QStringLiteral("Find1"));
    MemoPopUpExt->addAction(QStringLiteral("R&eplace      Ctrl + R"))->setObjectName(QStringLiteral("Replace1"));
}

void EditorPage::SetupContextPopup(bool Visible)
{
    const QList<QAction *> items = MemoPopUpExt->actions();
    for (int i = 0; i < items.size() && i < kSourcePopupItems; ++i)
        items[i]->setVisible(Visible);
}

void EditorPage::ShowMemoPopup(CodeEditor *Memo, const QPoint &Pos)
{
    QMenu *menu = Memo->StandardContextMenu();
    if (!menu)
        return;
    menu->addActions(MemoPopUpExt->actions());
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(Memo->mapToGlobal(Pos));
}

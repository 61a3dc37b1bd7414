// The device tools' link to the main window: the active page they write into, the settings
// they read when they start, and the menu items that open them.
#include "QMXIDEMain.h"

#include "AdvMemo.h"
#include "ApplicationForms.h"
#include "AsciiTable.h"
#include "ColorRef.h"
#include "DlgBitNames.h"
#include "FuseConfig.h"
#include "IDEPageServices.h"
#include "IntWiz.h"
#include "MainToolPages.h"
#include "QMXIDEOptions.h"
#include "QMXIDEReg.h"
#include "fmPPSWizardMain.h"

#include <QAction>

namespace {
TPPSHighlight ppsHighlight(const tFontDetail &detail)
{
    TPPSHighlight h;
    h.Color = quint32(detail.Color);
    h.Bold = detail.Style.testFlag(fsBold);
    h.Italic = detail.Style.testFlag(fsItalic);
    h.Underline = detail.Style.testFlag(fsUnderline);
    h.StrikeOut = detail.Style.testFlag(fsStrikeOut);
    return h;
}
}  // namespace

void TfmIDEMain::ConnectDeviceTools()
{
    if (ToolPages)
        return;
    ToolPages = std::make_unique<TMainToolPages>(this);
    const QString compilerFolder = IDESettings->Preferences().CompilerPath;

    TPPSWizardPrefs pps;
    pps.CompilerFolder = compilerFolder;
    pps.FontName = IDESettings->Highlights().FontName;
    pps.FontSize = IDESettings->MemoPrefs().FontSize;
    pps.PageColour = quint32(IDESettings->MemoPrefs().PageColour);
    pps.KeywordMacro = ppsHighlight(IDESettings->Highlights().KeywordMacro);
    pps.Comment = ppsHighlight(IDESettings->Highlights().Comment);
    fmQMXPPSMain->Setup(pps, ToolPages.get());
    connect(PeripheralPinSelect1, &QAction::triggered, fmQMXPPSMain, &TfmQMXPPSMain::ExecuteForActivePage);

    if (fmFuseConfig) {
        // Without a compiler folder the user has already been told the compiler is missing.
        if (!compilerFolder.isEmpty())
            fmFuseConfig->SetCompilerPath(compilerFolder);
        auto look = [] {
            const tMemoPrefs &memo = IDESettings->MemoPrefs();
            TFuseConfigLook look;
            look.FontName = memo.FontName;
            look.FontSize = memo.FontSize;
            look.PageColour = colorFromRef(memo.PageColour);
            look.ShowRightMargin = memo.ShowRightMargin;
            look.RightMarginPos = memo.RightMarginPos;
            return look;
        };
        fmFuseConfig->SetEditorLook(look());
        // The code preview is coloured by the shared styler, as the editor pages are.
        PageServices->AttachStyler(*fmFuseConfig->advmPreview, true);
        fmFuseConfig->SetPreviewStyler(fmFuseConfig->advmPreview->lexer());
        fmFuseConfig->SetSources([this] { return fmOptions->FuseConfigOptions(); }, look);
    }
    if (fmInterruptWizard) {
        fmInterruptWizard->Setup(compilerFolder, ToolPages.get());
        connect(P24InterruptWizard1, &QAction::triggered, fmInterruptWizard.data(),
                &TfmInterruptWizard::ExecuteForActivePage);
    }
    if (fmBitNames)
        fmBitNames->SetPageSource(ToolPages.get());
    if (fmAsciiTable) {
        fmAsciiTable->SetPageSource(ToolPages.get());
        connect(ASCITable1, &QAction::triggered, fmAsciiTable.data(), [] {
            fmAsciiTable->show();
            fmAsciiTable->raise();
            fmAsciiTable->activateWindow();
        });
    }
}

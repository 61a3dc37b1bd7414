// The device tools' link to the main window: the active page they write into, the settings
// they read when they start, and the menu items that open them.
#include "mainwindow/MainWindow.h"

#include "CodeEditor.h"
#include "mainwindow/ApplicationForms.h"
#include "lists/AsciiTable.h"
#include "ColorRef.h"
#include "language/BasicLexer.h"
#include "lists/BitNamesDialog.h"
#include "fuses/FuseConfigurator.h"
#include "mainwindow/IDEPageServices.h"
#include "wizards/InterruptWizard.h"
#include "mainwindow/MainToolPages.h"
#include "options/OptionsDialog.h"
#include "settings/Settings.h"
#include "wizards/PinSelectWizard.h"

#include <QAction>

namespace {
// Builds the pin select wizard's highlight record from a font detail. The colour goes across as
// its raw 32-bit value, and each of the four style flags is tested on its own. For example, a
// style holding bold and italic gives Bold and Italic true and Underline and StrikeOut false.
PPSHighlight ppsHighlight(const FontDetail &detail)
{
    PPSHighlight h;
    h.Color = quint32(detail.Color);
    h.Bold = detail.Style.testFlag(fsBold);
    h.Italic = detail.Style.testFlag(fsItalic);
    h.Underline = detail.Style.testFlag(fsUnderline);
    h.StrikeOut = detail.Style.testFlag(fsStrikeOut);
    return h;
}
}  // namespace

void MainWindow::ConnectDeviceTools()
{
    // A second call returns here because ToolPages is already set, so no tool is set up twice and
    // no menu item gets a second connection that would open its tool twice.
    if (ToolPages)
        return;
    // ToolPages must exist before the calls below, which each receive its raw pointer as their
    // page source. The window keeps ownership of it.
    ToolPages = std::make_unique<MainToolPages>(this);
    // The compiler folder is read once here and shared by the pin select wizard, the fuse
    // configurator and the interrupt wizard.
    const QString compilerFolder = IDESettings->Preferences().CompilerPath;

    // The wizard gets a copy of the font, page colour and two highlight styles as they stand now.
    PinSelectWizardPreferences pps;
    pps.CompilerFolder = compilerFolder;
    pps.FontName = IDESettings->Highlights().FontName;
    pps.FontSize = IDESettings->MemoPrefs().FontSize;
    pps.PageColour = quint32(IDESettings->MemoPrefs().PageColour);
    pps.KeywordMacro = ppsHighlight(IDESettings->Highlights().KeywordMacro);
    pps.Comment = ppsHighlight(IDESettings->Highlights().Comment);
    fmQMXPPSMain->Setup(pps, ToolPages.get());
    connect(PeripheralPinSelect1, &QAction::triggered, fmQMXPPSMain, &PinSelectWizard::ExecuteForActivePage);

    if (fmFuseConfig) {
        // Without a compiler folder the user has already been told the compiler is missing.
        if (!compilerFolder.isEmpty())
            fmFuseConfig->SetCompilerPath(compilerFolder);
        // The lambda reads the editor preferences each time it is called rather than capturing
        // them. It is applied once now and also handed to SetSources, so the configurator can
        // rebuild its look from the current settings later.
        auto look = [] {
            const EditorPreferences &memo = IDESettings->MemoPrefs();
            FuseConfigLook look;
            look.FontName = memo.FontName;
            look.FontSize = memo.FontSize;
            look.PageColour = colorFromRef(memo.PageColour);
            look.ShowRightMargin = memo.ShowRightMargin;
            look.RightMarginPos = memo.RightMarginPos;
            return look;
        };
        fmFuseConfig->SetEditorLook(look());
        // The code preview is coloured by the shared styler, as the editor pages are.
        fmFuseConfig->SetPreviewStyler(PageServices->LexerFor(*fmFuseConfig->advmPreview));
        // fmOptions is reached through the lambda only when the configurator asks, so the fuse
        // options it gets are the ones current at that moment.
        fmFuseConfig->SetSources([this] { return fmOptions->FuseConfigOptions(); }, look);
    }
    if (fmInterruptWizard) {
        fmInterruptWizard->Setup(compilerFolder, ToolPages.get());
        connect(P24InterruptWizard1, &QAction::triggered, fmInterruptWizard.data(),
                &InterruptWizard::ExecuteForActivePage);
    }
    if (fmBitNames)
        fmBitNames->SetPageSource(ToolPages.get());
    if (fmAsciiTable) {
        fmAsciiTable->SetPageSource(ToolPages.get());
        // The lambda captures nothing and reaches fmAsciiTable directly. show, raise and
        // activateWindow together bring an already open table to the front and give it focus.
        connect(ASCITable1, &QAction::triggered, fmAsciiTable.data(), [] {
            fmAsciiTable->show();
            fmAsciiTable->raise();
            fmAsciiTable->activateWindow();
        });
    }
}

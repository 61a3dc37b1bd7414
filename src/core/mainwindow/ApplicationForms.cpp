/*
 * Creates the program's forms once at start and deletes them in reverse order of creation.
 * create() is the one path that makes a form: it keeps the form in the owning list of guarded
 * pointers and, when asked, stores it in a global so other code can reach it. The HEX viewer is
 * made by hand because its constructor takes preferences built from the editor settings. The main
 * window comes first because it creates IDESettings, which the viewer's preferences read.
 */
#include "mainwindow/ApplicationForms.h"

#include "lists/AsciiTable.h"
#include "ColorRef.h"
#include "lists/BitNamesDialog.h"
#include "pages/DocumentPage.h"
#include "fuses/FuseConfigurator.h"
#include "IDEIcons.h"
#include "hex/HexFileViewer.h"
#include "wizards/InterruptWizard.h"
#include "explorers/SearchPathsDialog.h"
#include "pages/PdfPage.h"
#include "fuses/FuseTipPopup.h"
#include "settings/Settings.h"
#include "project/ProjectSetupDialog.h"
#include "pages/AboutBox.h"
#include "mainwindow/MainWindow.h"
#include "pages/WelcomePage.h"

#include <QApplication>

QPointer<WelcomePage> fmWelcome;
QPointer<BitNamesDialog> fmBitNames;
QPointer<ProjectSetupDialog> fmProjSetup;
QPointer<SearchPathsDialog> fmSearchPaths;
QPointer<FuseTipPopup> fmTipPopUp;
QPointer<InterruptWizard> fmInterruptWizard;
QPointer<AsciiTable> fmAsciiTable;
QPointer<DocumentPage> fmDocPage;
QPointer<AboutBox> fmQMXAbout;
QPointer<PdfPage> fmPDFPage;
QPointer<FuseConfigurator> fmFuseConfig;
QPointer<QWidget> fmHexFileViewer;

namespace {
// The viewer reads the editor settings it follows once, when it is made.
HexViewerPreferences hexViewerPrefs()
{
    HexViewerPreferences prefs;
    // IDESettings is created inside the MainWindow constructor, so this may only run after the
    // main window exists.
    const EditorPreferences &memo = IDESettings->MemoPrefs();
    // An empty font name or a size of zero or less keeps the viewer's own default for that field.
    if (!memo.FontName.isEmpty())
        prefs.FontName = memo.FontName;
    if (memo.FontSize > 0)
        prefs.FontSize = memo.FontSize;
    prefs.PageColour = colorFromRef(memo.PageColour);
    prefs.ActiveLine = colorFromRef(memo.ActiveLine);
    return prefs;
}
}  // namespace

// The form is made without a parent, so only the forms list deletes it. The global is optional:
// the main window passes none because fmIDEMain is a plain pointer.
template <class Form> Form *ApplicationForms::create(QPointer<Form> *global)
{
    auto *form = new Form();
    forms.emplace_back(form);
    if (global)
        *global = form;
    return form;
}

ApplicationForms::ApplicationForms()
{
    // Every window of the program carries its icon, the dialogs and tool windows as the main window.
    QApplication::setWindowIcon(ideIcon({":/icons/tavrin.svg"}));
    fmIDEMain = create<MainWindow>();
    create(&fmWelcome);
    create(&fmBitNames);
    // SetPageHost needs the main window, which the first call has already made.
    create(&fmProjSetup)->SetPageHost(fmIDEMain);
    create(&fmSearchPaths);
    create(&fmTipPopUp);
    create(&fmInterruptWizard);
    create(&fmAsciiTable);
    create(&fmDocPage);
    // fmHexFileViewer is a QPointer<QWidget>, which create() cannot fill, so the viewer is built
    // and listed by hand.
    fmHexFileViewer = new HexFileViewer(hexViewerPrefs());
    forms.emplace_back(fmHexFileViewer);
    create(&fmQMXAbout);
    create(&fmPDFPage);
    create(&fmFuseConfig);
}

ApplicationForms::~ApplicationForms()
{
    // Newest first, so the main window, made first, is deleted last. A form already destroyed with
    // its new parent reads as nullptr through its QPointer, and deleting nullptr does nothing.
    for (auto it = forms.rbegin(); it != forms.rend(); ++it)
        delete it->data();
}

MainWindow *ApplicationForms::mainWindow() const
{
    return fmIDEMain;
}

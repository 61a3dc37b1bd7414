/*
 * Creates the program's forms in a fixed order and records each one in an owning list of guarded
 * pointers; most also go into their global through create(). The destructor deletes them in
 * reverse order. A guarded pointer turns null when its form is deleted elsewhere, so only forms
 * still alive are deleted.
 */
#include "ApplicationForms.h"

#include "AsciiTable.h"
#include "ColorRef.h"
#include "DlgBitNames.h"
#include "DocPage.h"
#include "FuseConfig.h"
#include "HexFileViewerMAIN.h"
#include "IntWiz.h"
#include "LibExplrSearchPaths.h"
#include "PDFPage.h"
#include "PICTipPopUp.h"
#include "QMXIDEReg.h"
#include "ProjConfig.h"
#include "QMXAbout.h"
#include "QMXIDEMain.h"
#include "WelcomePage.h"

QPointer<TfmWelcome> fmWelcome;
QPointer<TfmBitNames> fmBitNames;
QPointer<TfmProjSetup> fmProjSetup;
QPointer<TfmSearchPaths> fmSearchPaths;
QPointer<TfmTipPopUp> fmTipPopUp;
QPointer<TfmInterruptWizard> fmInterruptWizard;
QPointer<TfmAsciiTable> fmAsciiTable;
QPointer<TfmDocPage> fmDocPage;
QPointer<TfmQMXAbout> fmQMXAbout;
QPointer<TfmPDFPage> fmPDFPage;
QPointer<TfmFuseConfig> fmFuseConfig;
QPointer<QWidget> fmHexFileViewer;

namespace {
// The viewer reads the editor settings it follows once, when it is made.
THexViewerPrefs hexViewerPrefs()
{
    THexViewerPrefs prefs;
    const tMemoPrefs &memo = IDESettings->MemoPrefs();
    // An empty font name or a size of zero or less keeps the viewer's own default; the two colours
    // are always taken, with system colour values resolved through the palette.
    if (!memo.FontName.isEmpty())
        prefs.FontName = memo.FontName;
    if (memo.FontSize > 0)
        prefs.FontSize = memo.FontSize;
    prefs.PageColour = colorFromRef(memo.PageColour);
    prefs.ActiveLine = colorFromRef(memo.ActiveLine);
    return prefs;
}
}  // namespace

template <class Form> Form *TApplicationForms::create(QPointer<Form> *global)
{
    auto *form = new Form();
    forms.emplace_back(form);
    // The main window is created without a global, and its pointer comes back through the return
    // value instead.
    if (global)
        *global = form;
    return form;
}

TApplicationForms::TApplicationForms()
{
    // Comes first because its creation loads the settings, and hexViewerPrefs reads IDESettings
    // further down.
    fmIDEMain = create<TfmIDEMain>();
    create(&fmWelcome);
    create(&fmBitNames);
    create(&fmProjSetup);
    create(&fmSearchPaths);
    create(&fmTipPopUp);
    create(&fmInterruptWizard);
    create(&fmAsciiTable);
    create(&fmDocPage);
    // The viewer is built directly because its constructor takes the preferences, which create()
    // cannot pass.
    fmHexFileViewer = new tfmHexFileViewer(hexViewerPrefs());
    forms.emplace_back(fmHexFileViewer);
    create(&fmQMXAbout);
    create(&fmPDFPage);
    create(&fmFuseConfig);
}

TApplicationForms::~TApplicationForms()
{
    // Deleting a guarded pointer that has already turned null does nothing.
    for (auto it = forms.rbegin(); it != forms.rend(); ++it)
        delete it->data();
}

TfmIDEMain *TApplicationForms::mainWindow() const
{
    return fmIDEMain;
}

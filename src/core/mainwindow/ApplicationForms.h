#pragma once
// The forms the program creates at start, in this order, each named by its global: the main
// window (whose creation loads the settings), the welcome page, the bit names list, the project
// setup dialog, the search paths dialog, the fuse configurator's tip window, the interrupt
// handler wizard, the ASCII table, the first document page, the HEX viewer, the About box, the
// first PDF page and the fuse configurator.
#include <QPointer>
#include <QWidget>

#include <vector>

class MainWindow;
class WelcomePage;
class BitNamesDialog;
class ProjectSetupDialog;
class SearchPathsDialog;
class FuseTipPopup;
class InterruptWizard;
class AsciiTable;
class DocumentPage;
class AboutBox;
class PdfPage;
class FuseConfigurator;

extern QPointer<WelcomePage> fmWelcome;
extern QPointer<BitNamesDialog> fmBitNames;
extern QPointer<ProjectSetupDialog> fmProjSetup;
extern QPointer<SearchPathsDialog> fmSearchPaths;
extern QPointer<FuseTipPopup> fmTipPopUp;
extern QPointer<InterruptWizard> fmInterruptWizard;
extern QPointer<AsciiTable> fmAsciiTable;
extern QPointer<DocumentPage> fmDocPage;    // the document page created or selected last
extern QPointer<AboutBox> fmQMXAbout;
extern QPointer<PdfPage> fmPDFPage;    // the PDF page created or selected last
extern QPointer<FuseConfigurator> fmFuseConfig;
extern QPointer<QWidget> fmHexFileViewer;

// Owns the forms for the life of the program and frees them newest first. A form the main
// window has taken in (the welcome page, a page form) may already be gone.
class ApplicationForms {
public:
    ApplicationForms();
    ~ApplicationForms();
    ApplicationForms(const ApplicationForms &) = delete;
    ApplicationForms &operator=(const ApplicationForms &) = delete;

    MainWindow *mainWindow() const;

private:
    template <class Form> Form *create(QPointer<Form> *global = nullptr);
    std::vector<QPointer<QWidget>> forms;
};

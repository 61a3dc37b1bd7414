#pragma once
// The forms the program creates at start, in this order, each named by its global: the main
// window (whose creation loads the settings), the welcome page, the bit names list, the project
// setup dialog, the search paths dialog, the fuse configurator's tip window, the interrupt
// handler wizard, the ASCII table, the first document page, the HEX viewer, the About box, the
// first PDF page and the fuse configurator.
#include <QPointer>
#include <QWidget>

#include <vector>

class TfmIDEMain;
class TfmWelcome;
class TfmBitNames;
class TfmProjSetup;
class TfmSearchPaths;
class TfmTipPopUp;
class TfmInterruptWizard;
class TfmAsciiTable;
class TfmDocPage;
class TfmQMXAbout;
class TfmPDFPage;
class TfmFuseConfig;

extern QPointer<TfmWelcome> fmWelcome;
extern QPointer<TfmBitNames> fmBitNames;
extern QPointer<TfmProjSetup> fmProjSetup;
extern QPointer<TfmSearchPaths> fmSearchPaths;
extern QPointer<TfmTipPopUp> fmTipPopUp;
extern QPointer<TfmInterruptWizard> fmInterruptWizard;
extern QPointer<TfmAsciiTable> fmAsciiTable;
extern QPointer<TfmDocPage> fmDocPage;    // the document page created or selected last
extern QPointer<TfmQMXAbout> fmQMXAbout;
extern QPointer<TfmPDFPage> fmPDFPage;    // the PDF page created or selected last
extern QPointer<TfmFuseConfig> fmFuseConfig;
extern QPointer<QWidget> fmHexFileViewer;

// Owns the forms for the life of the program and frees them newest first. A form the main
// window has taken in (the welcome page, a page form) may already be gone.
class TApplicationForms {
public:
    TApplicationForms();
    ~TApplicationForms();
    TApplicationForms(const TApplicationForms &) = delete;
    TApplicationForms &operator=(const TApplicationForms &) = delete;

    TfmIDEMain *mainWindow() const;

private:
    template <class Form> Form *create(QPointer<Form> *global = nullptr);
    std::vector<QPointer<QWidget>> forms;
};

/*
 * Hosts a PDF viewer that fills the page, and loads a file into it either by name or by a drop
 * onto the page. A load builds a fresh document and swaps it into the viewer. It then binds the
 * shared PDF explorer to the new document, and only after that unbinds and frees the old one.
 * Showing the page binds the explorer to this page's document again, and destroying the page
 * unbinds it.
 */
#include "PDFPage.h"

#include "ColorRef.h"
#include "DroppedFiles.h"
#include "PDFExplorer.h"
#include "PdfViewer.h"
#include "Prompter.h"
#include "QMXIDEReg.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QPdfDocument>
#include <QVBoxLayout>

namespace {
// Turns a load failure into the phrase shown after the file name. Both password cases give the
// same text, and any other error gives the generic one.
QString loadError(QPdfDocument::Error error)
{
    switch (error) {
    case QPdfDocument::Error::FileNotFound: return "the file was not found";
    case QPdfDocument::Error::InvalidFileFormat: return "it is not a PDF file, or it is damaged";
    case QPdfDocument::Error::IncorrectPassword:
    case QPdfDocument::Error::UnsupportedSecurityScheme: return "it is protected by a password";
    default: return "it cannot be read";
    }
}
}  // namespace

TfmPDFPage::TfmPDFPage(QWidget *parent) : QWidget(parent)
{
    setObjectName("fmPDFPage");
    gtPDFViewer1 = new TPdfViewer(this);
    gtPDFViewer1->setObjectName("gtPDFViewer1");
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(gtPDFViewer1);
    FormCreate();
}

TfmPDFPage::~TfmPDFPage()
{
    // The explorer is shared between pages, so it has to release this page's document before the
    // page and its child document are destroyed.
    if (fmPDFExplorer)
        fmPDFExplorer->Unbind(gtPDFDocument1);
}

void TfmPDFPage::FormCreate()
{
    PageType = ptPDF;
    Readonly = true;
    setAcceptDrops(true);
    if (IDESettings)
        gtPDFViewer1->SetPageColour(colorFromRef(IDESettings->MemoPrefs().PageColour));
}

bool TfmPDFPage::LoadFromFile(const QString &Name)
{
    if (fmPDFExplorer)
        fmPDFExplorer->show();
    // A missing path or a folder fails quietly with no message, unlike a file that exists but
    // cannot be loaded.
    if (!QFileInfo(Name).isFile())
        return false;
    // Loaded into a new document first, so a file that cannot be read leaves the page showing
    // (and named after) what it showed before.
    auto *document = new QPdfDocument(this);
    const QPdfDocument::Error error = document->load(Name);
    if (error != QPdfDocument::Error::None) {
        delete document;
        showError("Unable to show " + Name + ": " + loadError(error) + ".");
        return false;
    }
    QPdfDocument *previous = gtPDFDocument1;
    gtPDFDocument1 = document;
    FileName = Name;
    gtPDFViewer1->setDocument(document);
    gtPDFViewer1->setZoomFactor(1.0);
    BindExplorer();
    // The old document is deleted only after the viewer and the explorer have moved to the new
    // one, so neither is left referring to freed memory.
    if (previous) {
        if (fmPDFExplorer)
            fmPDFExplorer->Unbind(previous);
        delete previous;
    }
    // Starting from the zoom factor of 1.0 set above, two steps of 0.1 out leave the page at 0.8.
    gtPDFViewer1->ZoomOut();
    gtPDFViewer1->ZoomOut();
    return true;
}

void TfmPDFPage::BindExplorer()
{
    if (fmPDFExplorer && gtPDFDocument1)
        fmPDFExplorer->Bind(gtPDFDocument1, gtPDFViewer1);
}

void TfmPDFPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    FormShow();
}

void TfmPDFPage::FormShow()
{
    if (!fmPDFExplorer)
        return;
    fmPDFExplorer->ShowPanels();
    // The explorer follows the page the user sees, not the one that loaded a file last.
    BindExplorer();
}

void TfmPDFPage::dragEnterEvent(QDragEnterEvent *event)
{
    if (!droppedFiles(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void TfmPDFPage::dropEvent(QDropEvent *event)
{
    const QStringList files = droppedFiles(event->mimeData());
    if (files.isEmpty())
        return;
    event->acceptProposedAction();
    // Only the first dropped file is loaded; any others are ignored.
    LoadFromFile(files.first());
}

#include "pages/PdfPage.h"

#include "ColorRef.h"
#include "DroppedFiles.h"
#include "pages/PdfExplorer.h"
#include "pages/PdfViewer.h"
#include "Prompter.h"
#include "settings/Settings.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QPdfDocument>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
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

PdfPage::PdfPage(QWidget *parent) : QWidget(parent)
{
    setObjectName("fmPDFPage");
    gtPDFViewer1 = new PdfViewer;
    gtPDFViewer1->setObjectName("gtPDFViewer1");
    lblProblem = new QLabel;
    lblProblem->setObjectName("lblProblem");
    lblProblem->setAlignment(Qt::AlignCenter);
    lblProblem->setWordWrap(true);
    lblProblem->setTextFormat(Qt::PlainText);
    lblProblem->setMargin(24);
    pnlView = new QStackedWidget(this);
    pnlView->addWidget(gtPDFViewer1);
    pnlView->addWidget(lblProblem);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pnlView);
    // The page's keys go to what it shows: the document's view pages, the problem told instead
    // takes them and does nothing.
    setFocusProxy(gtPDFViewer1);
    connect(pnlView, &QStackedWidget::currentChanged, this, [this] { setFocusProxy(pnlView->currentWidget()); });
    FormCreate();
}

PdfPage::~PdfPage()
{
    if (fmPDFExplorer)
        fmPDFExplorer->Unbind(gtPDFDocument1);
}

void PdfPage::FormCreate()
{
    setAcceptDrops(true);
    if (IDESettings)
        gtPDFViewer1->SetPageColour(colorFromRef(IDESettings->MemoPrefs().PageColour));
}

bool PdfPage::LoadFromFile(const QString &Name)
{
    if (fmPDFExplorer)
        fmPDFExplorer->show();
    if (!QFileInfo(Name).isFile())
        return false;
    // Loaded into a new document first, so a file that cannot be read leaves the page showing
    // (and named after) what it showed before.
    auto *document = new QPdfDocument(this);
    const QPdfDocument::Error error = document->load(Name);
    if (error != QPdfDocument::Error::None) {
        delete document;
        const QString problem = "Unable to show " + Name + ": " + loadError(error) + ".";
        if (gtPDFDocument1) {
            showError(problem);
        } else {
            // An empty page becomes the page of this file, so opening it again finds this page.
            FileName = Name;
            lblProblem->setText(problem);
            pnlView->setCurrentWidget(lblProblem);
        }
        return false;
    }
    QPdfDocument *previous = gtPDFDocument1;
    gtPDFDocument1 = document;
    FileName = Name;
    gtPDFViewer1->setDocument(document);
    gtPDFViewer1->setZoomFactor(1.0);
    pnlView->setCurrentWidget(gtPDFViewer1);
    BindExplorer();
    if (previous) {
        if (fmPDFExplorer)
            fmPDFExplorer->Unbind(previous);
        delete previous;
    }
    gtPDFViewer1->ZoomOut();
    gtPDFViewer1->ZoomOut();
    return true;
}

QString PdfPage::Problem() const
{
    return pnlView->currentWidget() == lblProblem ? lblProblem->text() : QString();
}

void PdfPage::BindExplorer()
{
    if (fmPDFExplorer && gtPDFDocument1)
        fmPDFExplorer->Bind(gtPDFDocument1, gtPDFViewer1);
}

void PdfPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    FormShow();
}

void PdfPage::FormShow()
{
    if (!fmPDFExplorer)
        return;
    fmPDFExplorer->ShowPanels();
    // The explorer follows the page the user sees, not the one that loaded a file last.
    BindExplorer();
}

void PdfPage::dragEnterEvent(QDragEnterEvent *event) { takeFilesAsCopy(event); }

void PdfPage::dropEvent(QDropEvent *event)
{
    const QString file = takeDroppedFile(event);
    if (!file.isEmpty())
        LoadFromFile(file);
}

/*
 * Shows one file on a page: pictures through QImageReader in a scroll area, Word documents and
 * metafiles as PDF in a PdfViewer, and anything else as a message. A stacked widget holds four
 * views: picture, PDF, problem text and a converting panel. ShowView switches between them and
 * passes keyboard focus along. LoadFromFile picks the kind with DocumentKind. For converted kinds,
 * ShowConverted uses the cache or starts a DocumentConversion, whose Done switches to the PDF or
 * to the problem. The page owns at most one conversion: loading another file deletes the one still
 * running.
 */
#include "pages/DocumentPage.h"

#include "ColorRef.h"
#include "pages/DocumentConverter.h"
#include "DroppedFiles.h"
#include "pages/PdfViewer.h"
#include "settings/Settings.h"
#include "WinPaths.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QMimeDatabase>
#include <QPdfDocument>
#include <QPixmap>
#include <QProgressBar>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
const QStringList PictureExtensions = {".bmp", ".jpeg", ".jpe", ".jpg", ".png", ".tif", ".tiff"};
}  // namespace

bool DocumentPage::DocSupported(const QString &Extension)
{
    if (Extension.isEmpty())
        return false;
    // A bare "docx" becomes ".docx" before the substring test.
    const QString ext = Extension.startsWith('.') ? Extension : "." + Extension;
    // A match anywhere in the list is the rule, so ".tif" and ".jpe" count too.
    return QStringLiteral(".DOCX.DOC.BMP.JPEG.PNG.WMF.EMF.TIFF").contains(ext, Qt::CaseInsensitive);
}

TDocumentKind DocumentPage::DocumentKind(const QString &FileName)
{
    const QString ext = WinPaths::extractFileExt(FileName).toLower();
    // Picture extensions are checked before any filter lookup, so a ".png" never reaches content
    // sniffing.
    if (PictureExtensions.contains(ext))
        return TDocumentKind::Picture;
    // By the extension, else, for fragments the extension rule lets through (".do", ".p"), by content.
    if (!DocumentConverter::inputFilter(FileName).isEmpty())
        return TDocumentKind::Converted;
    // Reached when neither the extension nor the document content matched. Any image MIME type
    // found by content counts as a picture, so a PNG saved as ".dat" still shows.
    const QMimeType mime = QMimeDatabase().mimeTypeForFile(FileName, QMimeDatabase::MatchContent);
    if (mime.name().startsWith("image/"))
        return TDocumentKind::Picture;
    return TDocumentKind::Unknown;
}

DocumentPage::DocumentPage(QWidget *parent) : QWidget(parent)
{
    setObjectName("fmDocPage");
    gtDocumentViewer1 = new QStackedWidget(this);
    gtDocumentViewer1->setObjectName("gtDocumentViewer1");

    Picture = new QLabel;
    Picture->setObjectName("Picture");
    Picture->setAlignment(Qt::AlignCenter);
    PictureArea = new QScrollArea;
    PictureArea->setObjectName("PictureArea");
    PictureArea->setAlignment(Qt::AlignCenter);
    PictureArea->setWidget(Picture);
    PictureArea->setWidgetResizable(true);
    DocumentView = new PdfViewer;
    DocumentView->setObjectName("DocumentView");
    lblProblem = new QLabel;
    lblProblem->setObjectName("lblProblem");
    lblProblem->setAlignment(Qt::AlignCenter);
    lblProblem->setWordWrap(true);
    lblProblem->setTextFormat(Qt::PlainText);
    lblProblem->setMargin(24);
    pnlConverting = new QWidget;
    pnlConverting->setObjectName("pnlConverting");
    lblConverting = new QLabel;
    lblConverting->setObjectName("lblConverting");
    lblConverting->setAlignment(Qt::AlignCenter);
    lblConverting->setWordWrap(true);
    lblConverting->setTextFormat(Qt::PlainText);
    auto *busy = new QProgressBar;
    busy->setRange(0, 0);  // no measure of how far LibreOffice is: it just moves
    busy->setTextVisible(false);
    busy->setFixedWidth(200);
    auto *converting = new QVBoxLayout(pnlConverting);
    converting->addStretch();
    converting->addWidget(lblConverting);
    converting->addWidget(busy, 0, Qt::AlignHCenter);
    converting->addStretch();
    for (QWidget *w : {static_cast<QWidget *>(PictureArea), static_cast<QWidget *>(DocumentView),
                       static_cast<QWidget *>(lblProblem), pnlConverting})
        gtDocumentViewer1->addWidget(w);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(gtDocumentViewer1);
    FormCreate();
}

void DocumentPage::FormCreate()
{
    setAcceptDrops(true);
    // Without settings, the views keep their default page colour.
    if (IDESettings) {
        const QColor page = colorFromRef(IDESettings->MemoPrefs().PageColour);
        DocumentView->SetPageColour(page);
        // The picture background takes the same colour as the PDF pages.
        QPalette p = PictureArea->palette();
        p.setColor(QPalette::Window, page);
        PictureArea->setPalette(p);
    }
}

bool DocumentPage::LoadFromFile(const QString &Name)
{
    // A missing path or a folder returns false before FileName changes, so the page keeps showing
    // what it showed.
    if (!QFileInfo(Name).isFile())
        return false;
    FileName = Name;
    delete fConversion;  // a conversion still running for the file shown before ends
    fConversion = nullptr;
    switch (DocumentKind(Name)) {
    case TDocumentKind::Picture: ShowPicture(Name); break;
    case TDocumentKind::Converted: ShowConverted(Name); break;
    case TDocumentKind::Unknown:
        ShowProblem(QFileInfo(Name).fileName() + " is neither a picture nor a document that can be shown here.");
        break;
    }
    return true;
}

QString DocumentPage::Problem() const
{
    // The text counts only while the problem view is current. A text left in the label from an
    // earlier file is not returned.
    return gtDocumentViewer1->currentWidget() == lblProblem ? lblProblem->text() : QString();
}

void DocumentPage::ShowPicture(const QString &Name)
{
    QImageReader reader(Name);
    // Applies the image's orientation tag, so a camera photo stored sideways shows upright.
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    if (image.isNull()) {
        // An empty format means no reader recognised the data. With a name starting ".ti", as in
        // .tif and .tiff, that points to the missing TIFF reader rather than a damaged file.
        const bool tiff = reader.format().isEmpty() && WinPaths::extractFileExt(Name).toLower().startsWith(".ti");
        if (reader.error() == QImageReader::UnsupportedFormatError && tiff)
            ShowProblem("TIFF pictures need Qt's TIFF image reader, which is not installed "
                        "(Debian package \"qt6-image-formats-plugins\").");
        else
            ShowProblem("The picture " + QFileInfo(Name).fileName() + " cannot be read: " + reader.errorString());
        return;
    }
    Picture->setPixmap(QPixmap::fromImage(image));
    ShowView(PictureArea);
}

void DocumentPage::ShowConverted(const QString &Name)
{
    // Pruning runs before the lookup, so an entry unused for UnusedDays is removed and the file is
    // converted afresh.
    DocumentConverter::pruneCache();
    const QString cached = DocumentConverter::cachedPdf(Name);
    if (!cached.isEmpty())
        return ShowPdf(cached);
    lblConverting->setText("Converting " + QFileInfo(Name).fileName() + " to PDF with LibreOffice...");
    ShowView(pnlConverting);
    // Parented to the page, so it goes with the page; LoadFromFile deletes it sooner when another
    // file is shown.
    fConversion = new DocumentConversion(this);
    connect(fConversion, &DocumentConversion::Done, this, [this](const QString &pdf, const QString &error) {
        // deleteLater, because the conversion is still emitting Done. fConversion is cleared at
        // once so LoadFromFile does not delete it a second time.
        fConversion->deleteLater();
        fConversion = nullptr;
        if (pdf.isEmpty())
            ShowProblem(error);
        else
            ShowPdf(pdf);
    });
    fConversion->Start(Name);
}

void DocumentPage::ShowPdf(const QString &Pdf)
{
    auto *document = new QPdfDocument(this);
    // On a load failure, the view and fDocument keep the previous document.
    if (document->load(Pdf) != QPdfDocument::Error::None) {
        delete document;
        return ShowProblem("The converted document " + Pdf + " cannot be read.");
    }
    // The view takes the new document before the old one is deleted, so it never refers to a
    // deleted one.
    DocumentView->setDocument(document);
    delete fDocument;
    fDocument = document;
    ShowView(DocumentView);
}

void DocumentPage::ShowProblem(const QString &Text)
{
    lblProblem->setText(Text);
    ShowView(lblProblem);
}

void DocumentPage::ShowView(QWidget *View)
{
    // The page's keys go to what it shows: a document that has just been converted takes them
    // from the waiting panel.
    const QWidget *focus = QApplication::focusWidget();
    // Focus moves only if it was inside the page, so a conversion ending does not take the keys
    // from another widget the user has moved to.
    const bool hadKeys = focus && (focus == this || isAncestorOf(focus));
    gtDocumentViewer1->setCurrentWidget(View);
    setFocusProxy(View);
    if (hadKeys)
        View->setFocus();
}

void DocumentPage::dragEnterEvent(QDragEnterEvent *event) { takeFilesAsCopy(event); }

void DocumentPage::dropEvent(QDropEvent *event)
{
    // Only the first local file of a drop is shown.
    const QString file = takeDroppedFile(event);
    if (!file.isEmpty())
        LoadFromFile(file);
}

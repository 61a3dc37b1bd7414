/*
 * A side panel for the PDF shown on a page: a bookmark outline and a text search, split vertically
 * under a fixed header. Bind attaches it to a document and its view. The outline model and the
 * PdfTextSearch follow the document, and the view, when it is a PdfViewer, shades the search hits.
 * Activating an outline entry or a result jumps the bound view there, and the two arrow buttons
 * step through the results, wrapping at either end. fmPDFExplorer points at the latest explorer
 * created, and QPointer clears it when that explorer is destroyed.
 */
#include "pages/PdfExplorer.h"

#include "pages/PdfTextSearch.h"
#include "pages/PdfViewer.h"

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPdfBookmarkModel>
#include <QPdfDocument>
#include <QPdfPageNavigator>
#include <QPdfView>
#include <QProgressBar>
#include <QSplitter>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

QPointer<PdfExplorer> fmPDFExplorer;

namespace {

QToolButton *toolButton(QWidget *parent, const QString &name, const QString &icon, const QString &tip)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(name);
    b->setIcon(QIcon::fromTheme(icon));
    b->setToolTip(tip);
    b->setAutoRaise(true);
    return b;
}

}  // namespace

PdfExplorer::PdfExplorer(QWidget *parent) : QWidget(parent)
{
    setObjectName("fmPDFExplorer");
    fmPDFExplorer = this;

    pnlHeader = new QLabel("PDF Explorer", this);
    pnlHeader->setObjectName("pnlHeader");
    pnlHeader->setContentsMargins(6, 4, 6, 4);
    pnlHeader->setStyleSheet("font-weight: bold;");
    // Fixed at the label's natural height, so FormResize can subtract it before the layout has
    // run.
    pnlHeader->setFixedHeight(pnlHeader->sizeHint().height());

    Splitter1 = new QSplitter(Qt::Vertical, this);
    Splitter1->setObjectName("Splitter1");
    // Dragging the handle cannot collapse either pane.
    Splitter1->setChildrenCollapsible(false);

    Bookmarks = new QPdfBookmarkModel(this);
    gtPDFOutlineViewer1 = new QTreeView(Splitter1);
    gtPDFOutlineViewer1->setObjectName("gtPDFOutlineViewer1");
    gtPDFOutlineViewer1->setIndentation(19);
    gtPDFOutlineViewer1->setFrameShape(QFrame::NoFrame);
    gtPDFOutlineViewer1->setHeaderHidden(true);
    gtPDFOutlineViewer1->setModel(Bookmarks);
    gtPDFOutlineViewer1->setMinimumHeight(0);

    gtPDFSearchPanel1 = new QWidget(Splitter1);
    gtPDFSearchPanel1->setObjectName("gtPDFSearchPanel1");
    gtPDFSearchPanel1->setAutoFillBackground(true);
    QPalette white = gtPDFSearchPanel1->palette();
    white.setColor(QPalette::Window, Qt::white);
    gtPDFSearchPanel1->setPalette(white);
    gtPDFSearchPanel1->setMinimumHeight(0);

    edSearch = new QLineEdit(gtPDFSearchPanel1);
    edSearch->setObjectName("edSearch");
    edSearch->setPlaceholderText("Search");
    edSearch->setClearButtonEnabled(true);
    auto *previous = toolButton(gtPDFSearchPanel1, "btnPrevious", "go-up", "Previous result");
    auto *next = toolButton(gtPDFSearchPanel1, "btnNext", "go-down", "Next result");
    SearchResults = new PdfTextSearch(this);
    lvSearchResults = new QListView(gtPDFSearchPanel1);
    lvSearchResults->setObjectName("lvSearchResults");
    lvSearchResults->setFrameShape(QFrame::NoFrame);
    lvSearchResults->setModel(SearchResults);
    lvSearchResults->setUniformItemSizes(true);
    pbSearch = new QProgressBar(gtPDFSearchPanel1);
    pbSearch->setObjectName("pbSearch");
    // QProgressBar fills %v and %m with the value and maximum, e.g. "Searching page 3 of 10".
    pbSearch->setFormat("Searching page %v of %m");
    pbSearch->setMaximumHeight(pbSearch->fontMetrics().height() + 4);
    pbSearch->hide();
    // The outline's share of the height decides; the results list may shrink to nothing.
    lvSearchResults->setMinimumHeight(1);

    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(edSearch, 1);
    row->addWidget(previous);
    row->addWidget(next);
    auto *searchLayout = new QVBoxLayout(gtPDFSearchPanel1);
    searchLayout->setContentsMargins(4, 4, 4, 4);
    searchLayout->addLayout(row);
    searchLayout->addWidget(pbSearch);
    searchLayout->addWidget(lvSearchResults, 1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(pnlHeader);
    layout->addWidget(Splitter1, 1);

    // Both activated and clicked lead to the same jump, so a single click is enough.
    connect(gtPDFOutlineViewer1, &QTreeView::activated, this, &PdfExplorer::OutlineActivated);
    connect(gtPDFOutlineViewer1, &QTreeView::clicked, this, &PdfExplorer::OutlineActivated);
    connect(lvSearchResults, &QListView::activated, this, &PdfExplorer::ResultActivated);
    connect(lvSearchResults, &QListView::clicked, this, &PdfExplorer::ResultActivated);
    // Searches only on Return, not on each keystroke.
    connect(edSearch, &QLineEdit::returnPressed, this, [this] { Search(edSearch->text()); });
    // The bar appears with the first progress report and hides on Finished.
    connect(SearchResults, &PdfTextSearch::Progress, this, [this](int searched, int pages) {
        pbSearch->setRange(0, pages);
        pbSearch->setValue(searched);
        pbSearch->show();
    });
    connect(SearchResults, &PdfTextSearch::Finished, pbSearch, &QProgressBar::hide);
    connect(previous, &QToolButton::clicked, this, [this] { StepResult(-1); });
    connect(next, &QToolButton::clicked, this, [this] { StepResult(1); });
    FormCreate();
}

void PdfExplorer::FormCreate()
{
    gtPDFSearchPanel1->setEnabled(true);
    gtPDFOutlineViewer1->setEnabled(true);
}

void PdfExplorer::ShowPanels()
{
    gtPDFSearchPanel1->setVisible(true);
    gtPDFOutlineViewer1->setVisible(true);
}

void PdfExplorer::Bind(QPdfDocument *document, QPdfView *viewer)
{
    // Rebinding the same document to another view only moves the hit shading. The outline and the
    // search are rebuilt only for a new document.
    const bool changed = document != fDocument;
    fDocument = document;
    // The hits are shaded in the view of the page searched, and no longer in one left behind.
    if (auto *previous = qobject_cast<PdfViewer *>(fViewer.data()); previous && previous != viewer)
        previous->SetSearchResults(nullptr);
    fViewer = viewer;
    if (auto *view = qobject_cast<PdfViewer *>(viewer))
        view->SetSearchResults(SearchResults);
    if (!changed)
        return;
    Bookmarks->setDocument(document);
    gtPDFOutlineViewer1->expandToDepth(0);
    SearchResults->SetDocument(document);
    // The current search text is searched again in the new document, so the results follow the
    // switch.
    Search(edSearch->text());
}

void PdfExplorer::Unbind(QPdfDocument *document)
{
    // Only the bound document unbinds, so closing a page whose document is not bound leaves the
    // explorer as it is.
    if (document && document == fDocument)
        Bind(nullptr, nullptr);
}

void PdfExplorer::Search(const QString &Text)
{
    // The text is set only when it differs, so a search started from the edit's own Return leaves
    // the edit and its cursor alone.
    if (edSearch->text() != Text)
        edSearch->setText(Text);
    SearchResults->Search(Text);
}

void PdfExplorer::OutlineActivated(const QModelIndex &index)
{
    if (!fViewer || !index.isValid())
        return;
    const int page = index.data(int(QPdfBookmarkModel::Role::Page)).toInt();
    const QPointF location = index.data(int(QPdfBookmarkModel::Role::Location)).toPointF();
    fViewer->pageNavigator()->jump(page, location, fViewer->zoomFactor());
}

void PdfExplorer::ResultActivated(const QModelIndex &index)
{
    if (!fViewer || !index.isValid())
        return;
    // The page and the hit's area come from the result model's own roles.
    const int page = index.data(PdfTextSearch::PageRole).toInt();
    const QRectF area = index.data(PdfTextSearch::AreaRole).toRectF();
    fViewer->pageNavigator()->jump(page, area.topLeft(), fViewer->zoomFactor());
    // The view goes to the top of the page only: the hit may stand far below.
    if (auto *view = qobject_cast<PdfViewer *>(fViewer.data()))
        view->ShowArea(page, area);
}

void PdfExplorer::StepResult(int delta)
{
    const int count = lvSearchResults->model()->rowCount();
    if (count == 0)
        return;
    // With no current row, the start is one step before the target, so either button lands on row
    // 0: delta 1 gives -1+1 = 0, and delta -1 gives 1-1 = 0.
    const int current = lvSearchResults->currentIndex().isValid() ? lvSearchResults->currentIndex().row() : -delta;
    // The double modulo keeps negative sums in range: with 5 rows, row 0 and delta -1 give (-1 % 5
    // + 5) % 5 = 4, the last row; row 4 and delta 1 give 0.
    const QModelIndex target = lvSearchResults->model()->index(((current + delta) % count + count) % count, 0);
    lvSearchResults->setCurrentIndex(target);
    ResultActivated(target);
}

void PdfExplorer::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    FormResize();
}

void PdfExplorer::FormResize()
{
    // The splitter is not laid out yet while the explorer resizes: its height is what the
    // fixed header leaves.
    const int outline = OutlineHeight(height());
    const int splitterHeight = height() - pnlHeader->height();
    // The handle's width comes out of the height too. A total too small for both panes gives the
    // results 0 rather than a negative size.
    Splitter1->setSizes({outline, std::max(0, splitterHeight - outline - Splitter1->handleWidth())});
}

/*
 * Shows a PDF as a column of pages at a custom zoom. The view adds hand dragging, Ctrl+wheel zoom
 * steps, Home/End jumps and grey shading of search hits. For the shading, paintEvent lets QPdfView
 * paint, then HighlightRects rebuilds the page layout with PageGeometries. It takes the hit
 * rectangles in points of each visible page from PdfTextSearch and maps them to pixels with
 * AreaOnPage. ShowArea uses the same mapping to centre a hit. SetSearchResults links model changes
 * to repaints.
 */
#include "pages/PdfViewer.h"

#include "pages/PdfTextSearch.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPdfDocument>
#include <QScreen>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

PdfViewer::PdfViewer(QWidget *parent) : QPdfView(parent)
{
    setPageMode(PageMode::MultiPage);
    // Custom mode makes the zoom factor the only thing that sets the page size, which is what
    // ZoomIn, ZoomOut and PageGeometries rely on.
    setZoomMode(ZoomMode::Custom);
    setZoomFactor(1.0);
    viewport()->setCursor(Qt::OpenHandCursor);
}

void PdfViewer::SetPageColour(const QColor &colour)
{
    // The view paints around the pages with the palette's dark colour.
    QPalette p = palette();
    p.setColor(QPalette::Dark, colour);
    p.setColor(QPalette::Window, colour);
    setPalette(p);
}

void PdfViewer::ZoomIn()
{
    setZoomFactor(zoomFactor() + ZoomStep);
}

void PdfViewer::ZoomOut()
{
    // The floor stops repeated steps from going below 0.1: from 0.15 one step gives 0.1, not 0.05.
    setZoomFactor(std::max(SmallestZoom, zoomFactor() - ZoomStep));
}

void PdfViewer::SetSearchResults(PdfTextSearch *results)
{
    // Setting the same search again would otherwise connect the repaints twice.
    if (searchResults == results)
        return;
    // This removes every connection from the old search to this view, including the repaint
    // lambdas whose context is this.
    if (searchResults)
        disconnect(searchResults, nullptr, this, nullptr);
    searchResults = results;
    if (results) {
        // A new search clears the shading and new hits appear as their rows arrive.
        auto repaint = [this] { viewport()->update(); };
        connect(results, &PdfTextSearch::modelReset, this, repaint);
        connect(results, &PdfTextSearch::rowsInserted, this, repaint);
    }
    viewport()->update();
}

QRect PdfViewer::PageGeometry(int page) const
{
    // A page out of range gives an empty rectangle, which AreaOnPage turns into an empty area.
    return PageGeometries().value(page);
}

QList<QRect> PdfViewer::PageGeometries() const
{
    // The view's own layout for all pages in a column at a chosen zoom: each page its size in
    // points at the screen's resolution, centred across the wider of the document and the
    // viewport, the pages apart by the page spacing, the document margins around them.
    QPdfDocument *pdf = document();
    if (!pdf)
        return {};
    const QScreen *screen = QGuiApplication::primaryScreen();
    // Points are 1/72 inch. At 96 dpi the factor is 1.333, so an A4 page 595 pt wide at zoom 1 is
    // 793 px wide.
    const qreal resolution = (screen ? screen->logicalDotsPerInch() : 72.0) / 72.0;
    QList<QSize> sizes;
    int widest = 0;
    for (int p = 0; p < pdf->pageCount(); ++p) {
        sizes << (pdf->pagePointSize(p) * resolution * zoomFactor()).toSize();
        widest = std::max(widest, sizes.last().width());
    }
    const QMargins margins = documentMargins();
    // With a 1000 px viewport, no margins and a 793 px page, the page's left edge is (1000 − 793)
    // / 2 = 103.
    const int width = std::max(widest + margins.left() + margins.right(), viewport()->width());
    QList<QRect> pages;
    int top = margins.top();
    for (const QSize &size : sizes) {
        pages << QRect(QPoint((width - size.width()) / 2, top), size);
        top += size.height() + pageSpacing();
    }
    return pages;
}

QRectF PdfViewer::AreaOnPage(int page, const QRect &pageGeometry, const QRectF &area) const
{
    const QSizeF points = document() ? document()->pagePointSize(page) : QSizeF();
    if (points.isEmpty())
        return {};
    // Each axis is scaled on its own, because toSize rounding can make the two scales differ a
    // little.
    const qreal sx = pageGeometry.width() / points.width();
    const qreal sy = pageGeometry.height() / points.height();
    return QRectF(pageGeometry.left() + area.left() * sx, pageGeometry.top() + area.top() * sy, area.width() * sx,
                  area.height() * sy);
}

QList<QRectF> PdfViewer::HighlightRects() const
{
    QList<QRectF> rects;
    if (!searchResults || !document())
        return rects;
    // The page rectangles are in document coordinates. The visible rectangle is shifted by the
    // scroll values, and each result is shifted back into the viewport.
    const QPoint scrolled(horizontalScrollBar()->value(), verticalScrollBar()->value());
    const QRect visible = viewport()->rect().translated(scrolled);
    const QList<QRect> pages = PageGeometries();
    for (int page = 0; page < pages.size(); ++page) {
        // Pages out of sight are skipped, so HitRects only fills its cache for pages that are
        // drawn.
        if (!pages[page].intersects(visible))
            continue;
        for (const QRectF &r : searchResults->HitRects(page))
            if (const QRectF shown = AreaOnPage(page, pages[page], r); !shown.isEmpty())
                rects << shown.translated(-scrolled);
    }
    return rects;
}

void PdfViewer::ShowArea(int page, const QRectF &area)
{
    const QRectF shown = AreaOnPage(page, PageGeometry(page), area);
    if (shown.isEmpty())
        return;
    // With a hit centred at y 2400 in a 600 px viewport, the vertical value becomes 2100; the
    // scroll bar clamps it to its range.
    horizontalScrollBar()->setValue(qRound(shown.center().x() - viewport()->width() / 2.0));
    verticalScrollBar()->setValue(qRound(shown.center().y() - viewport()->height() / 2.0));
}

void PdfViewer::paintEvent(QPaintEvent *event)
{
    // The base paints first so the shading lands on top of the page.
    QPdfView::paintEvent(event);
    const QList<QRectF> rects = HighlightRects();
    if (rects.isEmpty())
        return;
    QPainter painter(viewport());
    // Multiplying by grey 0xC0 darkens both the paper and the text by about a quarter, so the text
    // under a hit stays readable.
    painter.setCompositionMode(QPainter::CompositionMode_Multiply);
    for (const QRectF &r : rects)
        painter.fillRect(r, QColor(0xC0, 0xC0, 0xC0));
}

void PdfViewer::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QPdfView::mousePressEvent(event);
    dragging = true;
    // Each move scrolls by the opposite of the pointer's step, so the page follows the hand.
    lastPos = event->position().toPoint();
    viewport()->setCursor(Qt::ClosedHandCursor);
}

void PdfViewer::mouseMoveEvent(QMouseEvent *event)
{
    if (!dragging)
        return QPdfView::mouseMoveEvent(event);
    const QPoint pos = event->position().toPoint();
    const QPoint delta = pos - lastPos;
    lastPos = pos;
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() - delta.x());
    verticalScrollBar()->setValue(verticalScrollBar()->value() - delta.y());
}

void PdfViewer::mouseReleaseEvent(QMouseEvent *event)
{
    if (!dragging || event->button() != Qt::LeftButton)
        return QPdfView::mouseReleaseEvent(event);
    dragging = false;
    viewport()->setCursor(Qt::OpenHandCursor);
}

void PdfViewer::wheelEvent(QWheelEvent *event)
{
    // Without Ctrl, or with a horizontal-only wheel, the base scrolls as usual.
    if (!(event->modifiers() & Qt::ControlModifier) || event->angleDelta().y() == 0)
        return QPdfView::wheelEvent(event);
    if (event->angleDelta().y() > 0)
        ZoomIn();
    else
        ZoomOut();
    // Accepting the event keeps a zoom step from also reaching the parent.
    event->accept();
}

void PdfViewer::keyPressEvent(QKeyEvent *event)
{
    // The scroll area moves by lines and pages only; a reader also jumps to either end.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    // The keypad flag is masked off so keypad Home and End count too. Ctrl+Home acts like Home,
    // while Shift falls to the base.
    const bool plain = modifiers == Qt::NoModifier || modifiers == Qt::ControlModifier;
    if (plain && event->key() == Qt::Key_Home)
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMinimum);
    else if (plain && event->key() == Qt::Key_End)
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
    else
        QPdfView::keyPressEvent(event);
}

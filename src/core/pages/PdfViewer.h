#pragma once
// The PDF view of PDF pages and converted documents: all pages one below the other, read-only,
// in hand mode (dragging moves the pages), zoomed in fixed steps, with the hits of a search
// shaded grey where they stand on the pages.
#include <QPdfView>
#include <QPoint>
#include <QPointer>
#include <QRect>

class PdfTextSearch;

class PdfViewer : public QPdfView {
    Q_OBJECT
public:
    static constexpr qreal ZoomStep = 0.1;   // one step, as a share of the page's own size
    static constexpr qreal SmallestZoom = 0.1;

    explicit PdfViewer(QWidget *parent = nullptr);

    void SetPageColour(const QColor &colour);
    void ZoomIn();
    void ZoomOut();
    // The search whose hits the view shades; none shades nothing.
    void SetSearchResults(PdfTextSearch *results);
    // Where a page stands in the scrolled document, in pixels (as the view lays its pages out).
    QRect PageGeometry(int page) const;
    QList<QRect> PageGeometries() const;  // of every page, in one pass
    // The shaded rectangles in viewport coordinates, of the pages the viewport shows.
    QList<QRectF> HighlightRects() const;
    // Scrolls the area of the page (in points) to the middle of the view, as far as it goes.
    void ShowArea(int page, const QRectF &area);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;  // with Ctrl: zooms a step
    void keyPressEvent(QKeyEvent *event) override;  // Home and End: the first and the last page

private:
    // An area of a page, in points, where it stands in the scrolled document, in pixels.
    QRectF AreaOnPage(int page, const QRect &pageGeometry, const QRectF &area) const;

    QPointer<PdfTextSearch> searchResults;
    bool dragging = false;
    QPoint lastPos;
};

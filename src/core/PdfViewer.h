#pragma once
// The PDF view of PDF pages and converted documents: all pages one below the other, read-only,
// in hand mode (dragging moves the pages), zoomed in fixed steps.
#include <QPdfView>
#include <QPoint>

class TPdfViewer : public QPdfView {
    Q_OBJECT
public:
    static constexpr qreal ZoomStep = 0.1;   // one step, as a share of the page's own size
    static constexpr qreal SmallestZoom = 0.1;

    explicit TPdfViewer(QWidget *parent = nullptr);

    void SetPageColour(const QColor &colour);
    void ZoomIn();
    void ZoomOut();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;  // with Ctrl: zooms a step

private:
    bool dragging = false;
    QPoint lastPos;
};

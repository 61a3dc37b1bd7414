/*
 * Turns the Qt PDF view into a hand-mode viewer. A left-button drag scrolls the pages by the mouse
 * movement, and Ctrl with the wheel zooms in fixed steps. Every other button and wheel event goes
 * to the base view.
 */
#include "PdfViewer.h"

#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

TPdfViewer::TPdfViewer(QWidget *parent) : QPdfView(parent)
{
    setPageMode(PageMode::MultiPage);
    setZoomMode(ZoomMode::Custom);
    setZoomFactor(1.0);
    viewport()->setCursor(Qt::OpenHandCursor);
}

void TPdfViewer::SetPageColour(const QColor &colour)
{
    // The view paints around the pages with the palette's dark colour.
    QPalette p = palette();
    p.setColor(QPalette::Dark, colour);
    p.setColor(QPalette::Window, colour);
    setPalette(p);
}

void TPdfViewer::ZoomIn()
{
    setZoomFactor(zoomFactor() + ZoomStep);
}

void TPdfViewer::ZoomOut()
{
    // Zooming out stops at SmallestZoom: from 0.15, one step gives 0.1 rather than 0.05. Zooming
    // in has no upper bound.
    setZoomFactor(std::max(SmallestZoom, zoomFactor() - ZoomStep));
}

void TPdfViewer::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QPdfView::mousePressEvent(event);
    dragging = true;
    lastPos = event->position().toPoint();
    viewport()->setCursor(Qt::ClosedHandCursor);
}

void TPdfViewer::mouseMoveEvent(QMouseEvent *event)
{
    if (!dragging)
        return QPdfView::mouseMoveEvent(event);
    const QPoint pos = event->position().toPoint();
    const QPoint delta = pos - lastPos;
    lastPos = pos;
    // Subtracting the movement makes the pages follow the hand. Dragging 20 pixels down lowers the
    // vertical scroll value by 20, which brings content higher up into view.
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() - delta.x());
    verticalScrollBar()->setValue(verticalScrollBar()->value() - delta.y());
}

void TPdfViewer::mouseReleaseEvent(QMouseEvent *event)
{
    if (!dragging || event->button() != Qt::LeftButton)
        return QPdfView::mouseReleaseEvent(event);
    dragging = false;
    viewport()->setCursor(Qt::OpenHandCursor);
}

void TPdfViewer::wheelEvent(QWheelEvent *event)
{
    // Without Ctrl, or with only horizontal wheel movement, the event scrolls as usual.
    if (!(event->modifiers() & Qt::ControlModifier) || event->angleDelta().y() == 0)
        return QPdfView::wheelEvent(event);
    if (event->angleDelta().y() > 0)
        ZoomIn();
    else
        ZoomOut();
    event->accept();
}

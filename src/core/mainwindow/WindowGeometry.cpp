/*
 * Places the main window and sizes its panes from stored values. fitWindowRect finds the screen
 * that the framed window overlaps most, shrinks the framed rectangle to that screen and slides it
 * inside. fitPaneSizes scales each pane by the window's change in size, then caps the panes so the
 * pages keep room.
 */
#include "mainwindow/WindowGeometry.h"

#include <QtGlobal>

namespace {
constexpr int MinimumWidth = 200;
constexpr int MinimumHeight = 150;
constexpr int SmallestPane = 60;
constexpr int SmallestPages = 200;
}

QRect halfScreenRect(const QRect &screen)
{
    const int w = screen.width() / 2;
    const int h = screen.height() / 2;
    // For a 1920x1080 screen at 0,0 this gives 960x540 at 480,270.
    return QRect(screen.left() + w / 2, screen.top() + h / 2, w, h);
}

QRect fitWindowRect(const QRect &stored, const QList<QRect> &screens, const QMargins &frame)
{
    if (screens.isEmpty())
        return stored;
    const QRect outer = stored.marginsAdded(frame);
    const QRect *home = nullptr;
    int bestArea = 0;
    for (const QRect &s : screens) {
        const QRect overlap = s.intersected(outer);
        // Because the comparison is strict, the earlier screen wins a tie, and a rectangle with no
        // overlap leaves home null.
        if (overlap.width() * overlap.height() > bestArea) {
            bestArea = overlap.width() * overlap.height();
            home = &s;
        }
    }
    if (!home || stored.width() < MinimumWidth || stored.height() < MinimumHeight)
        return halfScreenRect(screens.first());
    QRect r = outer;
    r.setWidth(qMin(r.width(), home->width()));
    r.setHeight(qMin(r.height(), home->height()));
    // Keep the title bar reachable.
    r.moveLeft(qBound(home->left(), r.left(), home->right() + 1 - r.width()));
    r.moveTop(qBound(home->top(), r.top(), home->bottom() + 1 - r.height()));
    return r.marginsRemoved(frame);
}

PaneSizes fitPaneSizes(const PaneSizes &stored, const QSize &storedWindow, const QSize &window, const QSize &space)
{
    const auto share = [](int pane, int storedLength, int length) {
        // For example, a pane of 300 in a stored width of 1200 becomes 200 in a width of 800.
        return storedLength > 0 ? qRound(double(pane) * length / storedLength) : pane;
    };
    PaneSizes p;
    p.left = qMax(SmallestPane, share(stored.left, storedWindow.width(), window.width()));
    p.right = qMax(SmallestPane, share(stored.right, storedWindow.width(), window.width()));
    p.bottom = share(stored.bottom, storedWindow.height(), window.height());
    // A damaged value, or one from a window much larger than the screen, must not crowd out the pages.
    const int sideRoom = qMax(2 * SmallestPane, space.width() - SmallestPages);
    if (p.left + p.right > sideRoom) {
        p.left = qBound(SmallestPane, qRound(double(sideRoom) * p.left / (p.left + p.right)), sideRoom - SmallestPane);
        p.right = sideRoom - p.left;
    }
    // The bottom pane stays between 60 and the height less 200, but never below 60.
    p.bottom = qBound(SmallestPane, p.bottom, qMax(SmallestPane, space.height() - SmallestPages));
    return p;
}

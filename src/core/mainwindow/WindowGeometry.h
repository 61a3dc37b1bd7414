#pragma once
// Where the main window goes at start and how wide its panes are: the stored rectangle when it
// is usable, else the half-screen rule; never larger than the screen, frame included.
#include <QList>
#include <QMargins>
#include <QRect>
#include <QSize>

// Half the screen's width and height, placed a quarter in from its top left corner.
QRect halfScreenRect(const QRect &screen);

// stored: the window's stored left, top, width and height (its inside, without the frame).
// screens: the available area of every screen; the first is the primary one. frame: what the
// desktop draws around the window (nothing known before the window first shows). A rectangle
// that meets no screen, or is smaller than a usable window, gives the half-screen rule on the
// primary screen; a larger one is cut so that it fits, with its frame, on the screen it mostly
// lies on.
QRect fitWindowRect(const QRect &stored, const QList<QRect> &screens, const QMargins &frame = QMargins());

// Widths of the left and right panes and height of the bottom pane.
struct PaneSizes {
    int left = 0;
    int right = 0;
    int bottom = 0;
    bool operator==(const PaneSizes &) const = default;
};

// The panes for a window of the given size, from those stored with a window of storedWindow's
// size: each keeps its share of the window, so a window restored smaller (on a smaller screen)
// keeps its pages wide; a share that cannot be known (no stored size) keeps the stored size.
// space: what the panes share with the pages, the window less its menus, toolbars and status bar
// and the splitters' handles. Panes that do not fit it give way, the side panes in proportion,
// so that the pages always keep a usable area.
PaneSizes fitPaneSizes(const PaneSizes &stored, const QSize &storedWindow, const QSize &window, const QSize &space);

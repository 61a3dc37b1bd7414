#pragma once
// Where the main window goes at start: the stored rectangle when it is usable, else the
// half-screen rule; never larger than the screen.
#include <QList>
#include <QRect>

// Half the screen's width and height, placed a quarter in from its top left corner.
QRect halfScreenRect(const QRect &screen);

// stored: the window's stored left, top, width and height. screens: the available area of every
// screen; the first is the primary one. A rectangle that meets no screen, or is smaller than a
// usable window, gives the half-screen rule on the primary screen; a larger one is cut to the
// screen it mostly lies on.
QRect fitWindowRect(const QRect &stored, const QList<QRect> &screens);

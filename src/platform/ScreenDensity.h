#pragma once
// The screen's density as the desktop's own settings give it. Qt lays out in device-independent
// pixels: on a desktop scaled to 125 % it reports 96 logical dots per inch and a device pixel
// ratio of 1.25. The size rules are written for the screen's pixels, whose density is the
// product, 120.
#include <QtGlobal>

class QScreen;

int screenDotsPerInch(qreal logicalDotsPerInch, qreal devicePixelRatio);
// The same for a screen; 96 without one.
int screenDotsPerInch(const QScreen *screen);
qreal screenPixelRatio(const QScreen *screen);  // 1 without a screen

// A length in the screen's pixels as device-independent pixels, at least 1.
int deviceIndependentPixels(int screenPixels, qreal devicePixelRatio);

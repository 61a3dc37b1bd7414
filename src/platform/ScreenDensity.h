#pragma once
// The screen's density as the desktop's own settings give it. Qt lays out in device-independent
// pixels: on a desktop scaled to 125 % it reports 96 logical dots per inch and a device pixel
// ratio of 1.25. The size rules are written for the screen's pixels, whose density is the
// product, 120.
#include <QSize>

class QScreen;

int screenDotsPerInch(qreal logicalDotsPerInch, qreal devicePixelRatio);
// The same for a screen; 96 without one.
int screenDotsPerInch(const QScreen *screen);
qreal screenPixelRatio(const QScreen *screen);  // 1 without a screen
// The screen's size in its own pixels (1920 by 1080 where Qt lays out 1280 by 720 at 1.5).
QSize screenPixelSize(const QScreen *screen);

// A length in the screen's pixels as device-independent pixels, at least 1.
int deviceIndependentPixels(int screenPixels, qreal devicePixelRatio);

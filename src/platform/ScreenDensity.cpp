/*
 * Converts between Qt's device-independent measures and the screen's own pixels by multiplying or
 * dividing by the device pixel ratio; a null screen gives 96 dots per inch and a ratio of 1.
 */
#include "ScreenDensity.h"

#include <QScreen>

int screenDotsPerInch(qreal logicalDotsPerInch, qreal devicePixelRatio)
{
    return qRound(logicalDotsPerInch * devicePixelRatio);
}

int screenDotsPerInch(const QScreen *screen)
{
    return screen ? screenDotsPerInch(screen->logicalDotsPerInch(), screen->devicePixelRatio()) : 96;
}

qreal screenPixelRatio(const QScreen *screen)
{
    return screen ? screen->devicePixelRatio() : 1.0;
}

QSize screenPixelSize(const QScreen *screen)
{
    if (!screen)
        return {};
    const qreal ratio = screen->devicePixelRatio();
    return {qRound(screen->size().width() * ratio), qRound(screen->size().height() * ratio)};
}

int deviceIndependentPixels(int screenPixels, qreal devicePixelRatio)
{
    // Rounds first, then floors at 1: one screen pixel at ratio 2.5 rounds to 0 and is raised to
    // 1.
    return qMax(1, qRound(screenPixels / devicePixelRatio));
}

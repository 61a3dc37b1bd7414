#include "WindowPlacement.h"

#include <QMargins>
#include <QScreen>
#include <QWidget>

#include <algorithm>

QRect fittedInto(const QRect &frame, const QRect &room)
{
    QRect fitted(frame.topLeft(), frame.size().boundedTo(room.size()));
    fitted.moveLeft(std::clamp(fitted.left(), room.left(), room.left() + room.width() - fitted.width()));
    fitted.moveTop(std::clamp(fitted.top(), room.top(), room.top() + room.height() - fitted.height()));
    return fitted;
}

namespace {
QMargins frameOf(const QWidget *window)
{
    const QRect inner = window->geometry();
    const QRect outer = window->frameGeometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

// What the desktop's frame adds around the window. It is known once the window has shown; before
// its first showing, the frame of `framedLike`'s window stands in for it, as one desktop frames
// both: counted as none, the window's title bar would be pushed off the screen.
QMargins frameMargins(const QWidget *window, const QWidget *framedLike)
{
    const QMargins own = frameOf(window);
    if (!own.isNull() || !framedLike || window->windowFlags().testFlag(Qt::FramelessWindowHint))
        return own;
    return frameOf(framedLike->window());
}

// `frame` is where the window's frame should go, `margins` what the frame adds to the window.
// The window itself is placed, so the frame lands where it should also before the desktop has
// framed the window.
void placeFrame(QWidget *window, QRect frame, const QMargins &margins)
{
    if (const QScreen *screen = window->screen())
        frame = fittedInto(frame, screen->availableGeometry());
    window->setGeometry(frame.marginsRemoved(margins));
}
}  // namespace

void fitIntoAvailableScreen(QWidget *window)
{
    placeFrame(window, window->frameGeometry(), frameMargins(window, nullptr));
}

void centreOn(QWidget *window, const QWidget *widget)
{
    const QMargins margins = frameMargins(window, widget);
    QRect frame = window->geometry().marginsAdded(margins);
    if (widget)
        frame.moveCenter(widget->mapToGlobal(widget->rect().center()));
    placeFrame(window, frame, margins);
}

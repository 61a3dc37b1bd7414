#include "WindowPlacement.h"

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
// `frame` is where the window's frame should go; the frame's edges are known once it has shown.
void placeFrame(QWidget *window, QRect frame)
{
    const QSize edges = window->frameGeometry().size() - window->size();
    if (const QScreen *screen = window->screen())
        frame = fittedInto(frame, screen->availableGeometry());
    window->resize(frame.size() - edges);
    window->move(frame.topLeft());
}
}  // namespace

void fitIntoAvailableScreen(QWidget *window)
{
    placeFrame(window, window->frameGeometry());
}

void centreOn(QWidget *window, const QWidget *widget)
{
    QRect frame = window->frameGeometry();
    if (widget)
        frame.moveCenter(widget->mapToGlobal(widget->rect().center()));
    placeFrame(window, frame);
}

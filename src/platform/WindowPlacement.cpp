#include "WindowPlacement.h"

#include <QApplication>
#include <QEvent>
#include <QMainWindow>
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

// A window placed by a frame it was lent, before the desktop framed it, is placed again once its
// own frame is known and differs: centred where its frame was meant to be, and fitted into the
// screen. A lent frame can be far from the window's own: a maximised window has no border at
// its foot, a full-screen one no frame at all.
class PlaceWhenFramed : public QObject {
public:
    static void watch(QWidget *window, const QMargins &lent)
    {
        PlaceWhenFramed *placer = nullptr;
        for (QObject *child : window->children())
            if (auto *watching = dynamic_cast<PlaceWhenFramed *>(child))
                placer = watching;
        if (!placer)
            placer = new PlaceWhenFramed(window);
        placer->fLent = lent;
        placer->fCentre = window->geometry().marginsAdded(lent).center();
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *window = static_cast<QWidget *>(parent());
        if (watched != window)
            return false;
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::UpdateRequest:
        case QEvent::Paint:
        case QEvent::WindowActivate:
            break;
        case QEvent::Hide:  // a later showing is placed anew
            finish();
            return false;
        default:
            return false;
        }
        const QMargins own = frameOf(window);
        if (own.isNull())
            return false;
        // Placing the window sends events of its own: this watch is over first.
        finish();
        if (own != fLent) {
            QRect frame = window->geometry().marginsAdded(own);
            frame.moveCenter(fCentre);
            placeFrame(window, frame, own);
        }
        return false;
    }

private:
    explicit PlaceWhenFramed(QWidget *window) : QObject(window) { window->installEventFilter(this); }

    void finish()
    {
        parent()->removeEventFilter(this);
        setParent(nullptr);  // so the next placing of the window starts a watch of its own
        deleteLater();
    }

    QMargins fLent;
    QPoint fCentre;
};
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
    if (frameOf(window).isNull() && !window->windowFlags().testFlag(Qt::FramelessWindowHint))
        PlaceWhenFramed::watch(window, margins);
}

QWidget *activeOrMainWindow()
{
    if (QWidget *active = QApplication::activeWindow())
        return active;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow *>(top) && top->isVisible())
            return top;
    return nullptr;
}

#include "FocusedWheel.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace {

class WheelGate : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Wheel)
            return false;
        auto *control = static_cast<QWidget *>(watched);
        return !control->hasFocus();
    }
};

}  // namespace

namespace FocusedWheel {

void Require(QWidget *control)
{
    static auto *gate = new WheelGate(QCoreApplication::instance());
    // Qt's wheel focus would hand the control the focus, and the turn, by the wheel alone.
    control->setFocusPolicy(Qt::StrongFocus);
    control->installEventFilter(gate);
}

}  // namespace FocusedWheel

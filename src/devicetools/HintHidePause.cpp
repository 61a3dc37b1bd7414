#include "HintHidePause.h"

#include <QCoreApplication>
#include <QHelpEvent>
#include <QPointer>
#include <QToolTip>
#include <QWidget>

namespace {

int gPause = 0;

// Shows a widget's own hint with the pause; item views and others that build hints themselves
// read the pause through Get().
class HintPauseFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::ToolTip || gPause <= 0 || !watched->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        if (widget->toolTip().isEmpty())
            return false;
        QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), widget->toolTip(), widget, QRect(),
                           gPause);
        return true;
    }
};

QPointer<HintPauseFilter> gFilter;

}  // namespace

namespace HintHidePause {

void Set(int msecs)
{
    gPause = msecs > 0 ? msecs : 0;
    if (!gFilter && QCoreApplication::instance()) {
        gFilter = new HintPauseFilter(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(gFilter);
    }
}

int Get()
{
    return gPause;
}

}  // namespace HintHidePause

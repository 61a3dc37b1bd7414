#include "mainwindow/StartupSplash.h"

#include "MiniHtml.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

namespace {
constexpr int TimeOutMs = 5000;
}

StartupSplash::StartupSplash(QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName("SplashScreen");
    setAttribute(Qt::WA_DeleteOnClose);
    setStyleSheet("StartupSplash { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #1f3f6e,"
                  " stop:1 #2f5f9e); border: 1px solid #10223c; }"
                  "QLabel { color: white; }");
    auto *title = new QLabel("<span style='font-size:22pt; font-weight:600'>Tavrin Studio</span>", this);
    heading = new QLabel(this);
    body = new QLabel(this);
    body->setTextFormat(Qt::RichText);
    body->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    body->setStyleSheet("QLabel { background: rgba(255,255,255,235); color: black; padding: 6px;"
                        " border-radius: 4px; }");
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 20);
    layout->addWidget(title);
    layout->addWidget(heading);
    layout->addWidget(body, 1);
    resize(460, 280);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    QTimer::singleShot(TimeOutMs, this, &QWidget::close);
    qApp->installEventFilter(this);
}

void StartupSplash::SetVersionText(const QString &text)
{
    heading->setText(text);
}

QString StartupSplash::VersionText() const
{
    return heading->text();
}

void StartupSplash::AddLine(const QString &miniHtml)
{
    lines << miniHtml;
    QStringList rich;
    for (const QString &line : lines)
        rich << MiniHtml::toRichText(line);
    body->setText(rich.join("<br>"));
    if (isVisible())
        repaint();
}

void StartupSplash::mousePressEvent(QMouseEvent *)
{
    emit SplashScreenClick();
    close();
}

bool StartupSplash::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show && watched != this && watched->isWidgetType()) {
        const auto *w = static_cast<QWidget *>(watched);
        if (w->isWindow() && w->isModal())
            hide();
    }
    // Once the window is on the screen: the desktop keeps a window's own splash above it, and
    // without a window manager the raise puts it there.
    if (event->type() == QEvent::Expose && owner && watched == owner->windowHandle() && isVisible()) {
        windowHandle()->setTransientParent(owner->windowHandle());
        raise();
    }
    return false;
}

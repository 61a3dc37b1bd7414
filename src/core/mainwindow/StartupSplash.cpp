#include "mainwindow/StartupSplash.h"

#include "MiniHtml.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

namespace {
constexpr int TimeOutMs = 5000;
constexpr int LinesPadding = 6;
// About one frame of the screen: lines that come faster are shown together.
constexpr int ShowEveryMs = 15;
constexpr int ShowWaitMs = 500;
}

// The splash never takes the focus, not even when clicked: a window that did would leave none
// active once it closed, and keys typed meanwhile reach the page as text, missing the menus.
StartupSplash::StartupSplash(QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus)
{
    setObjectName("SplashScreen");
    setAttribute(Qt::WA_DeleteOnClose);
    setStyleSheet("StartupSplash { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #1f3f6e,"
                  " stop:1 #2f5f9e); border: 1px solid #10223c; }"
                  "QLabel { color: white; }");
    auto *title = new QLabel("<span style='font-size:22pt; font-weight:600'>Tavrin Studio</span>", this);
    heading = new QLabel(this);
    body = new QLabel(this);
    body->setObjectName("SplashLines");
    body->setTextFormat(Qt::RichText);
    body->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The lines never size the splash: a long name is cut, and only the latest lines are shown.
    body->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    body->setStyleSheet(QString("QLabel { background: rgba(255,255,255,235); color: black; padding: %1px;"
                                " border-radius: 4px; }")
                            .arg(LinesPadding));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 20);
    layout->addWidget(title);
    layout->addWidget(heading);
    layout->addWidget(body, 1);
    resize(460, 280);
    layout->activate();  // the lines' room is known before the first line comes
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    showLater.setSingleShot(true);
    connect(&showLater, &QTimer::timeout, this, &StartupSplash::ShowLatestLines);
    QTimer::singleShot(TimeOutMs, this, &QWidget::close);
    qApp->installEventFilter(this);
}

void StartupSplash::ShowOnScreen()
{
    show();
    QElapsedTimer waited;
    waited.start();
    do {
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        if (windowHandle() && windowHandle()->isExposed())
            return;
        QThread::msleep(2);
    } while (waited.elapsed() < ShowWaitMs);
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
    if (!sinceShown.isValid() || sinceShown.elapsed() >= ShowEveryMs)
        ShowLatestLines();
    else if (!showLater.isActive())
        showLater.start(int(ShowEveryMs - sinceShown.elapsed()));  // the end of a quick burst shows too
}

int StartupSplash::LinesThatFit()
{
    // Measured as the label lays out its text, margins and padding included.
    const auto heightOf = [this](const QString &text) {
        body->setText(text);
        return body->sizeHint().height();
    };
    const int one = heightOf("<b>Xy</b>");
    const int line = std::max(1, heightOf("<b>Xy</b><br><b>Xy</b>") - one);
    return std::max(1, 1 + (body->height() - one) / line);
}

void StartupSplash::ShowLatestLines()
{
    showLater.stop();
    if (fit == 0)
        fit = LinesThatFit();
    QStringList rich;
    shown.clear();
    for (qsizetype i = std::max<qsizetype>(0, lines.size() - fit); i < lines.size(); ++i) {
        rich << MiniHtml::toRichText(lines[i]);
        shown << MiniHtml::plainText(lines[i]);
    }
    body->setText(rich.join("<br>"));
    if (isVisible())
        repaint();
    sinceShown.start();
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

#pragma once
// The start-up splash: a version heading and a growing list of mini-HTML lines, of which it shows
// the latest that fit. It closes after five seconds or on a click, and steps aside for any modal
// question so it never hides one.
#include <QElapsedTimer>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>

class QLabel;

class StartupSplash : public QWidget {
    Q_OBJECT
public:
    explicit StartupSplash(QWidget *parent = nullptr);

    // Shows the splash and waits, a moment at most, until it is on the screen: the lines added
    // later are drawn while the event loop does not run, and reach the screen only once the
    // window system has shown the window.
    void ShowOnScreen();
    void SetVersionText(const QString &text);
    QString VersionText() const;
    // Adds a line, shown at once: the event loop may not run until the window shows. Lines that
    // come faster than the screen can show them are shown together, so each costs the same
    // however many came before.
    void AddLine(const QString &miniHtml);
    const QStringList &Lines() const { return lines; }
    // The lines the splash shows now: the latest that fit, as plain text.
    const QStringList &ShownLines() const { return shown; }
    // Keeps the splash in front of the window, which shows later, while the splash is shown.
    void StayAbove(QWidget *window) { owner = window; }

signals:
    void SplashScreenClick();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ShowLatestLines();
    int LinesThatFit();

    QLabel *heading;
    QLabel *body;
    QStringList lines;
    QStringList shown;
    int fit = 0;  // lines the label has room for, 0 until measured
    QElapsedTimer sinceShown;
    QTimer showLater;
    QPointer<QWidget> owner;
};

#pragma once
// The start-up splash: a version heading and a growing list of mini-HTML lines. It closes after
// five seconds or on a click, and steps aside for any modal question so it never hides one.
#include <QPointer>
#include <QStringList>
#include <QWidget>

class QLabel;

class StartupSplash : public QWidget {
    Q_OBJECT
public:
    explicit StartupSplash(QWidget *parent = nullptr);

    void SetVersionText(const QString &text);
    QString VersionText() const;
    // Adds a line and repaints at once: the event loop may not run until the window shows.
    void AddLine(const QString &miniHtml);
    const QStringList &Lines() const { return lines; }
    // Keeps the splash in front of the window, which shows later, while the splash is shown.
    void StayAbove(QWidget *window) { owner = window; }

signals:
    void SplashScreenClick();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLabel *heading;
    QLabel *body;
    QStringList lines;
    QPointer<QWidget> owner;
};

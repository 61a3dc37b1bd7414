#pragma once
// The screen as the desktop describes it to Qt, for a test program of its own: the offscreen
// platform with one screen of the given size in pixels at 96 logical dots per inch, and the font
// density of the desktop's scaling (120 for a desktop scaled to 125 %). Called before the
// application starts; the folder holds the description while the program runs.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

// False when the description cannot be written.
inline bool describeScreen(const QTemporaryDir &dir, int width, int height, int fontDotsPerInch)
{
    const QString config = dir.filePath("screen.json");
    QFile file(config);
    const QString screens = QString(R"({"screens": [{"name": "screen", "x": 0, "y": 0, "width": %1, "height": %2,)"
                                    R"( "logicalDpi": 96}]})")
                                .arg(width)
                                .arg(height);
    if (!file.open(QIODevice::WriteOnly) || file.write(screens.toUtf8()) < 0)
        return false;
    file.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toUtf8());
    qputenv("QT_FONT_DPI", QByteArray::number(fontDotsPerInch));
    return true;
}

#pragma once
// Test programs whose screen is not the offscreen platform's own: the screen is described to Qt
// as the desktop would describe it, before the application starts.
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Runs the QtTest object Tests on one screen of width by height pixels at 96 logical dots per inch;
// `prepare` runs once the application exists.
template <class Tests>
int runOnScreen(int argc, char **argv, const QString &name, int width, int height, void (*prepare)() = nullptr)
{
    QTemporaryDir dir;
    const QString config = dir.filePath("screen.json");
    QFile file(config);
    const QString screen = QStringLiteral(R"({"screens": [{"name": "%1", "x": 0, "y": 0, "width": %2, "height": %3,)"
                                          R"( "logicalDpi": 96}]})")
                               .arg(name)
                               .arg(width)
                               .arg(height);
    if (!file.open(QIODevice::WriteOnly) || file.write(screen.toUtf8()) < 0)
        return 2;
    file.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toUtf8());
    QApplication app(argc, argv);
    if (prepare)
        prepare();
    Tests tests;
    return QTest::qExec(&tests, argc, argv);
}

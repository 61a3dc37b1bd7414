/*
 * Gives each test its own throwaway home. The constructor saves HOME, XDG_CONFIG_HOME and
 * WINEPREFIX, creates home, config and wine folders inside a temporary folder, and points those
 * variables at them. The destructor puts the saved values back. The file helpers resolve relative
 * paths against that same temporary folder.
 */
#include "TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

TestEnvironment::TestEnvironment()
    : savedHome(qgetenv("HOME")), savedConfig(qgetenv("XDG_CONFIG_HOME")), savedWine(qgetenv("WINEPREFIX"))
{
    // The folders exist before the variables name them, so code that reads the variables finds
    // real folders.
    QDir().mkpath(home());
    QDir().mkpath(configHome());
    QDir().mkpath(winePrefix());
    qputenv("HOME", home().toUtf8());
    qputenv("XDG_CONFIG_HOME", configHome().toUtf8());
    qputenv("WINEPREFIX", winePrefix().toUtf8());
}

TestEnvironment::~TestEnvironment()
{
    qputenv("HOME", savedHome);
    qputenv("XDG_CONFIG_HOME", savedConfig);
    qputenv("WINEPREFIX", savedWine);
}

QString TestEnvironment::pathOf(const QString &relativePath) const
{
    // Absolute paths pass through unchanged; "a/b.txt" becomes root()/a/b.txt.
    return QDir::isAbsolutePath(relativePath) ? relativePath : root() + "/" + relativePath;
}

QString TestEnvironment::writeFile(const QString &relativePath, const QByteArray &bytes) const
{
    const QString path = pathOf(relativePath);
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    // When opening fails nothing is written, but the path is still returned.
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
    return path;
}

QByteArray TestEnvironment::readFile(const QString &path) const
{
    QFile f(path);
    // A file that cannot be opened reads as an empty array, the same as an empty file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString TestEnvironment::makeUnreadableFile(const QString &relativePath) const
{
    // Permissions stop no one who runs as root; this file refuses reading to its owner too (root
    // may open it, but reading fails).
    const QString path = pathOf(relativePath);
    QDir().mkpath(QFileInfo(path).path());
    // Linking fails, for example, when the path already exists.
    if (!QFile::link(QStringLiteral("/proc/self/clear_refs"), path))
        return {};
    QFile probe(path);
    // The comma reads everything first and then checks the error; a file that reads cleanly is no
    // use here.
    if (probe.open(QIODevice::ReadOnly) && (probe.readAll(), probe.error() == QFileDevice::NoError))
        return {};
    return path;
}

QString TestEnvironment::fixtures() { return QStringLiteral(TAVRIN_FIXTURES); }
QString TestEnvironment::fixtureCompiler() { return QStringLiteral(TAVRIN_FIXTURES) + "/compiler"; }

QString TestEnvironment::makeWinePrefix() const
{
    QDir().mkpath(winePrefix() + "/drive_c");
    QDir().mkpath(winePrefix() + "/dosdevices");
    // The relative target resolves from the dosdevices folder, so c: reaches this prefix's drive_c
    // wherever the prefix lies.
    QFile::link("../drive_c", winePrefix() + "/dosdevices/c:");
    QFile::link("/", winePrefix() + "/dosdevices/z:");
    // canonicalPath resolves symbolic links in the temporary folder's path.
    return QDir(winePrefix() + "/drive_c").canonicalPath();
}

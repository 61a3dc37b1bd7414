#include "WinPaths.h"

#include <QDir>
#include <QFileInfo>

namespace WinPaths {

namespace {
QString envOr(const char *name, const QString &fallback)
{
    const QString v = qEnvironmentVariable(name);
    return v.isEmpty() ? fallback : v;
}
}

QString winePrefix() { return envOr("WINEPREFIX", QDir::homePath() + "/.wine"); }

QString configFolder() { return envOr("XDG_CONFIG_HOME", QDir::homePath() + "/.config") + "/TavrinStudio"; }

QString userQMXFolder() { return QDir::homePath() + "/QMX/"; }

bool isWindowsPath(const QString &path)
{
    if (path.size() >= 2 && path[1] == ':' && path[0].isLetter())
        return true;
    return path.startsWith("\\\\");
}

QString toNative(const QString &path)
{
    if (path.isEmpty())
        return path;
    QString p = path;
    p.replace('\\', '/');
    if (p.size() >= 2 && p[1] == ':' && p[0].isLetter()) {
        const QString drive = winePrefix() + "/dosdevices/" + p[0].toLower() + ":";
        QString rest = p.mid(2);
        if (!rest.startsWith('/'))
            rest.prepend('/');
        const QFileInfo link(drive);
        if (link.exists()) {
            QString target = link.canonicalFilePath();
            if (target == "/")
                target.clear();
            return target + rest;
        }
        return drive + rest;
    }
    return p;
}

QString toWine(const QString &nativePath)
{
    QString p = QFileInfo(nativePath).absoluteFilePath();
    p.replace('/', '\\');
    return "Z:" + p;
}

QString resolveCaseInsensitive(const QString &path)
{
    if (path.isEmpty())
        return {};
    if (QFileInfo::exists(path))
        return path;
    const bool absolute = path.startsWith('/');
    const QStringList parts = path.split('/', Qt::SkipEmptyParts);
    QString built = absolute ? QStringLiteral("/") : QString();
    for (int i = 0; i < parts.size(); ++i) {
        const QString &part = parts[i];
        const QString join = (built.isEmpty() || built.endsWith('/')) ? built : built + "/";
        if (part == "." || part == "..") {
            built = join + part;
            continue;
        }
        if (QFileInfo::exists(join + part)) {
            built = join + part;
            continue;
        }
        const QDir dir(built.isEmpty() ? QStringLiteral(".") : built);
        const QStringList entries = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                                  QDir::Name);
        QString found;
        for (const QString &e : entries)
            if (e.compare(part, Qt::CaseInsensitive) == 0) {
                found = e;
                break;
            }
        if (found.isEmpty())
            return {};
        built = join + found;
    }
    return built;
}

QString resolveOrSame(const QString &path)
{
    const QString found = resolveCaseInsensitive(path);
    return found.isEmpty() ? path : found;
}

QString changeFileExt(const QString &path, const QString &ext)
{
    const qsizetype slash = path.lastIndexOf('/');
    const qsizetype dot = path.lastIndexOf('.');
    if (dot > slash)
        return path.left(dot) + ext;
    return path + ext;
}

QString extractFilePath(const QString &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    return slash < 0 ? QString() : path.left(slash + 1);
}

QString extractFileDir(const QString &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return {};
    return slash == 0 ? QStringLiteral("/") : path.left(slash);
}

QString extractFileName(const QString &path) { return path.mid(path.lastIndexOf('/') + 1); }

QString extractFileExt(const QString &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    const qsizetype dot = path.lastIndexOf('.');
    return dot > slash ? path.mid(dot) : QString();
}

QString includeTrailingDelimiter(const QString &path) { return path.endsWith('/') ? path : path + "/"; }

QString excludeTrailingDelimiter(const QString &path)
{
    QString p = path;
    while (p.size() > 1 && p.endsWith('/'))
        p.chop(1);
    return p;
}

QString parentFolder(const QString &path)
{
    const QString p = excludeTrailingDelimiter(path);
    const qsizetype slash = p.lastIndexOf('/');
    if (slash < 0)
        return {};
    return slash == 0 ? QStringLiteral("/") : p.left(slash);
}

QString cleanAbsolute(const QString &path)
{
    return path.isEmpty() ? path : QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

}  // namespace WinPaths

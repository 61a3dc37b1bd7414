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

namespace {

struct Drive {
    QChar letter;  // lower case
    QString folder;  // canonical, "/" for the root
};

// The drives of the Wine prefix: each "<letter>:" link in its dosdevices folder and the folder
// the link leads to, in letter order. Links that lead nowhere are left out.
QList<Drive> prefixDrives()
{
    QList<Drive> drives;
    const QDir devices(winePrefix() + "/dosdevices");
    const QStringList names = devices.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &name : names) {
        if (name.size() != 2 || name[1] != ':' || !name[0].isLetter())
            continue;
        const QString folder = QFileInfo(devices.filePath(name)).canonicalFilePath();
        if (!folder.isEmpty())
            drives.append({name[0].toLower(), folder});
    }
    return drives;
}

// The folder of one drive letter; empty without a link. Without a prefix link z: is the root,
// as Wine makes it, so the Windows form toWine gives maps back.
QString driveFolder(QChar letter)
{
    for (const Drive &drive : prefixDrives())
        if (drive.letter == letter)
            return drive.folder;
    return letter == 'z' ? QStringLiteral("/") : QString();
}

// A clean absolute path as the file system knows it, links resolved, to compare with the drive
// folders; a path that does not exist yet is resolved through its folder.
QString canonicalOf(const QString &clean)
{
    const QFileInfo info(clean);
    if (info.exists())
        return info.canonicalFilePath();
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    return folder.isEmpty() ? clean : QDir::cleanPath(folder + "/" + info.fileName());
}

// Whether `folder` is `path` or one of its parents.
bool holds(const QString &folder, const QString &path)
{
    return folder == "/" || path == folder || path.startsWith(folder + "/");
}

}  // namespace

QString toNative(const QString &path)
{
    if (path.isEmpty())
        return path;
    QString p = path;
    p.replace('\\', '/');
    if (p.size() >= 2 && p[1] == ':' && p[0].isLetter()) {
        const QChar letter = p[0].toLower();
        QString rest = p.mid(2);
        if (!rest.startsWith('/'))
            rest.prepend('/');
        const QString folder = driveFolder(letter);
        if (folder.isEmpty())
            return winePrefix() + "/dosdevices/" + letter + ":" + rest;
        return (folder == "/" ? QString() : folder) + rest;
    }
    return p;
}

QString toWine(const QString &nativePath)
{
    // The deepest drive that holds the path, as written or with its links resolved; z: as the
    // root holds every other path as written, so the name maps back to the same path.
    const QString clean = QDir::cleanPath(QFileInfo(nativePath).absoluteFilePath());
    const QList<Drive> drives = prefixDrives();
    Drive best{'z', QStringLiteral("/")};
    QString path = clean;
    for (const QString &candidate : {clean, canonicalOf(clean)}) {
        for (const Drive &drive : drives)
            if (drive.folder.size() > best.folder.size() && holds(drive.folder, candidate)) {
                best = drive;
                path = candidate;
            }
        if (best.folder != "/")
            break;
    }
    QString rest = best.folder == "/" ? path : path.mid(best.folder.size());
    if (rest.isEmpty())
        rest = QStringLiteral("/");
    rest.replace('/', '\\');
    return QString(best.letter.toUpper()) + ":" + rest;
}

QString resolveCaseInsensitive(const QString &path)
{
    if (path.isEmpty())
        return {};
    if (FileSystemSnapshot::identity(path).exists)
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
        if (FileSystemSnapshot::identity(join + part).exists) {
            built = join + part;
            continue;
        }
        const QString found = FileSystemSnapshot::nameInFolder(built, part);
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

QString existingNative(const QString &path) { return resolveOrSame(toNative(path)); }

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

bool sameFile(const QString &a, const QString &b) { return SameFileAs(a)(b); }

SameFileAs::SameFileAs(const QString &path)
    : fPath(path), fIdentity(path.isEmpty() ? FileIdentity() : FileSystemSnapshot::identity(path))
{
}

bool SameFileAs::operator()(const QString &other) const
{
    if (fPath.isEmpty() || other.isEmpty())
        return false;
    // Two files that exist are one when the system says so, whatever links lead to them; a name
    // not there yet is compared through its folder's links.
    const FileIdentity identity = FileSystemSnapshot::identity(other);
    if (fIdentity.exists || identity.exists)
        return fIdentity == identity;
    return canonicalOf(cleanAbsolute(fPath)) == canonicalOf(cleanAbsolute(other));
}

}  // namespace WinPaths

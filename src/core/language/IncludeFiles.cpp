#include "language/IncludeFiles.h"

#include "language/CodeAnalyser.h"
#include "language/CompilerInstallation.h"
#include "settings/Settings.h"
#include "StringUtils.h"
#include "TextFile.h"
#include "WinPaths.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>

namespace {

// The file a name stands for inside a folder (or as written when the folder is empty), found
// without regard to case; empty when no such file exists (folders do not count).
QString existingFile(const QString &folder, const QString &name)
{
    const QString path = folder.isEmpty() ? name : WinPaths::includeTrailingDelimiter(folder) + name;
    const QString found = WinPaths::resolveCaseInsensitive(path);
    if (found.isEmpty() || !QFileInfo(found).isFile())
        return {};
    return QFileInfo(found).absoluteFilePath();
}

bool isNameSeparator(QChar c) { return c.unicode() >= 1 && c.unicode() <= 32; }

QStringList splitAtBlanks(const QString &name)
{
    QStringList parts;
    QString part;
    for (const QChar c : name) {
        if (isNameSeparator(c)) {
            if (!part.isEmpty())
                parts << part;
            part.clear();
        } else {
            part += c;
        }
    }
    if (!part.isEmpty())
        parts << part;
    return parts;
}

// The files the include names of one text stand for, in order. A name is tried as written first;
// only when no file has that whole name is it taken as several names split at blanks.
QStringList filesNamed(const QStringList &includeNames, const IncludeSearchFolders &folders)
{
    QStringList files;
    for (const QString &captured : includeNames) {
        const QString whole = trimText(captured);
        QString path = whole;
        if (GetFullIncludeFileName(path, folders)) {
            files << path;
            continue;
        }
        const QStringList parts = splitAtBlanks(whole);
        if (parts.size() < 2)
            continue;
        for (QString part : parts)
            if (GetFullIncludeFileName(part, folders))
                files << part;
    }
    return files;
}

QString identity(const QString &path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? path : canonical;
}

// One listing: the chain of includes being followed, each file's own includes as read once, and
// where the listing stops. Files that include the same files again and again would otherwise be
// listed, and read, exponentially many times; no real program comes near the limit.
struct IncludeWalk {
    static constexpr qsizetype MaxListed = 10'000;
    const IncludeSearchFolders &folders;
    QSet<QString> chain;
    QHash<QString, QStringList> read;
    qsizetype end = 0;  // the list's size at which the listing stops
};

void GetIncs(const QString &source, const QString &sourceId, QStringList &list, IncludeWalk &walk);

// Lists each of one file's includes, then its own includes.
void followIncludes(const QStringList &includes, QStringList &list, IncludeWalk &walk)
{
    for (const QString &name : includes) {
        if (list.size() >= walk.end)
            return;
        const QString id = identity(name);
        if (walk.chain.contains(id))
            continue;
        list << name;
        walk.chain.insert(id);
        GetIncs(name, id, list, walk);
        walk.chain.remove(id);
    }
}

void GetIncs(const QString &source, const QString &sourceId, QStringList &list, IncludeWalk &walk)
{
    auto own = walk.read.constFind(sourceId);
    if (own == walk.read.constEnd())
        own = walk.read.insert(sourceId, filesNamed(ScanItems(TextFile::loadLines(source), {caIncludes})[caIncludes],
                                                    walk.folders));
    const QStringList includes = *own;  // the walk below may add to `read`
    followIncludes(includes, list, walk);
}

bool matchesMask(const QString &name, const QString &mask)
{
    // "*.*" means every file, as it always has on the compiler's home platform.
    if (mask == "*.*" || mask == "*")
        return true;
    return QDir::match(mask, name);
}

}  // namespace

IncludeSearchFolders IncludeSearchFolders::forPage(const QString &pageFileName)
{
    IncludeSearchFolders folders;
    if (QFileInfo(pageFileName).isAbsolute())
        folders.activePageFolder = QFileInfo(pageFileName).absolutePath();
    if (IDESettings) {
        folders.compilerPath = IDESettings->Preferences().CompilerPath;
        folders.userLibPath = IDESettings->Preferences().UserLibPath;
    }
    return folders;
}

QString includeNamePath(const QString &name) { return WinPaths::toNative(name); }

bool GetFullIncludeFileName(QString &FileName, const IncludeSearchFolders &folders)
{
    if (FileName.isEmpty())
        return false;
    const QString name = includeNamePath(FileName);
    QStringList candidates{QString()};
    // An absolute name stands only for itself.
    if (!QFileInfo(name).isAbsolute()) {
        if (!folders.activePageFolder.isEmpty())
            candidates << folders.activePageFolder;
        if (!folders.compilerPath.isEmpty())
            candidates << folders.compilerPath;
        if (!folders.userLibPath.isEmpty())
            candidates << folders.userLibPath;
        if (!folders.compilerPath.isEmpty())
            candidates << CompilerInstallation::libraryFolders(folders.compilerPath);
    }
    for (const QString &folder : candidates) {
        const QString found = existingFile(folder, name);
        if (!found.isEmpty()) {
            FileName = found;
            return true;
        }
    }
    return false;
}

void GetIncludeFiles(const QString &FileName, QStringList &list, const IncludeSearchFolders &folders)
{
    QString source = FileName;
    if (!GetFullIncludeFileName(source, folders))
        return;
    const QString id = identity(source);
    IncludeWalk walk{folders, {id}, {}, list.size() + IncludeWalk::MaxListed};
    GetIncs(source, id, list, walk);
}

void GetIncludeFilesOfText(const QStringList &IncludeNames, const QString &FileName, QStringList &list,
                           const IncludeSearchFolders &folders)
{
    IncludeWalk walk{folders, {}, {}, list.size() + IncludeWalk::MaxListed};
    // A page not saved yet has a bare name and no file of its own to leave out.
    if (QFileInfo(FileName).isAbsolute())
        walk.chain.insert(identity(FileName));
    followIncludes(filesNamed(IncludeNames, folders), list, walk);
}

void FindFiles(QStringList &list, const QString &folder, const QString &mask)
{
    const QString base = WinPaths::includeTrailingDelimiter(folder);
    const QDir dir(base);
    QStringList files = dir.entryList(QDir::Files | QDir::Hidden);
    sortText(files);
    for (const QString &name : files)
        if (matchesMask(name, mask))
            list << base + name;

    QStringList subfolders;
    for (const QFileInfo &entry : dir.entryInfoList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot))
        if (!entry.fileName().startsWith('.') && !entry.isSymLink())
            subfolders << entry.fileName();
    sortText(subfolders);
    for (const QString &name : subfolders)
        FindFiles(list, base + name, mask);
}

/*
 * Caches stat results and case-folded folder listings in one process-wide Snapshot shared by
 * nested FileSystemSnapshot objects. The outermost constructor gives each stretch of work a fresh
 * nonzero number, and the outermost destructor drops the caches and sets that number back to 0.
 * While no snapshot lives, identity and nameInFolder go to the file system on every call.
 */
#include "FileSystemSnapshot.h"

#include <QFile>
#include <QHash>
#include <QHashFunctions>

#include <dirent.h>
#include <sys/stat.h>

namespace {

// The names of a folder by their case-folded form.
using FolderIndex = QHash<QString, QString>;

struct Snapshot {
    // The number of live snapshots; nested ones share the outermost one's caches.
    int depth = 0;
    quint64 current = 0;
    // This only rises, so successive outermost snapshots get the numbers 1, 2, 3 and so on.
    quint64 made = 0;
    QHash<QString, FileIdentity> identities;
    // Keyed by the folder path as given, so two spellings of one folder are read separately.
    QHash<QString, FolderIndex> folders;
};

Snapshot &snapshot()
{
    static Snapshot s;
    return s;
}

// Every name in the folder ("." and ".." left out), unsorted: nothing but the names is read.
template <typename Visit>
void forEachName(const QString &folder, Visit visit)
{
    // An empty folder path means the current directory.
    DIR *dir = ::opendir(QFile::encodeName(folder.isEmpty() ? QStringLiteral(".") : folder).constData());
    if (!dir)
        return;
    while (const dirent *entry = ::readdir(dir)) {
        const QString name = QFile::decodeName(entry->d_name);
        if (name != QLatin1String(".") && name != QLatin1String(".."))
            visit(name);
    }
    ::closedir(dir);
}

// Of two names that match, the one sorted first, so the answer never depends on the listing order.
void keepFirst(QString &kept, const QString &name)
{
    if (kept.isEmpty() || name.compare(kept) < 0)
        kept = name;
}

FolderIndex readFolder(const QString &folder)
{
    FolderIndex index;
    // index[] starts each folded key with an empty string. For example, "Readme" and "README" both
    // fold to "readme", and "README" is kept because 'E' sorts before 'e'.
    forEachName(folder, [&](const QString &name) { keepFirst(index[name.toCaseFolded()], name); });
    return index;
}

}  // namespace

FileIdentity FileIdentity::of(const QString &path)
{
    struct stat info {};
    // stat follows links, and a failure gives the all-false identity.
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    return {true, quint64(info.st_dev), quint64(info.st_ino)};
}

size_t qHash(const FileIdentity &identity, size_t seed)
{
    // Hashes the same three fields that the defaulted == compares.
    return qHashMulti(seed, identity.exists, identity.device, identity.inode);
}

FileSystemSnapshot::FileSystemSnapshot()
{
    Snapshot &s = snapshot();
    if (s.depth++ == 0)
        s.current = ++s.made;
}

FileSystemSnapshot::~FileSystemSnapshot()
{
    Snapshot &s = snapshot();
    if (--s.depth == 0) {
        s.current = 0;
        s.identities.clear();
        s.folders.clear();
    }
}

quint64 FileSystemSnapshot::Current() { return snapshot().current; }

FileIdentity FileSystemSnapshot::identity(const QString &path)
{
    Snapshot &s = snapshot();
    if (s.depth == 0)
        return FileIdentity::of(path);
    // A missing path is cached as well, so it stays missing for the rest of the snapshot.
    const auto known = s.identities.constFind(path);
    if (known != s.identities.cend())
        return *known;
    return s.identities.insert(path, FileIdentity::of(path)).value();
}

QString FileSystemSnapshot::nameInFolder(const QString &folder, const QString &name)
{
    Snapshot &s = snapshot();
    if (s.depth == 0) {
        QString found;
        forEachName(folder, [&](const QString &entry) {
            if (entry.compare(name, Qt::CaseInsensitive) == 0)
                keepFirst(found, entry);
        });
        return found;
    }
    auto known = s.folders.find(folder);
    if (known == s.folders.end())
        known = s.folders.insert(folder, readFolder(folder));
    // value gives an empty string when no entry folds to the name.
    return known->value(name.toCaseFolded());
}

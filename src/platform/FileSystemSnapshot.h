#pragma once
// While a snapshot lives, what the file system says of a path is asked once: which file it names
// and which names a folder holds. Opening a long list of files in one go then looks at each file
// and each folder once, not once for every page already open. Only for a stretch of work that
// runs no event loop and writes nothing the snapshot has looked at (opening the reopen list):
// nothing can change the files meanwhile but another program, as it could between two looks.
#include <QString>
#include <QStringList>

// A file whatever path reaches it: its device and inode.
struct FileIdentity {
    bool exists = false;
    quint64 device = 0;
    quint64 inode = 0;
    bool operator==(const FileIdentity &) const = default;

    // Links followed; exists false when there is no file or folder at the path.
    static FileIdentity of(const QString &path);
};
size_t qHash(const FileIdentity &identity, size_t seed = 0);

class FileSystemSnapshot {
public:
    FileSystemSnapshot();
    ~FileSystemSnapshot();
    FileSystemSnapshot(const FileSystemSnapshot &) = delete;
    FileSystemSnapshot &operator=(const FileSystemSnapshot &) = delete;

    // Names the snapshot that lives, so what was learned in it can be told from what was learned
    // in another; 0 while none lives.
    static quint64 Current();

    // FileIdentity::of, once per path while a snapshot lives.
    static FileIdentity identity(const QString &path);
    // The entry of a folder whose name equals `name` without regard to case: the first such in
    // sorted order when there are several, empty when none. The folder is read once per snapshot.
    static QString nameInFolder(const QString &folder, const QString &name);
};

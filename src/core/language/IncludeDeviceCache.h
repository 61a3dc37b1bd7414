#pragma once
// The device an editor page takes from its include files when its text declares none. Reading
// the whole include tree at every pause in typing would make typing slow on a deep tree, so the
// answer is kept until the source file or one of the include files it found changes on disk.
// (An include name that did not resolve is not watched: it counts again once the source changes.)
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class IncludeDeviceCache {
public:
    using IncludeLister = std::function<QStringList(const QString &source)>;
    using DeviceReader = std::function<QString(const QStringList &lines)>;

    // The first non-empty device among the source's include files, in include order.
    QString Device(const QString &source, const IncludeLister &includes, const DeviceReader &deviceOf);
    void Clear() { fValid = false; }
    // How often the include tree was actually read; for tests of the cache.
    int Reads() const { return fReads; }

private:
    struct Stamp {
        QString Path;
        bool Exists = false;
        qint64 Size = 0;
        QDateTime Modified;
        bool operator==(const Stamp &) const = default;
    };
    static Stamp StampOf(const QString &path);
    bool Current(const QString &source) const;

    bool fValid = false;
    Stamp fSource;
    QList<Stamp> fIncludes;
    QString fDevice;
    int fReads = 0;
};

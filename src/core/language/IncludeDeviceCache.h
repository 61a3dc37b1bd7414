#pragma once
// The device an editor page takes from the include files its text names when the text declares
// none. Reading the whole include tree at every pause in typing would make typing slow on a deep
// tree, so the answer is kept until the text's include names change, or the page's file or one of
// the include files found changes on disk. (An include name that did not resolve is not watched:
// it counts again once the names change or the page is saved.)
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class IncludeDeviceCache {
public:
    using IncludeLister = std::function<QStringList()>;  // the include files the names stand for
    using DeviceReader = std::function<QString(const QStringList &lines)>;

    // The first non-empty device among the include files of the page's text, in include order;
    // `source` is the page's file, `names` the text's include names.
    QString Device(const QString &source, const QStringList &names, const IncludeLister &includes,
                   const DeviceReader &deviceOf);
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
    bool Current(const QString &source, const QStringList &names) const;

    bool fValid = false;
    QStringList fNames;
    Stamp fSource;
    QList<Stamp> fIncludes;
    QString fDevice;
    int fReads = 0;
};

#include "IconThemeCache.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

namespace {

// The cache is big-endian throughout: a header (version 1.0, the offsets of the name hash and of
// the folder list), the folder list (a count and the offsets of the folders' names), and the hash
// (a bucket count and, per bucket, the offset of a chain of icons; each icon the offset of the
// next, of its name and of its images). No offset marks the end of a chain.
constexpr quint32 NoOffset = 0xffffffff;

class CacheFile {
public:
    CacheFile(const uchar *data, qint64 size) : fData(data), fSize(quint64(size)) {}

    bool hasVersion1_0() const { return fSize >= 12 && read16(0) == 1 && read16(2) == 0; }
    quint32 hashOffset() const { return read32(4); }
    quint32 folderListOffset() const { return read32(8); }

    // 0 for an offset outside the file, so that a damaged cache reads as empty, not past its end.
    quint32 read32(quint64 offset) const
    {
        if (offset + 4 > fSize)
            return 0;
        const uchar *p = fData + offset;
        return quint32(p[0]) << 24 | quint32(p[1]) << 16 | quint32(p[2]) << 8 | p[3];
    }

    // The text at an offset, up to its terminating zero; null when it runs past the file.
    QByteArray string(quint32 offset) const
    {
        if (offset >= fSize)
            return QByteArray();
        const auto *start = reinterpret_cast<const char *>(fData + offset);
        const qsizetype length = qstrnlen(start, fSize - offset);
        return offset + quint64(length) < fSize ? QByteArray(start, length) : QByteArray();
    }

private:
    quint16 read16(quint64 offset) const { return quint16(fData[offset] << 8 | fData[offset + 1]); }

    const uchar *fData;
    quint64 fSize;
};

// The loader trusts a cache no older than any folder it lists.
bool isCurrent(const CacheFile &cache, const QString &themeFolder, const QDateTime &written)
{
    const quint32 list = cache.folderListOffset();
    const quint32 count = cache.read32(list);
    for (quint32 i = 0; i < count; ++i) {
        const QByteArray folder = cache.string(cache.read32(list + 4 + 4 * quint64(i)));
        if (folder.isNull())
            return false;
        if (written < QFileInfo(themeFolder + u'/' + QFile::decodeName(folder)).lastModified())
            return false;
    }
    return true;
}

}  // namespace

std::optional<QByteArrayList> cachedIconNames(const QString &themeFolder)
{
    QFile file(themeFolder + QStringLiteral("/icon-theme.cache"));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const uchar *data = file.map(0, file.size());
    if (!data)
        return std::nullopt;
    const CacheFile cache(data, file.size());
    if (!cache.hasVersion1_0() || !isCurrent(cache, themeFolder, QFileInfo(file).lastModified()))
        return std::nullopt;

    QByteArrayList names;
    const quint32 hash = cache.hashOffset();
    const quint32 buckets = cache.read32(hash);
    for (quint32 b = 0; b < buckets; ++b) {
        // A chain that loops in a damaged file ends where it would pass a count no file could hold.
        quint32 icon = cache.read32(hash + 4 + 4 * quint64(b));
        for (quint64 steps = 0; icon != NoOffset && icon != 0 && steps < quint64(file.size()); ++steps) {
            const QByteArray name = cache.string(cache.read32(icon + 4));
            if (!name.isEmpty())
                names << name;
            icon = cache.read32(icon);
        }
    }
    return names;
}

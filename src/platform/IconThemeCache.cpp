#include "IconThemeCache.h"

#include <QDateTime>
#include <QFileInfo>

#include <cstring>

namespace {

// The cache is big-endian throughout: a header (version 1.0, the offsets of the name hash and of
// the folder list), the folder list (a count and the offsets of the folders' names), and the hash
// (a bucket count and, per bucket, the offset of a chain of icons; each icon the offset of the
// next, of its name and of its images). No offset marks the end of a chain.
constexpr quint32 NoOffset = 0xffffffff;

class CacheView {
public:
    CacheView(const uchar *data, quint64 size) : fData(data), fSize(size) {}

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
    QByteArrayView string(quint32 offset) const
    {
        if (offset >= fSize)
            return {};
        const auto *start = reinterpret_cast<const char *>(fData + offset);
        const qsizetype length = qstrnlen(start, fSize - offset);
        return offset + quint64(length) < fSize ? QByteArrayView(start, length) : QByteArrayView();
    }

private:
    quint16 read16(quint64 offset) const { return quint16(fData[offset] << 8 | fData[offset + 1]); }

    const uchar *fData;
    quint64 fSize;
};

// The loader trusts a cache no older than any folder it lists.
bool isCurrent(const CacheView &cache, const QString &themeFolder, const QDateTime &written)
{
    const quint32 list = cache.folderListOffset();
    const quint32 count = cache.read32(list);
    for (quint32 i = 0; i < count; ++i) {
        const QByteArrayView folder = cache.string(cache.read32(list + 4 + 4 * quint64(i)));
        if (folder.isNull())
            return false;
        if (written < QFileInfo(themeFolder + u'/' + QFile::decodeName(folder.toByteArray())).lastModified())
            return false;
    }
    return true;
}

// The hash the cache's writer files names under.
quint32 nameHash(QByteArrayView name)
{
    if (name.isEmpty())
        return 0;
    quint32 hash = quint32(qint32(static_cast<signed char>(name[0])));
    for (qsizetype i = 1; i < name.size(); ++i)
        hash = (hash << 5) - hash + quint32(qint32(static_cast<signed char>(name[i])));
    return hash;
}

}  // namespace

std::unique_ptr<IconThemeCache> IconThemeCache::open(const QString &themeFolder)
{
    std::unique_ptr<IconThemeCache> cache(new IconThemeCache);
    cache->fFile.setFileName(themeFolder + QStringLiteral("/icon-theme.cache"));
    if (!cache->fFile.open(QIODevice::ReadOnly) || cache->fFile.size() <= 0)
        return nullptr;
    cache->fSize = quint64(cache->fFile.size());
    cache->fData = cache->fFile.map(0, cache->fFile.size());
    if (!cache->fData)
        return nullptr;
    const CacheView view(cache->fData, cache->fSize);
    if (!view.hasVersion1_0() || !isCurrent(view, themeFolder, QFileInfo(cache->fFile).lastModified()))
        return nullptr;
    return cache;
}

bool IconThemeCache::contains(QByteArrayView name) const
{
    const CacheView view(fData, fSize);
    const quint32 hash = view.hashOffset();
    const quint32 buckets = view.read32(hash);
    if (buckets == 0)
        return false;
    quint32 icon = view.read32(hash + 4 + 4 * quint64(nameHash(name) % buckets));
    // A chain that loops in a damaged file ends where it would pass a count no file could hold.
    for (quint64 steps = 0; icon != NoOffset && icon != 0 && steps < fSize; ++steps) {
        if (view.string(view.read32(icon + 4)) == name)
            return true;
        icon = view.read32(icon);
    }
    return false;
}

/*
 * Tests IconThemeCache against caches written by the desktop's gtk-update-icon-cache tool and by
 * iconCacheFile, which builds one from folder names and icon names paired with a folder index.
 * IconThemeCache::open takes a theme folder and gives a null pointer when the cache is not to be
 * used; contains then answers whether an exact icon name was filed. The Theme helper writes a
 * cache into a fresh temporary folder and sets its modification time, which together with the
 * folders' times decides whether open accepts it.
 */
#include "IconCacheFile.h"
#include "IconThemeCache.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QStringList folders{"16x16/actions", "scalable/apps"};

// A theme folder with the folders above and the given cache, written at the time given.
struct Theme {
    QTemporaryDir dir;
    // By default the cache is dated a minute ahead, so it counts as newer than the folders created
    // just before it.
    explicit Theme(const QByteArray &cache, const QDateTime &written = QDateTime::currentDateTime().addSecs(60))
    {
        for (const QString &folder : folders)
            QDir(dir.path()).mkpath(folder);
        QFile file(dir.path() + "/icon-theme.cache");
        file.open(QIODevice::WriteOnly);
        file.write(cache);
        file.flush();  // else closing writes it, and its time is then
        file.setFileTime(written, QFileDevice::FileModificationTime);
    }
    std::unique_ptr<IconThemeCache> open() const { return IconThemeCache::open(dir.path()); }
};

}  // namespace

// The cache as the desktop's own tool writes it: hundreds of names over many hash buckets.
TEST(IconThemeCache, FindsEveryNameTheDesktopToolFiledAndNoOther)
{
    const QString tool = QStandardPaths::findExecutable("gtk-update-icon-cache");
    if (tool.isEmpty())
        GTEST_SKIP() << "gtk-update-icon-cache is not installed";
    QTemporaryDir dir;
    QFile index(dir.filePath("index.theme"));
    ASSERT_TRUE(index.open(QIODevice::WriteOnly));
    index.write("[Icon Theme]\nName=T\nDirectories=16x16/actions,scalable/apps\n\n"
                "[16x16/actions]\nSize=16\nType=Fixed\n\n[scalable/apps]\nSize=16\nType=Scalable\n");
    index.close();
    QList<QByteArray> names{"display-im6.q16", "edit-cut", "edit-cut-symbolic"};
    // Three picked names plus 300 generated ones, so the tool spreads them over many hash buckets;
    // even indexes go to 16x16/actions as .png, odd ones to scalable/apps as .svg.
    for (int i = 0; i < 300; ++i)
        names << "icon-" + QByteArray::number(i * 7919);
    for (int i = 0; i < names.size(); ++i) {
        QDir(dir.path()).mkpath(folders[i % 2]);
        QFile icon(dir.filePath(folders[i % 2] + "/" + QString::fromUtf8(names[i]) + (i % 2 ? ".svg" : ".png")));
        ASSERT_TRUE(icon.open(QIODevice::WriteOnly));
    }
    ASSERT_EQ(QProcess::execute(tool, {"--force", "--quiet", dir.path()}), 0);

    const auto cache = IconThemeCache::open(dir.path());
    ASSERT_TRUE(cache);
    for (const QByteArray &name : names)
        EXPECT_TRUE(cache->contains(name)) << name.constData();
    // Prefixes, extensions and the empty name must all miss: 'display-im6' is the filed
    // 'display-im6.q16' cut at its dot, so only whole names match.
    for (const char *absent : {"edit", "edit-cu", "edit-cut-x", "icon-1", "display-im6", ""})
        EXPECT_FALSE(cache->contains(absent)) << absent;
}

TEST(IconThemeCache, IsNotTrustedWhereTheLoaderWouldNotTrustIt)
{
    QByteArray otherVersion = iconCacheFile(folders, {{"edit-cut", 0}});
    // Changing byte 3 gives a cache the test labels as another version; open must refuse it as it
    // refuses one older than its folders.
    otherVersion[3] = 1;
    struct Case { const char *what; QByteArray cache; QDateTime written; };
    const Case cases[] = {
        {"a folder changed after it", iconCacheFile(folders, {{"edit-cut", 0}}), QDateTime::currentDateTime().addSecs(-3600)},
        {"another version", otherVersion, QDateTime::currentDateTime().addSecs(60)},
        {"too short for a header", QByteArray("\0\1", 2), QDateTime::currentDateTime().addSecs(60)},
        {"empty", QByteArray(), QDateTime::currentDateTime().addSecs(60)},
    };
    // Each Theme is a temporary that lives only for the open call; only whether a cache came back
    // is checked.
    for (const Case &c : cases)
        EXPECT_FALSE(Theme(c.cache, c.written).open()) << c.what;
    QTemporaryDir noCache;
    EXPECT_FALSE(IconThemeCache::open(noCache.path()));

    const Theme current(iconCacheFile(folders, {{"edit-cut", 0}, {"edit-copy", 1}}));
    const auto cache = current.open();
    ASSERT_TRUE(cache);
    EXPECT_TRUE(cache->contains("edit-copy"));
    EXPECT_FALSE(cache->contains("edit-paste"));
}

TEST(IconThemeCache, ADamagedCacheIsReadNoFurtherThanItsEnd)
{
    const QByteArray whole = iconCacheFile(folders, {{"edit-cut", 0}, {"edit-copy", 1}});
    // Cut anywhere, it finds at most its own names.
    for (qsizetype length = 12; length < whole.size(); ++length) {
        const Theme theme(whole.left(length));
        if (const auto cache = theme.open()) {
            EXPECT_FALSE(cache->contains("edit-paste")) << length;
        }
    }
    // Its chain made to loop back to the bucket's first icon, a name it lacks ends the search.
    QByteArray looped = whole;
    const qsizetype secondIcon = 12 + 4 + 8 + 8 + 12;
    for (int i = 0; i < 4; ++i)
        looped[secondIcon + i] = whole[12 + 4 + 8 + 4 + i];
    const Theme theme(looped);
    const auto cache = theme.open();
    ASSERT_TRUE(cache);
    // The name reached before the loop is still found, and the miss for edit-paste must return
    // rather than follow the chain forever.
    EXPECT_TRUE(cache->contains("edit-copy"));
    EXPECT_FALSE(cache->contains("edit-paste"));
}

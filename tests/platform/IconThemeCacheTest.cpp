#include "IconCacheFile.h"
#include "IconThemeCache.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A theme folder with the folders "16x16/actions" and "scalable/apps" and the given cache.
struct Theme {
    QTemporaryDir dir;
    Theme(const QByteArray &cache, const QDateTime &written = QDateTime::currentDateTime().addSecs(60))
    {
        QDir(dir.path()).mkpath("16x16/actions");
        QDir(dir.path()).mkpath("scalable/apps");
        QFile file(dir.path() + "/icon-theme.cache");
        file.open(QIODevice::WriteOnly);
        file.write(cache);
        file.flush();  // else closing writes it, and its time is then
        file.setFileTime(written, QFileDevice::FileModificationTime);
    }
};

const QStringList folders{"16x16/actions", "scalable/apps"};

}  // namespace

TEST(IconThemeCache, ListsTheNamesOfACurrentCache)
{
    Theme theme(iconCacheFile(folders, {{"edit-cut", 0}, {"display-im6.q16", 1}, {"edit-cut-symbolic", 1}}));
    const auto names = cachedIconNames(theme.dir.path());
    ASSERT_TRUE(names.has_value());
    EXPECT_EQ(QSet<QByteArray>(names->cbegin(), names->cend()),
              (QSet<QByteArray>{"edit-cut", "display-im6.q16", "edit-cut-symbolic"}));
}

TEST(IconThemeCache, IsNotTrustedWhereTheLoaderWouldNotTrustIt)
{
    QByteArray otherVersion = iconCacheFile(folders, {{"edit-cut", 0}});
    otherVersion[3] = 1;
    struct Case { const char *what; QByteArray cache; QDateTime written; };
    const Case cases[] = {
        {"a folder changed after it", iconCacheFile(folders, {{"edit-cut", 0}}), QDateTime::currentDateTime().addSecs(-3600)},
        {"another version", otherVersion, QDateTime::currentDateTime().addSecs(60)},
        {"too short for a header", QByteArray("\0\1", 2), QDateTime::currentDateTime().addSecs(60)},
    };
    for (const Case &c : cases) {
        Theme theme(c.cache, c.written);
        EXPECT_FALSE(cachedIconNames(theme.dir.path()).has_value()) << c.what;
    }
    QTemporaryDir noCache;
    EXPECT_FALSE(cachedIconNames(noCache.path()).has_value());
}

TEST(IconThemeCache, ADamagedCacheIsReadNoFurtherThanItsEnd)
{
    const QByteArray whole = iconCacheFile(folders, {{"edit-cut", 0}, {"edit-copy", 1}});
    // Cut anywhere, or with its chain made to loop, it gives some of its names and nothing else.
    for (qsizetype length = 12; length < whole.size(); ++length) {
        Theme theme(whole.left(length));
        if (const auto names = cachedIconNames(theme.dir.path())) {
            for (const QByteArray &name : *names)
                EXPECT_TRUE(name == "edit-cut" || name == "edit-copy") << length;
        }
    }
    QByteArray looped = whole;
    const qsizetype secondIcon = 12 + 4 + 8 + 8 + 12;
    for (int i = 0; i < 4; ++i)
        looped[secondIcon + i] = whole[12 + 4 + 8 + 4 + i];  // its "next" is the bucket's first icon
    Theme theme(looped);
    ASSERT_TRUE(cachedIconNames(theme.dir.path()).has_value());
}

#pragma once
// A theme's "icon-theme.cache": the index of icon names that desktop installations keep beside
// an icon theme. The theme loader looks names up there instead of testing files whenever it
// trusts the cache, so a name the cache lacks is one the loader cannot find in that theme.
#include <QByteArrayView>
#include <QFile>
#include <QString>

#include <memory>

class IconThemeCache {
public:
    // The cache of a theme folder, or nothing when the folder has no cache the loader trusts: a
    // missing or unreadable file, an unknown version, or a folder it lists changed after it was
    // written.
    static std::unique_ptr<IconThemeCache> open(const QString &themeFolder);

    // Whether the cache lists an icon of that name, looked up through the cache's own hash.
    bool contains(QByteArrayView name) const;

private:
    IconThemeCache() = default;

    QFile fFile;
    const uchar *fData = nullptr;
    quint64 fSize = 0;
};

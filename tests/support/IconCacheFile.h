#pragma once
// Builds an "icon-theme.cache" as desktop installations write it beside an icon theme: version
// 1.0, the theme's folders, and one hash bucket holding every icon (a lookup of any name lands
// in bucket 0 of a one-bucket hash), each icon found in the folder given with it.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QStringList>

inline QByteArray iconCacheFile(const QStringList &folders, const QList<QPair<QByteArray, int>> &iconsInFolder)
{
    QByteArray data;
    const auto put16 = [&](quint16 v) { data.append(char(v >> 8)).append(char(v)); };
    const auto put32 = [&](quint32 v) { put16(quint16(v >> 16)); put16(quint16(v)); };
    const auto set32 = [&](qsizetype at, quint32 v) {
        for (int i = 0; i < 4; ++i)
            data[at + i] = char(v >> (24 - 8 * i));
    };
    const auto n = quint32(iconsInFolder.size());
    const quint32 folderList = 12, hash = folderList + 4 + 4 * quint32(folders.size());
    const quint32 firstIcon = hash + 8, firstImages = firstIcon + 12 * n, firstString = firstImages + 12 * n;

    put16(1), put16(0), put32(hash), put32(folderList);
    put32(quint32(folders.size()));
    QByteArray strings;
    QList<quint32> folderNames;
    for (const QString &folder : folders) {
        folderNames << firstString + quint32(strings.size());
        strings += folder.toUtf8() + '\0';
    }
    for (quint32 offset : folderNames)
        put32(offset);
    put32(1);                               // one bucket
    put32(n ? firstIcon : 0xffffffff);
    for (quint32 i = 0; i < n; ++i) {       // icons: next in the chain, name, image list
        put32(i + 1 < n ? firstIcon + 12 * (i + 1) : 0xffffffff);
        put32(0);
        put32(firstImages + 12 * i);
    }
    for (quint32 i = 0; i < n; ++i) {       // image lists: one image, in its folder, no data
        put32(1);
        put16(quint16(iconsInFolder[int(i)].second)), put16(0), put32(0);
    }
    for (quint32 i = 0; i < n; ++i) {
        set32(firstIcon + 12 * i + 4, firstString + quint32(strings.size()));
        strings += iconsInFolder[int(i)].first + '\0';
    }
    return data + strings;
}

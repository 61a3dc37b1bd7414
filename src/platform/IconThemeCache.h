#pragma once
// A theme's "icon-theme.cache": the index of icon names that desktop installations keep beside
// an icon theme. The theme loader looks names up there instead of testing files whenever it
// trusts the cache, so a list of names taken from it is the list the loader can find.
#include <QByteArrayList>
#include <QString>

#include <optional>

// The icon names the cache of a theme folder lists, or nothing when the folder has no cache the
// loader trusts: a missing or unreadable file, an unknown version, or a folder it lists changed
// after it was written.
std::optional<QByteArrayList> cachedIconNames(const QString &themeFolder);

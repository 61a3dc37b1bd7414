#pragma once
// The icon themes as a desktop session finds them, which the offscreen platform does not: the
// themes of the data folders, with the program's own choice of theme on top, so toolbars show the
// pictures (and take the room) they have in the running program.
#include "IDEIcons.h"

#include <QIcon>
#include <QStandardPaths>

inline void useDesktopIconThemes()
{
    QStringList paths = QIcon::themeSearchPaths();
    for (const QString &data : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        paths << data + "/icons";
    QIcon::setThemeSearchPaths(paths);
    initIconTheme();
}

#pragma once
// Icons of the main window: freedesktop theme names, with our own pictures where no theme icon
// fits (compile, program, fuses).
#include <QIcon>
#include <QStringList>

// The first of the names the icon theme has, also as its "-symbolic" variant; a name starting
// with ":" is one of our own pictures.
QIcon ideIcon(const QStringList &names);
// Makes Adwaita the fallback theme, so icons show on desktops without a theme of their own.
void initIconTheme();

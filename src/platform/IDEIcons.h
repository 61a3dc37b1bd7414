#pragma once
// Icons of the program's windows: freedesktop theme names, with our own pictures where no theme icon
// fits (compile, program, fuses).
#include <QIcon>
#include <QStringList>

#include <functional>

class QColor;
class QPainter;

// The first of the names the icon theme has, also as its "-symbolic" variant; a name starting
// with ":" is one of our own pictures.
QIcon ideIcon(const QStringList &names);
// Makes Adwaita the fallback theme, so icons show on desktops without a theme of their own.
void initIconTheme();

// A picture of our own, drawn by a painter given the side length when first shown, at the size
// shown (each size once); its disabled form is the style's, as for every icon.
using IconPainter = std::function<void(QPainter &, qreal)>;
QIcon drawnIcon(const IconPainter &paint);
// The first theme icon of the names, or the drawn picture when the theme has none.
QIcon themedIcon(const QStringList &names, const IconPainter &fallback);
// The folder picture of the explorers' trees, in the given colour.
void paintFolder(QPainter &p, qreal size, const QColor &colour);

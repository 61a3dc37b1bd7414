#pragma once
// The font of panes that show code or data.
#include <QFont>
#include <QString>

// The family asked for when it is installed, else the system's fixed-pitch font, at the size asked
// for (a size below 1 keeps the font's own). A missing family would otherwise be replaced by
// whatever the font configuration picks, often a thin or proportional face.
QFont codeFont(const QString &family, int pointSize);

/*
 * Builds the font for code panes: the requested family when it is installed, otherwise the system
 * fixed-pitch font.
 */
#include "CodeFont.h"

#include <QFontDatabase>

QFont codeFont(const QString &family, int pointSize)
{
    QFont font = !family.isEmpty() && QFontDatabase::hasFamily(family) ? QFont(family)
                                                                         : QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // The typewriter hint steers Qt's font matching toward a fixed-pitch face.
    font.setStyleHint(QFont::TypeWriter);
    if (pointSize > 0)
        font.setPointSize(pointSize);
    return font;
}

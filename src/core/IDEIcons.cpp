/*
 * Finds icons by trying each name in turn against resources or the icon theme, and makes Adwaita
 * the theme to fall back on.
 */
#include "IDEIcons.h"

#include <QFile>

QIcon ideIcon(const QStringList &names)
{
    for (const QString &name : names) {
        if (name.startsWith(':')) {
            if (QFile::exists(name))
                return QIcon(name);
            continue;
        }
        if (QIcon::hasThemeIcon(name))
            return QIcon::fromTheme(name);
        if (QIcon::hasThemeIcon(name + "-symbolic"))
            return QIcon::fromTheme(name + "-symbolic");
    }
    return QIcon();
}

void initIconTheme()
{
    QIcon::setFallbackThemeName("Adwaita");
    // A missing theme, or one that is only hicolor, is replaced outright.
    if (QIcon::themeName().isEmpty() || QIcon::themeName() == "hicolor")
        QIcon::setThemeName("Adwaita");
}

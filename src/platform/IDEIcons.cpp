#include "IDEIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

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
    if (QIcon::themeName().isEmpty() || QIcon::themeName() == "hicolor")
        QIcon::setThemeName("Adwaita");
}

QIcon drawnIcon(const IconPainter &paint)
{
    QIcon icon;
    for (int size : {16, 24, 32}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        paint(p, size);
        p.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

QIcon themedIcon(const QStringList &names, const IconPainter &fallback)
{
    const QIcon icon = ideIcon(names);
    return icon.isNull() ? drawnIcon(fallback) : icon;
}

void paintFolder(QPainter &p, qreal s, const QColor &colour)
{
    QPainterPath path;
    path.moveTo(0.06 * s, 0.22 * s);
    path.lineTo(0.40 * s, 0.22 * s);
    path.lineTo(0.48 * s, 0.32 * s);
    path.lineTo(0.94 * s, 0.32 * s);
    path.lineTo(0.94 * s, 0.84 * s);
    path.lineTo(0.06 * s, 0.84 * s);
    path.closeSubpath();
    p.setPen(QPen(colour.darker(160), qMax(1.0, s / 16)));
    p.setBrush(colour);
    p.drawPath(path);
}

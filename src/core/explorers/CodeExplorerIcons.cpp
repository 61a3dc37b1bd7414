/*
 * Paints the code explorer's pictures at any size: each picture is a painter function of the
 * target painter and the side length s, with every coordinate a fraction of s. CodeExplorerIcon
 * maps a TCodeExplorerImage index to a folder, a lettered badge in one of the category colours, or
 * a toolbar sign. The toolbar signs are requested under a theme name, with the drawn picture
 * passed alongside.
 */
#include "explorers/CodeExplorerIcons.h"

#include "explorers/CodeExplorerDatabase.h"
#include "IDEIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <functional>

namespace {


void folder(QPainter &p, qreal s) { paintFolder(p, s, QColor(0xF5, 0xC2, 0x42)); }

// A rounded badge in the category's colour with a short mark on it.
IconPainter badge(const QColor &colour, const QString &mark)
{
    // Copies of colour and mark are captured, so the painter outlives this call. Two-character
    // marks get a smaller font: at s = 16 a single letter is 9 pixels and "[]" is 7, never below
    // 6.
    return [colour, mark](QPainter &p, qreal s) {
        p.setPen(QPen(colour.darker(150), qMax(1.0, s / 16)));
        p.setBrush(colour);
        p.drawRoundedRect(QRectF(0.08 * s, 0.08 * s, 0.84 * s, 0.84 * s), 0.18 * s, 0.18 * s);
        QFont font;
        font.setBold(true);
        font.setPixelSize(qMax(6, int((mark.size() > 1 ? 0.46 : 0.62) * s)));
        p.setFont(font);
        p.setPen(Qt::white);
        p.drawText(QRectF(0, 0, s, s), Qt::AlignCenter, mark);
    };
}

void signBox(QPainter &p, qreal s, bool plus)
{
    const QColor ink(0x3C, 0x3C, 0x3C);
    p.setPen(QPen(ink, qMax(1.0, s / 16)));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(0.12 * s, 0.12 * s, 0.76 * s, 0.76 * s));
    p.setPen(QPen(ink, qMax(1.5, s / 10)));
    p.drawLine(QPointF(0.3 * s, 0.5 * s), QPointF(0.7 * s, 0.5 * s));
    if (plus)
        p.drawLine(QPointF(0.5 * s, 0.3 * s), QPointF(0.5 * s, 0.7 * s));
}

void sortLines(QPainter &p, qreal s)
{
    p.setPen(QPen(QColor(0x3C, 0x3C, 0x3C), qMax(1.5, s / 10), Qt::SolidLine, Qt::RoundCap));
    // Three strokes grow longer downwards, at y 0.28, 0.50 and 0.72 of s, beside a downward arrow
    // at x 0.78.
    for (int i = 0; i < 3; ++i) {
        const qreal y = (0.28 + 0.22 * i) * s;
        p.drawLine(QPointF(0.14 * s, y), QPointF((0.40 + 0.18 * i) * s, y));
    }
    p.drawLine(QPointF(0.78 * s, 0.18 * s), QPointF(0.78 * s, 0.80 * s));
    p.drawLine(QPointF(0.66 * s, 0.66 * s), QPointF(0.78 * s, 0.80 * s));
    p.drawLine(QPointF(0.90 * s, 0.66 * s), QPointF(0.78 * s, 0.80 * s));
}

}  // namespace

QIcon CodeExplorerIcon(int ImageIndex)
{
    // Items of each category, by ordinal; registers share the picture of index 10.
    static const std::array<std::pair<QColor, QString>, 12> items = {{
        {{}, {}},
        {QColor(0x5D, 0x40, 0x37), "I"},
        {QColor(0x45, 0x5A, 0x64), "D"},
        {QColor(0x2E, 0x7D, 0x32), "C"},
        {QColor(0x15, 0x65, 0xC0), "V"},
        {QColor(0x00, 0x83, 0x8F), "[]"},
        {QColor(0x6A, 0x1B, 0x9A), "A"},
        {QColor(0xEF, 0x6C, 0x00), "L"},
        {QColor(0xAD, 0x14, 0x57), "S"},
        {QColor(0xC6, 0x28, 0x28), "P"},
        {QColor(0x42, 0x42, 0x42), "#"},
        {QColor(0x79, 0x55, 0x48), "T"},
    }};
    switch (ImageIndex) {
    case ciCategory:
        return drawnIcon(folder);
    case ciExpandAll:
        return themedIcon({"list-add"}, [](QPainter &p, qreal s) { signBox(p, s, true); });
    case ciCollapseAll:
        return themedIcon({"list-remove"}, [](QPainter &p, qreal s) { signBox(p, s, false); });
    case ciSort:
        return themedIcon({"view-sort-ascending"}, sortLines);
    default:
        // Row 0 of the table is empty because index 0 is the folder; 1 to 11 are badges, and 14,
        // 15, 17 and above, and negative indexes give an empty icon.
        if (ImageIndex > 0 && ImageIndex < int(items.size()))
            return drawnIcon(badge(items[ImageIndex].first, items[ImageIndex].second));
        return QIcon();
    }
}

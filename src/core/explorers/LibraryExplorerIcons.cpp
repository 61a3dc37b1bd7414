/*
 * Turns TLibImage numbers into icons for the library explorer. Each painter draws into an s-by-s
 * square and places everything as fractions of s, so one function serves every icon size. The
 * folder, procedure and crossed pictures are always drawn; the toolbar pictures first try the
 * listed theme names.
 */
#include "explorers/LibraryExplorerIcons.h"

#include "IDEIcons.h"
#include "explorers/LibraryDatabase.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

// No theme has folders in these colours, or a procedure box: they are drawn, at each size the
// tree and the toolbar use. The toolbar's pictures are drawn too where the theme lacks them.
void box(QPainter &p, qreal s, const QColor &edge)
{
    // The pen width grows with size and is at least 1: s=16 gives 1 pixel and s=32 gives 2.
    p.setPen(QPen(edge, qMax(1.0, s / 16)));
    p.setBrush(Qt::white);
    // The square is inset by 12% on each side; at s=16 it spans from 1.92 to 14.08.
    p.drawRect(QRectF(0.12 * s, 0.12 * s, 0.76 * s, 0.76 * s));
}

void orangeFolder(QPainter &p, qreal s) { paintFolder(p, s, QColor(0xF5, 0xA6, 0x23)); }
void greenFolder(QPainter &p, qreal s) { paintFolder(p, s, QColor(0x4C, 0xAF, 0x50)); }

void procedureBox(QPainter &p, qreal s)
{
    box(p, s, QColor(0x1F, 0x4E, 0x8C));
    QFont font;
    font.setBold(true);
    // The letter is 62% of s and at least 6 pixels high; s=16 gives int(9.92)=9.
    font.setPixelSize(qMax(6, int(0.62 * s)));
    p.setFont(font);
    p.setPen(QColor(0x1F, 0x4E, 0x8C));
    p.drawText(QRectF(0, 0, s, s), Qt::AlignCenter, QStringLiteral("P"));
}

void crossedBox(QPainter &p, qreal s)
{
    const QColor red(0xC6, 0x28, 0x28);
    box(p, s, red);
    // The stroke is s/10 wide with a minimum of 1.5; the diagonals run between 26% and 74% of s.
    p.setPen(QPen(red, qMax(1.5, s / 10)));
    p.drawLine(QPointF(0.26 * s, 0.26 * s), QPointF(0.74 * s, 0.74 * s));
    p.drawLine(QPointF(0.74 * s, 0.26 * s), QPointF(0.26 * s, 0.74 * s));
}

void signBox(QPainter &p, qreal s, bool plus)
{
    const QColor ink(0x3C, 0x3C, 0x3C);
    box(p, s, ink);
    p.setPen(QPen(ink, qMax(1.5, s / 10)));
    p.drawLine(QPointF(0.3 * s, 0.5 * s), QPointF(0.7 * s, 0.5 * s));
    // The horizontal bar is always drawn, and the plus sign adds the vertical bar.
    if (plus)
        p.drawLine(QPointF(0.5 * s, 0.3 * s), QPointF(0.5 * s, 0.7 * s));
}

void expandBox(QPainter &p, qreal s) { signBox(p, s, true); }
void collapseBox(QPainter &p, qreal s) { signBox(p, s, false); }

void downArrow(QPainter &p, qreal s)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x3C, 0x3C, 0x3C));
    // A filled triangle pointing down, half of s wide, with no outline.
    p.drawPolygon(QPolygonF{QPointF(0.25 * s, 0.38 * s), QPointF(0.75 * s, 0.38 * s), QPointF(0.5 * s, 0.66 * s)});
}

}  // namespace

QIcon LibraryExplorerIcon(int ImageIndex)
{
    switch (ImageIndex) {
    case liLibWithProcs:
        return drawnIcon(orangeFolder);
    case liLibWithoutProcs:
        return drawnIcon(greenFolder);
    case liProcedure:
        return drawnIcon(procedureBox);
    case liNoProcedures:
        return drawnIcon(crossedBox);
    case liMenu:
        return themedIcon({"pan-down"}, downArrow);
    case liExpand:
        return themedIcon({"list-add"}, expandBox);
    case liCollapse:
        return themedIcon({"list-remove"}, collapseBox);
    default:
        // Numbers outside the enumeration, such as 1, 3 or 6, give a null icon.
        return QIcon();
    }
}

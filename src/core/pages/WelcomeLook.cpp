/*
 * Gives the welcome page its look through palettes, fonts and hand painting. The helpers colour
 * labels, lists and the page background. WelcomeCard draws a rounded white card, and WelcomeLink
 * sizes and paints its icon and text itself. WelcomeListDelegate paints each entry's rounded
 * background, then has the style draw the icon and text with the selection, hover and focus states
 * cleared.
 */
#include "pages/WelcomeLook.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QStyleOptionFocusRect>

namespace {

// Corner radii, in pixels.
constexpr int CardRadius = 10;
constexpr int EntryRadius = 4;
const QColor CardBorder{0xdf, 0xe4, 0xec};
const QColor EntryHover{0xea, 0xf3, 0xfb};
const QColor EntrySelected{0x87, 0xce, 0xeb};
// Room around a link's icon and text, and between them.
constexpr int LinkPadX = 2, LinkPadY = 4, LinkSpacing = 4;
// Room around a list entry.
constexpr int EntryPadX = 4, EntryPadY = 3;

}  // namespace

namespace WelcomeLook {

void setLabelLook(QLabel *label, const QColor &ink, int pointSize, QFont::Weight weight, bool italic)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, ink);
    label->setPalette(palette);
    QFont font = label->font();
    if (pointSize > 0)
        font.setPointSize(pointSize);
    font.setWeight(weight);
    font.setItalic(italic);
    label->setFont(font);
}

void setListLook(QListWidget *list)
{
    list->setFrameShape(QFrame::NoFrame);
    QPalette palette = list->palette();
    // A transparent base, with the viewport's fill off, lets the white card show through the list.
    palette.setColor(QPalette::Base, Qt::transparent);
    palette.setColor(QPalette::Text, Link);
    list->setPalette(palette);
    list->viewport()->setAutoFillBackground(false);
    // Hover and mouse tracking make the pointer set State_MouseOver for the delegate while no
    // button is held.
    list->viewport()->setAttribute(Qt::WA_Hover);
    list->setMouseTracking(true);
    // The delegate is a child of the list and goes with it.
    list->setItemDelegate(new WelcomeListDelegate(list));
}

void setPageBackground(QWidget *widget)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, Page);
    widget->setPalette(palette);
    // Without auto-fill the Window colour would not be painted under the widget.
    widget->setAutoFillBackground(true);
}

}  // namespace WelcomeLook

void WelcomeCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(CardBorder);
    painter.setBrush(Qt::white);
    // The half-pixel inset puts the 1 px antialiased border fully inside the widget instead of
    // half-clipped at its edges.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), CardRadius, CardRadius);
}

WelcomeLink::WelcomeLink(const QIcon &icon, const QString &text, QWidget *parent) : QPushButton(icon, text, parent)
{
    // The button draws no face; paintEvent below draws all of it.
    setFlat(true);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
}

QSize WelcomeLink::sizeHint() const
{
    const QFontMetrics metrics(font());
    // With a 16 px icon and 60 px of text, the width is 2·2 + 16 + 4 + 60 = 84; without an icon
    // the spacing is left out too.
    const int iconWidth = icon().isNull() ? 0 : iconSize().width() + LinkSpacing;
    return {2 * LinkPadX + iconWidth + metrics.horizontalAdvance(text()),
            2 * LinkPadY + std::max(iconSize().height(), metrics.height())};
}

void WelcomeLink::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QRect room = rect().adjusted(LinkPadX, LinkPadY, -LinkPadX, -LinkPadY);
    if (!icon().isNull()) {
        // The icon sits at the room's left edge, centred vertically and one pixel lower.
        const QRect place(room.left(), room.center().y() - iconSize().height() / 2 + 1, iconSize().width(),
                          iconSize().height());
        icon().paint(&painter, place, Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);
        // The text starts after the icon and the spacing.
        room.setLeft(place.right() + 1 + LinkSpacing);
    }
    // The link with the focus (Tab reaches it, Space opens it) is underlined as under the
    // pointer and framed as the style frames the focus.
    const bool focused = hasFocus();
    const bool lit = underMouse() || focused;
    QFont face = font();
    face.setUnderline(lit);
    painter.setFont(face);
    painter.setPen(lit ? WelcomeLook::LinkHover : WelcomeLook::Link);
    painter.drawText(room, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text());
    if (focused) {
        QStyleOptionFocusRect frame;
        frame.initFrom(this);
        // The frame is no wider than icon and text, even when a layout stretches the button.
        frame.rect = QRect(0, 1, std::min(width(), sizeHint().width()), height() - 2);  // around icon and text
        frame.backgroundColor = Qt::white;  // the card's
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &frame, &painter, this);
    }
}

void WelcomeListDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem entry(option);
    initStyleOption(&entry, index);
    const bool selected = entry.state & QStyle::State_Selected;
    // The entry with the focus (Tab into the list, then the arrows; Return opens it) is framed.
    const bool focused = entry.state & QStyle::State_HasFocus;
    if (selected || focused || entry.state & QStyle::State_MouseOver) {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        // Only the focus gets an outline; the other states only fill.
        painter->setPen(focused ? QPen(WelcomeLook::LinkHover, 1) : QPen(Qt::NoPen));
        // A selected entry takes the sky-blue fill even under the pointer.
        if (selected || entry.state & QStyle::State_MouseOver)
            painter->setBrush(selected ? EntrySelected : EntryHover);
        // Like the card's border, the inset keeps the 1 px frame inside the entry.
        const QRectF place = focused ? QRectF(entry.rect).adjusted(0.5, 0.5, -0.5, -0.5) : QRectF(entry.rect);
        painter->drawRoundedRect(place, EntryRadius, EntryRadius);
        // Restoring the painter hands the style the painter as it came in.
        painter->restore();
    }
    // The style lays out the icon and the text inside the room, in navy whatever the state.
    entry.rect.adjust(EntryPadX, EntryPadY, -EntryPadX, -EntryPadY);
    // Clearing these states keeps the style from drawing its own selection, hover or focus over
    // the rounded ones.
    entry.state &= ~(QStyle::State_Selected | QStyle::State_MouseOver | QStyle::State_HasFocus);
    entry.palette.setColor(QPalette::Text, WelcomeLook::Link);
    // The list's own style is used when the option names a widget.
    const QWidget *view = entry.widget;
    (view ? view->style() : QApplication::style())->drawControl(QStyle::CE_ItemViewItem, &entry, painter, view);
}

QSize WelcomeListDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // The padding goes on both sides: a 100×20 entry becomes 108×26.
    return QStyledItemDelegate::sizeHint(option, index) + QSize(2 * EntryPadX, 2 * EntryPadY);
}

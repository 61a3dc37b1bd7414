#pragma once
// How the welcome page looks: a light page with white cards, navy links that underline under
// the pointer and lists whose entries light up; the link or entry with the focus is framed.
// Painted by these widgets and set as palettes and fonts: a style sheet gave the same look, but
// polishing it when the main window took the page in cost a sixth of the start-up.
#include <QColor>
#include <QFont>
#include <QFrame>
#include <QPushButton>
#include <QStyledItemDelegate>

class QLabel;
class QListWidget;

namespace WelcomeLook {

inline const QColor Page{0xf3, 0xf5, 0xf9};
inline const QColor Ink{0x1f, 0x27, 0x33};       // captions and plain entries
inline const QColor Muted{0x5b, 0x64, 0x72};     // the heading's small lines
inline const QColor HintInk{0x8a, 0x93, 0xa3};   // what an empty list says
inline const QColor Title{0xc6, 0x28, 0x28};
inline const QColor Link{Qt::darkBlue};          // navy
inline const QColor LinkHover{0x1a, 0x4f, 0xb0};

// A label in the ink and font given; pointSize 0 keeps the size.
void setLabelLook(QLabel *label, const QColor &ink, int pointSize = 0, QFont::Weight weight = QFont::Normal,
                  bool italic = false);
// A list without frame or background whose entries the delegate below paints.
void setListLook(QListWidget *list);
// The page's colour under a widget that fills it.
void setPageBackground(QWidget *widget);

}  // namespace WelcomeLook

// One group of the page: white, with a thin grey border and round corners.
class WelcomeCard : public QFrame {
public:
    using QFrame::QFrame;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// A link: its icon and text at the left, navy, underlined under the pointer and with the focus,
// framed with the focus; no button face.
class WelcomeLink : public QPushButton {
public:
    WelcomeLink(const QIcon &icon, const QString &text, QWidget *parent);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
};

// A list entry: navy text with room around it, on light blue under the pointer and sky blue
// when selected, framed with the focus, all with round corners.
class WelcomeListDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

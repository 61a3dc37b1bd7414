/*
 * Builds the tip window from a word-wrapped rich-text label and a check box stacked vertically,
 * and closes it on any mouse press. Presses on the window's own area reach mousePressEvent, while
 * presses on the label are caught by the filter installed on it. The check box's clicked signal
 * sets the result that ModalResult reports.
 */
#include "fuses/FuseTipPopup.h"

#include "MiniHtml.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

FuseTipPopup::FuseTipPopup(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("fmTipPopUp"));
    // Without auto-fill the Window colour set below would not be painted behind the children.
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(0xFF, 0xFF, 0x80));
    setPalette(palette);

    HTMLabel1 = new QLabel(this);
    HTMLabel1->setObjectName(QStringLiteral("HTMLabel1"));
    HTMLabel1->setWordWrap(true);
    HTMLabel1->setTextFormat(Qt::RichText);
    HTMLabel1->setText(MiniHtml::toRichText(QStringLiteral(
        "<B>Tip:</B> compile errors caused by fuse names can be avoided by switching the code syntax "
        "to <B>Assembler</B> in the Options, Fuse Config page.")));
    // The label's events pass through eventFilter first, so a press on the text closes the window
    // before the label sees it.
    HTMLabel1->installEventFilter(this);

    chkNoShow = new QCheckBox(QStringLiteral("Do not show next time"), this);
    chkNoShow->setObjectName(QStringLiteral("chkNoShow"));
    // clicked fires only on a user's click, not on setChecked, so the result stays mbNone until
    // the box is actually clicked.
    connect(chkNoShow, &QCheckBox::clicked, this,
            [this](bool checked) { fModalResult = checked ? mbYes : mbNo; });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(HTMLabel1);
    layout->addWidget(chkNoShow);
}

void FuseTipPopup::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    close();
}

bool FuseTipPopup::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == HTMLabel1 && event->type() == QEvent::MouseButtonPress) {
        close();
        // Returning true consumes the press, so the label never handles it.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

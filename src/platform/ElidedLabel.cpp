/*
 * Keeps the whole text apart from the shown text: each new text or resize elides it again to the
 * width of contentsRect. The size hints let a layout shrink the label to one ellipsis wide while
 * asking for the whole text's width.
 */
#include "ElidedLabel.h"

ElidedLabel::ElidedLabel(const QString &text, QWidget *parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setFullText(text);
}

void ElidedLabel::setFullText(const QString &text)
{
    fFullText = text;
    // The size hint measures the whole text, so layouts must ask for it again.
    updateGeometry();
    elide();
}

QSize ElidedLabel::sizeHint() const
{
    const QMargins m = contentsMargins();
    return {fontMetrics().horizontalAdvance(fFullText) + m.left() + m.right(), QLabel::sizeHint().height()};
}

QSize ElidedLabel::minimumSizeHint() const
{
    const QMargins m = contentsMargins();
    return {fontMetrics().horizontalAdvance(QChar(0x2026)) + m.left() + m.right(), QLabel::minimumSizeHint().height()};
}

void ElidedLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    elide();
}

void ElidedLabel::elide()
{
    const QString shown = fontMetrics().elidedText(fFullText, Qt::ElideRight, contentsRect().width());
    setText(shown);
    // A tooltip appears only when the text is cut.
    setToolTip(shown == fFullText ? QString() : fFullText);
}

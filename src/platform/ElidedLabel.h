#pragma once
// A one-line label for a pane's header: it shows as much of its text as its width holds, ending
// in "…" where it is cut, with the whole text as its tooltip, and never holds the pane wider.
#include <QLabel>

class ElidedLabel : public QLabel {
public:
    explicit ElidedLabel(const QString &text = {}, QWidget *parent = nullptr);

    // The whole text; text() is the part shown.
    void setFullText(const QString &text);
    const QString &fullText() const { return fFullText; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void elide();

    QString fFullText;
};

#pragma once
// A layout that sets its items side by side, left to right, and starts a new row where the next
// one no longer fits: a row of controls or cards wraps to the width there is instead of holding
// its window wider than the screen. Its height follows its width.
#include <QLayout>
#include <QList>

class FlowLayout : public QLayout {
public:
    explicit FlowLayout(QWidget *parent = nullptr);
    ~FlowLayout() override;

    // The items of a row share the row's spare width, so every row ends at the right edge.
    void setFillRows(bool fill) { fFillRows = fill; }

    void addItem(QLayoutItem *item) override;
    int count() const override { return int(fItems.size()); }
    QLayoutItem *itemAt(int index) const override { return fItems.value(index); }
    QLayoutItem *takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect &rect) override;

private:
    // Lays the items out in the rectangle (only measuring when `place` is false); returns the
    // height the rows take.
    int arrange(const QRect &rect, bool place) const;

    QList<QLayoutItem *> fItems;
    bool fFillRows = false;
};

#pragma once
// The options dialog's colour controls: a colour box listing the standard and extended colours
// with swatches, and the cell editors of the colour grid (colour pickers and the style list).
#include "CoreTypes.h"

#include <QComboBox>
#include <QStyledItemDelegate>

#include <functional>

class ColorBox : public QComboBox {
    Q_OBJECT
public:
    explicit ColorBox(QWidget *parent = nullptr);

    TColorRef Selected() const;
    // A colour outside the list is added as an entry of its own, so it can still be shown.
    void Select(TColorRef Colour);
};

// Fills a combo box with the picker's colours, "None" last when WithNone.
void FillColourList(QComboBox &List, bool WithNone);

// Columns 1 and 2 edit with a colour list ("None" offered for backgrounds only), column 3 with
// the style list; column 0 and the title row are not edited.
class ColourGridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using ColourSetter = std::function<void(int Row, int Col, TColorRef Colour)>;
    ColourGridDelegate(ColourSetter setter, QObject *parent);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

private:
    ColourSetter fSetColour;
};

#pragma once
// The options dialog's colour controls: a colour box listing the standard and extended colours
// with swatches, and the cell editors of the colour grid (colour pickers and the style list).
#include "CoreTypes.h"

#include <QComboBox>
#include <QStyledItemDelegate>
#include <QTableWidget>

#include <functional>

class ColorBox : public QComboBox {
    Q_OBJECT
public:
    explicit ColorBox(QWidget *parent = nullptr);

    TColorRef Selected() const;
    // A colour outside the list is added as an entry of its own, so it can still be shown.
    void Select(TColorRef Colour);
};

// The colour grid, its first row and column the titles. Tab goes from cell to cell of the others
// and, after the last, on to the next control (Shift+Tab back the same way); a cell's list opens
// on a click, Alt+Down or F4, never while Tab passes through.
class ColourGrid : public QTableWidget {
    Q_OBJECT
public:
    ColourGrid(int Rows, int Columns, QWidget *parent = nullptr);

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    bool isEditable(const QModelIndex &index) const { return index.row() >= 1 && index.column() >= 1; }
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

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    ColourSetter fSetColour;
};

#include "options/ColourControls.h"

#include "ColorRef.h"
#include "options/OptionsRules.h"

#include <QAbstractItemView>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPixmap>

namespace {

constexpr int ColourRole = Qt::UserRole;

QIcon swatch(TColorRef colour)
{
    QPixmap pixmap(16, 12);
    pixmap.fill(colour == clNone ? QColor(Qt::transparent) : colorFromRef(colour));
    return QIcon(pixmap);
}

void addColour(QComboBox &list, TColorRef colour, const QString &name)
{
    list.addItem(swatch(colour), name, colour);
}

}  // namespace

void FillColourList(QComboBox &List, bool WithNone)
{
    List.clear();
    for (const NamedColour &c : PickerColours())
        addColour(List, c.Value, c.Name);
    if (WithNone)
        addColour(List, clNone, QStringLiteral("None"));
}

ColorBox::ColorBox(QWidget *parent) : QComboBox(parent)
{
    FillColourList(*this, false);
}

TColorRef ColorBox::Selected() const
{
    return currentIndex() < 0 ? clNone : currentData().toInt();
}

void ColorBox::Select(TColorRef Colour)
{
    int index = findData(Colour);
    if (index < 0) {
        addColour(*this, Colour, ColourCellText(Colour));
        index = count() - 1;
    }
    setCurrentIndex(index);
}

ColourGrid::ColourGrid(int Rows, int Columns, QWidget *parent) : QTableWidget(Rows, Columns, parent)
{
    setEditTriggers(QAbstractItemView::EditKeyPressed);
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) {
        if (isEditable(index))
            edit(index);
    });
}

QModelIndex ColourGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    if (action != MoveNext && action != MovePrevious)
        return QTableWidget::moveCursor(action, modifiers);
    // The cells in reading order; none past the last (or before the first) lets Tab leave the grid.
    const int step = action == MoveNext ? 1 : -1;
    const int cells = rowCount() * columnCount();
    const QModelIndex current = currentIndex();
    int cell = current.isValid() ? current.row() * columnCount() + current.column() : (step > 0 ? -1 : cells);
    for (cell += step; cell >= 0 && cell < cells; cell += step) {
        const QModelIndex next = model()->index(cell / columnCount(), cell % columnCount());
        if (isEditable(next))
            return next;
    }
    return {};
}

void ColourGrid::keyPressEvent(QKeyEvent *event)
{
    const bool opensList = event->key() == Qt::Key_F4 ||
                           (event->key() == Qt::Key_Down && (event->modifiers() & Qt::AltModifier));
    if (opensList && isEditable(currentIndex())) {
        edit(currentIndex());
        return;
    }
    QTableWidget::keyPressEvent(event);
}

void ColourGrid::focusInEvent(QFocusEvent *event)
{
    QTableWidget::focusInEvent(event);
    // Reached by Tab, the cell the keys act on shows as selected, as every cell Tab goes to next.
    const bool byKeys = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    if (byKeys && isEditable(currentIndex()))
        selectionModel()->select(currentIndex(), QItemSelectionModel::ClearAndSelect);
}

void ColourGrid::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    // Tab in a cell's list goes on as Tab in the grid does: to the next cell without opening
    // its list, or out of the grid after the last.
    QTableWidget::closeEditor(editor, QAbstractItemDelegate::NoHint);
    if (hint == QAbstractItemDelegate::EditNextItem || hint == QAbstractItemDelegate::EditPreviousItem) {
        setFocus(Qt::TabFocusReason);  // the list had it
        focusNextPrevChild(hint == QAbstractItemDelegate::EditNextItem);
    }
}

ColourGridDelegate::ColourGridDelegate(ColourSetter setter, QObject *parent)
    : QStyledItemDelegate(parent), fSetColour(std::move(setter))
{
}

QWidget *ColourGridDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                           const QModelIndex &index) const
{
    if (index.row() < 1 || index.row() >= ColourGridRows || index.column() < 1)
        return nullptr;
    auto *list = new QComboBox(parent);
    if (index.column() == 3)
        list->addItems(StyleChoices());
    else
        FillColourList(*list, index.column() == 2);
    // The editor keeps to its cell; only the list it drops down is wider.
    list->view()->setMinimumWidth(125);
    // One choice closes the editor and stores it.
    auto *self = const_cast<ColourGridDelegate *>(this);  // Qt hands editors out from a const call
    connect(list, &QComboBox::activated, self, [self, list] {
        emit self->commitData(list);
        emit self->closeEditor(list);
    });
    // Tab, F4, Alt+Up, Alt+Down and Escape in the dropped-down list close it as the grid's keys.
    list->view()->installEventFilter(self);
    // The list drops down as the editor opens, so one click reaches the choices; an editor
    // closed before then stays closed.
    QMetaObject::invokeMethod(
        list, [list] { if (list->isVisible()) list->showPopup(); }, Qt::QueuedConnection);
    return list;
}

void ColourGridDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *list = static_cast<QComboBox *>(editor);
    list->setCurrentIndex(list->findText(index.data().toString()));
}

void ColourGridDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    auto *list = static_cast<QComboBox *>(editor);
    if (list->currentIndex() < 0)
        return;
    if (index.column() == 3)
        model->setData(index, list->currentText());
    else
        fSetColour(index.row(), index.column(), list->currentData().toInt());
}

bool ColourGridDelegate::eventFilter(QObject *watched, QEvent *event)
{
    if (qobject_cast<QComboBox *>(watched))
        return QStyledItemDelegate::eventFilter(watched, event);  // the cell's list, the grid's editor
    // The entries it drops down are no editor of the grid's: Qt's handling of an editor's keys and
    // focus there would close the list a second time, after its choice had closed it, or as they
    // are deleted with it. Their keys are the combo box's, but for those it leaves out.
    auto *view = qobject_cast<QAbstractItemView *>(watched);
    if (!view || event->type() != QEvent::KeyPress)
        return false;
    const auto *keys = static_cast<QKeyEvent *>(event);
    const bool tab = keys->key() == Qt::Key_Tab || keys->key() == Qt::Key_Backtab;
    const bool alt = keys->modifiers() & Qt::AltModifier;
    const bool take = tab || keys->key() == Qt::Key_F4 ||
                      ((keys->key() == Qt::Key_Up || keys->key() == Qt::Key_Down) && alt);
    if (!take && keys->key() != Qt::Key_Escape)
        return false;
    // The list's view lives in the drop-down, which belongs to the editor; an editor the grid has
    // closed is hidden.
    QComboBox *list = nullptr;
    for (QObject *o = watched; o && !list; o = o->parent())
        list = qobject_cast<QComboBox *>(o);
    if (!list || !list->isVisible())
        return false;
    // Tab, F4, Alt+Up and Alt+Down take the entry pointed at, as Return does; Escape keeps the
    // cell as it was.
    if (take && view->currentIndex().isValid())
        list->setCurrentIndex(view->currentIndex().row());
    list->hidePopup();
    if (take)
        emit commitData(list);
    const bool back = keys->key() == Qt::Key_Backtab || (keys->modifiers() & Qt::ShiftModifier);
    emit closeEditor(list, !tab ? NoHint : back ? EditPreviousItem : EditNextItem);
    return true;
}

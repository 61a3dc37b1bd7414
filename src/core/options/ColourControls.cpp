#include "options/ColourControls.h"

#include "ColorRef.h"
#include "options/OptionsRules.h"

#include <QAbstractItemView>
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
    // The list drops down as the editor opens, so one click reaches the choices.
    QMetaObject::invokeMethod(list, &QComboBox::showPopup, Qt::QueuedConnection);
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

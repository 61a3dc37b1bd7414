#include "build/MessagesPane.h"

#include "build/BuildCommands.h"
#include "HelpSystem.h"
#include "MiniHtml.h"

#include <QAbstractTextDocumentLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTextDocument>
#include <QVBoxLayout>

MessagesPane *fmMessages = nullptr;

namespace {

// A mark-up entry keeps its mark-up here and shows its text; an entry without it is a literal
// line (a tool's or the compiler's words), whose text is the line itself.
constexpr int MarkupRole = Qt::UserRole;

MessageLine lineOf(const QVariant &markup, const QString &text)
{
    return markup.isValid() ? MessageLine::markup(markup.toString()) : MessageLine::literal(text);
}

MessageLine lineOf(const QListWidgetItem &item) { return lineOf(item.data(MarkupRole), item.text()); }

// Draws an entry's mark-up as rich text, and a tool's line as the literal text it is.
class MessageDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        opt.text.clear();
        opt.widget->style()->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);

        QTextDocument doc;
        fill(doc, index, opt.font);
        painter->save();
        painter->translate(opt.rect.topLeft());
        QAbstractTextDocumentLayout::PaintContext context;
        if (opt.state & QStyle::State_Selected)
            context.palette.setColor(QPalette::Text, opt.palette.color(QPalette::HighlightedText));
        doc.documentLayout()->draw(painter, context);
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QTextDocument doc;
        fill(doc, index, option.font);
        return doc.size().toSize();
    }

private:
    static void fill(QTextDocument &doc, const QModelIndex &index, const QFont &font)
    {
        doc.setDefaultFont(font);
        doc.setDocumentMargin(1);
        const MessageLine line = lineOf(index.data(MarkupRole), index.data(Qt::DisplayRole).toString());
        if (line.plain)
            doc.setPlainText(line.text);
        else
            doc.setHtml(MiniHtml::toRichText(line.text));
    }
};

}  // namespace

MessagesPane::MessagesPane(QWidget *parent) : QWidget(parent)
{
    setObjectName("fmMessages");
    lbMessages = new QListWidget(this);
    lbMessages->setObjectName("lbMessages");
    lbMessages->setFrameShape(QFrame::NoFrame);
    lbMessages->setSortingEnabled(false);
    // Every entry is one line: the list need not lay out each one to know its height.
    lbMessages->setUniformItemSizes(true);
    lbMessages->setItemDelegate(new MessageDelegate(lbMessages));
    lbMessages->installEventFilter(this);
    connect(lbMessages, &QListWidget::itemDoubleClicked, this, &MessagesPane::lbMessagesDblClick);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(lbMessages);
}

void MessagesPane::Clear() { lbMessages->clear(); }

void MessagesPane::AddLine(const QString &markup) { append(MessageLine::markup(markup)); }

void MessagesPane::AddLines(const TMessageLines &lines)
{
    // Literal lines that come together are added together: one insertion, one layout.
    QStringList literals;
    for (const MessageLine &line : lines) {
        if (line.plain) {
            literals << line.text;
            continue;
        }
        lbMessages->addItems(std::exchange(literals, {}));
        append(line);
    }
    lbMessages->addItems(literals);
}

void MessagesPane::SetLines(const TMessageLines &lines)
{
    Clear();
    AddLines(lines);
}

void MessagesPane::ShowLast() { lbMessages->scrollToBottom(); }

void MessagesPane::append(const MessageLine &line)
{
    if (line.plain) {
        lbMessages->addItem(line.text);
        return;
    }
    auto *item = new QListWidgetItem(MiniHtml::plainText(line.text));
    item->setData(MarkupRole, line.text);
    lbMessages->addItem(item);
}

TMessageLines MessagesPane::Lines() const
{
    TMessageLines lines;
    for (int i = 0; i < lbMessages->count(); ++i)
        lines << lineOf(*lbMessages->item(i));
    return lines;
}

QStringList MessagesPane::Texts() const
{
    QStringList texts;
    for (const MessageLine &line : Lines())
        texts << line.text;
    return texts;
}

void MessagesPane::lbMessagesDblClick()
{
    const QListWidgetItem *item = lbMessages->currentItem();
    if (!fHost || !item || !item->isSelected())
        return;
    const MessageLine line = lineOf(*item);
    JumpToMessage(*fHost, line.plain ? line.text : MiniHtml::plainText(line.text));
}

bool MessagesPane::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lbMessages && HelpSystem::handleHelpKey(event, [this] { emit helpRequested(hcOutputList); }))
        return true;
    return QWidget::eventFilter(watched, event);
}

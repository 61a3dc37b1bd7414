#include "build/MessagesPane.h"

#include "build/BuildCommands.h"
#include "HelpSystem.h"
#include "MiniHtml.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QListWidget>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTextDocument>
#include <QVBoxLayout>

#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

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

// The layout of an entry as the list draws it.
void fill(QTextDocument &doc, const MessageLine &line, const QFont &font)
{
    doc.setDefaultFont(font);
    doc.setDocumentMargin(1);
    if (line.plain)
        doc.setPlainText(line.text);
    else
        doc.setHtml(MiniHtml::toRichText(line.text));
}

// Draws an entry's mark-up as rich text, and a tool's line as the literal text it is. Every
// entry is as wide as the widest one: the list, whose entries are all of one size, takes that
// size from a single entry, and the scroll range must reach the end of the longest line.
class MessageDelegate : public QStyledItemDelegate {
public:
    MessageDelegate(const int &widest, QObject *parent) : QStyledItemDelegate(parent), fWidest(widest) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        opt.text.clear();
        opt.widget->style()->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);

        QTextDocument doc;
        fill(doc, entryOf(index), opt.font);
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
        fill(doc, entryOf(index), option.font);
        const QSize own = doc.size().toSize();
        return {std::max(own.width(), fWidest), own.height()};
    }

private:
    static MessageLine entryOf(const QModelIndex &index)
    {
        return lineOf(index.data(MarkupRole), index.data(Qt::DisplayRole).toString());
    }

    const int &fWidest;
};

}  // namespace

// Measures entries as the list draws them, quickly enough for the hundred thousand lines a tool
// may print: a line of Latin-1 letters by the fractional advances the drawing uses, each letter's
// own plus what shaping the pair it forms with the next adds (kerning), both learnt once per font;
// any other line by its whole text or, with tabs or mark-up, by its layout.
class MessageLineGauge {
public:
    int width(const MessageLine &line, const QFont &font)
    {
        if (!line.plain || line.text.contains(u'\t')) {
            QTextDocument doc;
            fill(doc, line, font);
            return int(std::ceil(doc.size().width()));
        }
        if (!fMetrics || font != fFont) {
            fFont = font;
            fMetrics.emplace(font);
            for (int c = 0; c < int(fAdvances.size()); ++c)
                fAdvances[c] = fMetrics->horizontalAdvance(QChar(c));
            fPairs.assign(Letters * Letters, std::numeric_limits<qreal>::quiet_NaN());
        }
        qreal advance = 0;
        int previous = -1;  // none yet
        for (const QChar c : line.text) {
            const int letter = c.unicode();
            if (letter >= Letters)
                return int(std::ceil(fMetrics->horizontalAdvance(line.text))) + Margins;
            advance += fAdvances[letter];
            if (previous >= 0)
                advance += pairAdjustment(previous, letter);
            previous = letter;
        }
        return int(std::ceil(advance)) + Margins;
    }

private:
    static constexpr int Letters = 256;
    static constexpr int Margins = 3;  // the document's margin on both sides, and the cursor's pixel

    qreal pairAdjustment(int first, int second)
    {
        qreal &adjustment = fPairs[first * Letters + second];
        if (std::isnan(adjustment))
            adjustment = fMetrics->horizontalAdvance(QString(QChar(first)) + QChar(second)) - fAdvances[first]
                         - fAdvances[second];
        return adjustment;
    }

    QFont fFont;
    std::optional<QFontMetricsF> fMetrics;
    std::array<qreal, Letters> fAdvances{};
    std::vector<qreal> fPairs;  // per pair of letters; NaN until first met
};

MessagesPane::MessagesPane(QWidget *parent) : QWidget(parent), fGauge(std::make_unique<MessageLineGauge>())
{
    setObjectName("fmMessages");
    lbMessages = new QListWidget(this);
    lbMessages->setObjectName("lbMessages");
    lbMessages->setFrameShape(QFrame::NoFrame);
    lbMessages->setSortingEnabled(false);
    // Every entry is one line: the list need not lay out each one to know its height.
    lbMessages->setUniformItemSizes(true);
    lbMessages->setItemDelegate(new MessageDelegate(fWidest, lbMessages));
    lbMessages->installEventFilter(this);
    connect(lbMessages, &QListWidget::itemDoubleClicked, this, &MessagesPane::lbMessagesDblClick);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(lbMessages);
}

MessagesPane::~MessagesPane() = default;

void MessagesPane::Clear()
{
    lbMessages->clear();
    fWidest = 0;
}

void MessagesPane::AddLine(const QString &markup) { append(MessageLine::markup(markup)); }

void MessagesPane::AddLines(const TMessageLines &lines)
{
    // Literal lines that come together are added together: one insertion, one layout.
    QStringList literals;
    for (const MessageLine &line : lines) {
        if (line.plain) {
            literals << line.text;
            measure(line);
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

void MessagesPane::ShowLast()
{
    lbMessages->scrollToBottom();
    // From the lines' start: a sideways scroll to read an earlier long line would leave the new
    // lines, short ones mostly, out of view.
    lbMessages->horizontalScrollBar()->setValue(lbMessages->horizontalScrollBar()->minimum());
}

void MessagesPane::measure(const MessageLine &line)
{
    fWidest = std::max(fWidest, fGauge->width(line, lbMessages->font()));
}

void MessagesPane::append(const MessageLine &line)
{
    measure(line);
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

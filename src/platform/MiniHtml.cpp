#include "MiniHtml.h"

#include <QHash>
#include <QRegularExpression>

namespace MiniHtml {

namespace {

struct Piece {
    bool isTag = false;
    QString text;  // the text, or the tag's inside without "<" and ">"
};

QList<Piece> pieces(const QString &mini)
{
    QList<Piece> out;
    qsizetype i = 0;
    while (i < mini.size()) {
        if (mini[i] == '<') {
            qsizetype end = mini.indexOf('>', i + 1);
            if (end < 0)
                end = mini.size();
            out << Piece{true, mini.mid(i + 1, end - i - 1)};
            i = end + 1;
        } else {
            qsizetype next = mini.indexOf('<', i);
            if (next < 0)
                next = mini.size();
            out << Piece{false, mini.mid(i, next - i)};
            i = next;
        }
    }
    return out;
}

// Text escaped for the mark-up (names from the file system) shows as the user wrote it.
QString decodeEntities(QString text)
{
    if (!text.contains('&'))
        return text;
    text.replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", "\"");
    return text.replace("&amp;", "&");
}

// Rich text folds a run of blanks into one and drops those that start the line; the lists show
// them as written. So each blank that follows a blank, or starts the line, becomes a
// non-breaking one. `afterBlank` carries the state from one run of text to the next.
QString keepBlanks(const QString &escaped, bool &afterBlank)
{
    QString out;
    for (const QChar c : escaped) {
        const bool blank = c == ' ';
        out += blank && afterBlank ? QStringLiteral("&nbsp;") : QString(c);
        afterBlank = blank;
    }
    return out;
}

QString fontColorName(const QString &tag)
{
    static const QRegularExpression color(R"(^font\b.*\bcolor\s*=\s*"?([^"\s]*))",
                                          QRegularExpression::CaseInsensitiveOption);
    const auto match = color.match(tag.trimmed());
    return match.hasMatch() ? match.captured(1) : QString();
}

}  // namespace

QColor colorByName(const QString &name)
{
    static const QHash<QString, QColor> colors{
        {"clblack", QColor(0, 0, 0)},       {"clmaroon", QColor(128, 0, 0)},
        {"clgreen", QColor(0, 128, 0)},     {"clolive", QColor(128, 128, 0)},
        {"clnavy", QColor(0, 0, 128)},      {"clpurple", QColor(128, 0, 128)},
        {"clteal", QColor(0, 128, 128)},    {"clgray", QColor(128, 128, 128)},
        {"clsilver", QColor(192, 192, 192)}, {"clred", QColor(255, 0, 0)},
        {"cllime", QColor(0, 255, 0)},      {"clyellow", QColor(255, 255, 0)},
        {"clblue", QColor(0, 0, 255)},      {"clfuchsia", QColor(255, 0, 255)},
        {"claqua", QColor(0, 255, 255)},    {"clwhite", QColor(255, 255, 255)},
    };
    return colors.value(name.toLower());
}

QString toRichText(const QString &mini)
{
    QString out;
    bool bold = false;
    bool italic = false;
    QColor color;
    bool afterBlank = true;  // a blank at the start of the line would be dropped
    for (const Piece &piece : pieces(mini)) {
        if (!piece.isTag) {
            if (piece.text.isEmpty())
                continue;
            QString style;
            if (color.isValid())
                style += "color:" + color.name() + ";";
            if (bold)
                style += "font-weight:bold;";
            if (italic)
                style += "font-style:italic;";
            out += "<span style=\"" + style + "\">" + keepBlanks(decodeEntities(piece.text).toHtmlEscaped(), afterBlank) +
                   "</span>";
            continue;
        }
        const QString tag = piece.text.trimmed().toLower();
        if (tag == "b")
            bold = true;
        else if (tag == "i")
            italic = true;
        else if (tag == "/i")
            italic = false;
        else if (tag == "/b")
            bold = false;
        else if (tag == "/font")
            color = QColor();
        else if (tag.startsWith("font"))
            color = colorByName(fontColorName(piece.text));
    }
    return out;
}

QString plainText(const QString &mini)
{
    QString out;
    for (const Piece &piece : pieces(mini))
        if (!piece.isTag)
            out += decodeEntities(piece.text);
    return out;
}

}  // namespace MiniHtml

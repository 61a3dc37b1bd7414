#include "language/KeywordDatabase.h"

#include "StringUtils.h"
#include "TextFile.h"

namespace {

const QString kEndKey = QStringLiteral("ENDKEY");

QString namePart(const QString &line)
{
    const int eq = line.indexOf('=');
    return eq < 0 ? line : line.left(eq);
}

// The value of the first attribute whose name equals `name` without regard to case.
QString attributeValue(const QStringList &attributes, const QString &name)
{
    for (const QString &line : attributes) {
        const int eq = line.indexOf('=');
        if (eq >= 0 && sameText(line.left(eq), name))
            return line.mid(eq + 1);
    }
    return QString();
}

// Hint lines keep their words apart; every other attribute is written without blanks.
QString normaliseAttribute(const QString &line)
{
    if (trimText(namePart(line)) == QLatin1String("Hint")) {
        QString hint = trimText(line);
        hint.replace(QLatin1String("&quot;"), QLatin1String("\""));
        hint.replace(QLatin1String("<br>"), QLatin1String("\n"));
        return hint;
    }
    QString compact = line;
    compact.remove(' ');
    compact.remove('\t');
    return compact;
}

// The names between the first "(" and the first ")" of a KEY line.
QStringList blockNames(const QString &keyLine)
{
    const int open = keyLine.indexOf('(');
    const int close = keyLine.indexOf(')');
    if (open < 0 || close < open)
        return {};
    QStringList names = fromDelimitedText(keyLine.mid(open + 1, close - open - 1));
    names.removeAll(QString());
    return names;
}

}  // namespace

bool KeywordDatabase::load(const QString &path)
{
    const TextLoadResult file = TextFile::load(path);
    parse(file.ok ? file.lines : QStringList());
    return file.ok;
}

void KeywordDatabase::parse(const QStringList &lines)
{
    fKeywords.clear();
    fHints.clear();
    // The last line is never taken as a KEY line, though a block may end on it.
    int i = 0;
    while (i < lines.size() - 1) {
        const QString &line = lines.at(i);
        ++i;
        if (!line.startsWith(QLatin1String("KEY")))
            continue;
        // A block without its ENDKEY runs to the end of the file and keeps what it holds.
        QStringList attributes;
        while (i < lines.size()) {
            const QString &attribute = lines.at(i++);
            attributes << normaliseAttribute(attribute);
            if (attribute == kEndKey)
                break;
        }
        readBlock(line, attributes);
    }
}

void KeywordDatabase::readBlock(const QString &keyLine, const QStringList &attributes)
{
    const QString highlighter = attributeValue(attributes, QStringLiteral("HIGHLIGHTER")).toUpper();
    // Only a hint written "Hint =" (one blank before the "=") counts.
    const QString hint = attributeValue(attributes, QStringLiteral("Hint "));
    const QString plain = hint.isEmpty() ? QString() : plainHint(hint);
    for (const QString &name : blockNames(keyLine)) {
        fKeywords << name + '=' + highlighter;
        if (!hint.isEmpty())
            fHints << name + plain;
    }
}

QString KeywordDatabase::plainHint(const QString &hint)
{
    QString text;
    text.reserve(hint.size());
    int pos = 0;
    while (pos < hint.size()) {
        const int open = hint.indexOf('<', pos);
        const int close = open < 0 ? -1 : hint.indexOf('>', open + 1);
        if (close < 0) {
            text += hint.mid(pos);
            break;
        }
        text += hint.mid(pos, open - pos);
        pos = close + 1;
    }
    text.remove('"');
    text.replace('\n', QLatin1String("<BR>"));
    return text;
}

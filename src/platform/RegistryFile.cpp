#include "RegistryFile.h"

#include "StringUtils.h"
#include "TextFile.h"

#include <QHash>

#include <utility>

namespace RegistryFile {

namespace {

const QString FirstLine = QStringLiteral("WINE REGISTRY Version 2");
// Our files carry a mark at the top and an end line, so a file cut at a line end is still
// known to be incomplete. Files from elsewhere (a Wine prefix) have neither and need neither.
const QString OwnMark = QStringLiteral(";; Tavrin Studio settings");
const QString EndMark = QStringLiteral(";; end");

// Reads a quoted text starting at text[pos] == '"'; pos ends after the closing quote.
bool readQuoted(const QString &text, qsizetype &pos, QString &out)
{
    out.clear();
    ++pos;
    while (pos < text.size()) {
        const QChar c = text[pos++];
        if (c == '"')
            return true;
        if (c != '\\') {
            out += c;
            continue;
        }
        if (pos >= text.size())
            return false;
        const QChar e = text[pos++];
        switch (e.unicode()) {
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case '0': out += QChar(0); break;
        case 'x': {
            int digits = 0;
            uint code = 0;
            while (digits < 4 && pos < text.size() && isxdigit(text[pos].toLatin1())) {
                code = code * 16 + QString(text[pos]).toUInt(nullptr, 16);
                ++pos;
                ++digits;
            }
            if (digits == 0)
                return false;
            out += QChar(char16_t(code));
            break;
        }
        default: out += e;  // \\ and \" and anything else stand for themselves
        }
    }
    return false;
}

// Text as the file holds it: a backslash before "\" and before each of `special`, line ends and
// tabs by name when `namedControls`, and every other control character or unpaired surrogate as
// "\x" with four digits, so that a following hex digit cannot join in.
QString escaped(const QString &text, QStringView special, bool namedControls)
{
    QString out;
    out.reserve(text.size() + 2);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const char16_t u = c.unicode();
        if (u == '\\' || special.contains(c)) {
            out += '\\';
            out += c;
        } else if (namedControls && (u == '\n' || u == '\r' || u == '\t')) {
            out += '\\';
            out += u == '\n' ? 'n' : u == '\r' ? 'r' : 't';
        } else if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            out += c;
            out += text[++i];
        } else if (u < 0x20 || c.isSurrogate()) {
            out += QStringLiteral("\\x%1").arg(u, 4, 16, QChar('0'));
        } else {
            out += c;
        }
    }
    return out;
}

QString quoted(const QString &text)
{
    return '"' + escaped(text, u"\"", true) + '"';
}

// A key's name in a section line, where "]" would end it early ("[" goes with it).
QString sectionName(const QString &name)
{
    return escaped(name, u"[]", false);
}

// The key path of a section line, unescaped; pos ends after "]".
bool readSectionName(const QString &line, qsizetype &pos, QString &out)
{
    out.clear();
    pos = 1;
    while (pos < line.size()) {
        const QChar c = line[pos++];
        if (c == ']')
            return true;
        if (c == '\\' && pos < line.size()) {
            const QChar e = line[pos++];
            if (e == 'x') {
                QString wrapped = QStringLiteral("\"\\x");
                while (pos < line.size() && isxdigit(line[pos].toLatin1()) && wrapped.size() < 7)
                    wrapped += line[pos++];
                qsizetype p = 0;
                QString ch;
                if (!readQuoted(wrapped + '"', p, ch))
                    return false;
                out += ch;
            } else {
                out += e;
            }
        } else {
            out += c;
        }
    }
    return false;
}

// Reads a value line; false, with the reason, when it is damaged.
bool parseValueLine(const QString &line, Value &v, QString *error)
{
    qsizetype pos = 0;
    if (line.startsWith('@')) {
        pos = 1;
    } else if (!readQuoted(line, pos, v.name)) {
        *error = QStringLiteral("a value name is cut short");
        return false;
    }
    if (pos >= line.size() || line[pos] != '=') {
        *error = QStringLiteral("a value line has no \"=\"");
        return false;
    }
    ++pos;
    const QString data = line.mid(pos);
    if (data.startsWith('"')) {
        qsizetype p = 0;
        if (!readQuoted(data, p, v.text) || !trimText(data.mid(p)).isEmpty()) {
            *error = QStringLiteral("a text value is cut short");
            return false;
        }
        v.kind = ValueKind::String;
    } else if (data.startsWith(QLatin1String("dword:"))) {
        bool ok = false;
        const QString digits = trimText(data.mid(6));
        const uint n = digits.toUInt(&ok, 16);
        if (!ok || digits.size() > 8) {
            *error = QStringLiteral("a number value is damaged");
            return false;
        }
        v.kind = ValueKind::Integer;
        v.number = qint32(n);
    } else {
        v.kind = ValueKind::Other;
        v.raw = data;
    }
    return true;
}

// Finds subkeys and values by name in constant time while a file is read: a Wine prefix's
// registry can hold thousands of keys under one parent, or of values in one key.
class NameIndex {
public:
    explicit NameIndex(Key &root) : rootKey(&root) {}

    // The key at the path below the root, created with its parents when missing.
    Key &key(const QStringList &names)
    {
        Key *k = rootKey;
        int id = 0;  // the root's
        for (const QString &name : names) {
            const auto folded = std::pair(id, foldedText(name));
            auto child = children.constFind(folded);
            if (child == children.cend()) {
                k->children.push_back(Key{name, {}, {}, {}, {}});
                child = children.insert(folded, {++lastId, k->children.size() - 1});
            }
            id = child->id;
            k = &k->children[child->position];
        }
        currentKey = k;
        currentId = id;
        return *k;
    }

    // Sets a value of the key last returned; a name given twice holds its later value.
    Value &setValue(const Value &v)
    {
        const auto folded = std::pair(currentId, foldedText(v.name));
        if (const auto at = values.constFind(folded); at != values.cend())
            return currentKey->values[*at] = v;
        values.insert(folded, currentKey->values.size());
        return currentKey->values.emplace_back(v);
    }

private:
    struct Child {
        int id;
        size_t position;  // in its parent's children
    };
    // By the parent's (or the key's) number and the folded name.
    QHash<std::pair<int, QString>, Child> children;
    QHash<std::pair<int, QString>, size_t> values;
    Key *rootKey;
    int lastId = 0;
    Key *currentKey = nullptr;
    int currentId = 0;
};

}  // namespace

Key *Key::child(const QString &childName)
{
    for (Key &c : children)
        if (sameText(c.name, childName))
            return &c;
    return nullptr;
}

const Key *Key::child(const QString &childName) const
{
    return const_cast<Key *>(this)->child(childName);
}

Value *Key::value(const QString &valueName)
{
    for (Value &v : values)
        if (sameText(v.name, valueName))
            return &v;
    return nullptr;
}

const Value *Key::value(const QString &valueName) const
{
    return const_cast<Key *>(this)->value(valueName);
}

QStringList splitPath(const QString &path)
{
    return path.split('\\', Qt::SkipEmptyParts);
}

bool parse(const QByteArray &bytes, Tree &tree, QString *error)
{
    QString reason;
    auto fail = [&](const QString &why, int lineNo) {
        if (error)
            *error = lineNo > 0 ? QStringLiteral("%1 at line %2").arg(why).arg(lineNo) : why;
        return false;
    };
    tree = Tree{};
    if (bytes.isEmpty())
        return fail(QStringLiteral("the file is empty"), 0);
    const QStringList lines = TextFile::decodeUtf8OrLatin1(bytes).split('\n');
    if (lines.isEmpty() || trimText(lines[0]) != FirstLine)
        return fail(QStringLiteral("it does not start with \"%1\"").arg(FirstLine), 1);

    bool ours = false;
    bool endSeen = false;
    QString lastLine;
    NameIndex index(tree.root);
    Key *current = nullptr;
    Value *pending = nullptr;  // a value of another kind continued on the next line
    for (int i = 1; i < lines.size(); ++i) {
        QString line = lines[i];
        if (line.endsWith('\r'))
            line.chop(1);
        if (pending) {
            pending->raw += '\n' + line;
            if (!line.endsWith('\\'))
                pending = nullptr;
            continue;
        }
        const QString trimmed = trimText(line);
        if (trimmed.isEmpty())
            continue;
        lastLine = trimmed;
        if (!current && trimmed == OwnMark) {
            ours = true;
            continue;
        }
        if (trimmed == EndMark) {
            endSeen = true;
            continue;
        }
        if (trimmed.startsWith('[')) {
            qsizetype pos = 0;
            QString path;
            if (!readSectionName(trimmed, pos, path))
                return fail(QStringLiteral("a key name is cut short"), i + 1);
            const QStringList names = splitPath(path);
            if (names.isEmpty())
                return fail(QStringLiteral("a key has no name"), i + 1);
            current = &index.key(names);
            current->suffix = trimText(trimmed.mid(pos));
            continue;
        }
        if (!current) {
            if (trimmed.startsWith(';') || trimmed.startsWith('#')) {
                tree.header << line;
                continue;
            }
            return fail(QStringLiteral("a value stands outside any key"), i + 1);
        }
        if (trimmed.startsWith('#')) {
            current->meta << trimmed;
            continue;
        }
        if (trimmed.startsWith(';'))
            continue;
        Value v;
        if (!parseValueLine(trimmed, v, &reason))
            return fail(reason, i + 1);
        Value &set = index.setValue(v);
        if (v.kind == ValueKind::Other && v.raw.endsWith('\\'))
            pending = &set;
    }
    // Our own file is whole once its end line was read, whatever was added after it by hand;
    // another (a Wine prefix's) is whole when it ends with a line end.
    const bool whole = ours ? endSeen : bytes.endsWith('\n') && !lastLine.isEmpty();
    if (pending || !whole)
        return fail(QStringLiteral("the file is cut short"), 0);
    return true;
}

namespace {

void writeKey(const Key &key, const QString &path, QByteArray &out)
{
    // Like Wine: a key is written when it holds something or is a leaf; its parents are implied.
    if (!path.isEmpty() && (!key.values.empty() || !key.meta.isEmpty() || key.children.empty())) {
        QString header = QStringLiteral("\n[") + path + ']';
        if (!key.suffix.isEmpty())
            header += ' ' + key.suffix;
        out += header.toUtf8() + '\n';
        for (const QString &m : key.meta)
            out += m.toUtf8() + '\n';
        for (const Value &v : key.values) {
            QString line = v.name.isEmpty() ? QStringLiteral("@=") : quoted(v.name) + '=';
            switch (v.kind) {
            case ValueKind::String: line += quoted(v.text); break;
            case ValueKind::Integer:
                line += QStringLiteral("dword:%1").arg(quint32(v.number), 8, 16, QChar('0'));
                break;
            case ValueKind::Other: line += v.raw; break;
            }
            out += line.toUtf8() + '\n';
        }
    }
    for (const Key &c : key.children) {
        const QString name = sectionName(c.name);
        writeKey(c, path.isEmpty() ? name : path + QLatin1String("\\\\") + name, out);
    }
}

}  // namespace

QByteArray serialize(const Tree &tree)
{
    QByteArray out = FirstLine.toUtf8() + '\n' + OwnMark.toUtf8() + '\n';
    for (const QString &h : tree.header)
        out += h.toUtf8() + '\n';
    writeKey(tree.root, QString(), out);
    return out + '\n' + EndMark.toUtf8() + '\n';
}

Key &ensureKey(Key &root, const QStringList &names)
{
    Key *k = &root;
    for (const QString &n : names) {
        Key *c = k->child(n);
        if (!c) {
            k->children.push_back(Key{n, {}, {}, {}, {}});
            c = &k->children.back();
        }
        k = c;
    }
    return *k;
}

}  // namespace RegistryFile

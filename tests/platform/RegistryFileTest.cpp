// The settings file's text: names and values of every kind read back as they were written, and
// a file read and written again keeps what it held.
#include "RegistryFile.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using namespace RegistryFile;

const QByteArray FirstLines = "WINE REGISTRY Version 2\n;; Tavrin Studio settings\n";

// Every value of the tree as "key path / value name = text", in file order.
QStringList valueLines(const Key &key, const QString &path)
{
    QStringList out;
    for (const Value &v : key.values)
        out << path + " / " + v.name + " = " + (v.kind == ValueKind::Integer ? QString::number(v.number) : v.text + v.raw);
    for (const Key &c : key.children)
        out << valueLines(c, path + '\\' + c.name);
    return out;
}

// Lines one after another, every character outside printable ASCII shown as its code.
std::string printable(const QStringList &lines)
{
    std::string out;
    for (const QString &line : lines) {
        for (const QChar c : line)
            out += c.unicode() >= 0x20 && c.unicode() < 0x7F ? std::string(1, char(c.unicode()))
                                                             : QString("<%1>").arg(c.unicode(), 0, 16).toStdString();
        out += '\n';
    }
    return out;
}

std::string listValues(const Key &key)
{
    return printable(valueLines(key, QString()));
}

Tree parsed(const QByteArray &bytes)
{
    Tree tree;
    QString error;
    EXPECT_TRUE(parse(bytes, tree, &error)) << error.toStdString() << "\n" << bytes.constData();
    return tree;
}

}  // namespace

// A key's name may hold any character but the path's "\": the section line escapes what would end
// it early, and a file from an older version, without such escapes, reads as before.
TEST(RegistryFile, KeyNamesReadBackWhateverTheyHold)
{
    const QString names[] = {"A]B", "]", "[", "[x]", "]]", "]x[", " ", " lead and trail ", "q\"uote\"", "tab\there",
                             "line\nbreak\r", QString("nul") + QChar(0), "caf\u00E9 \u20AC", "x41"};
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        Tree tree;
        Key &key = ensureKey(tree.root, {"Software", name, "Below"});
        key.values.push_back({"V", ValueKind::String, "v", 0, {}});
        ensureKey(tree.root, {"Software", name}).values.push_back({"W", ValueKind::Integer, {}, 7, {}});
        const QByteArray bytes = serialize(tree);
        EXPECT_EQ(listValues(parsed(bytes).root), listValues(tree.root)) << bytes.constData();
    }
    EXPECT_TRUE(serialize(Tree{{}, Key{{}, {}, {}, {}, {Key{"A]B", {}, {}, {}, {}}}}}).contains("\n[A\\]B]\n"));

    const QByteArray older = FirstLines + "\n[Software\\\\Caf\xC3\xA9 [1\\]\\\\Options] 1700000000\n\"A\"=\"x\"\n\n;; end\n";
    EXPECT_EQ(listValues(parsed(older).root), printable({"\\Software\\Caf\u00E9 [1]\\Options / A = x"}));
}

// Hand edits after the end line are read with the rest; only a file without it is cut short.
TEST(RegistryFile, WhatFollowsTheEndLineIsRead)
{
    const QByteArray whole = FirstLines + "\n[Software\\\\A]\n\"X\"=\"y\"\n\n;; end\n";
    const struct {
        const char *what;
        QByteArray tail;
        QStringList values;
    } cases[] = {
        {"a value", "\"Added\"=\"by hand\"\n", {"\\Software\\A / X = y", "\\Software\\A / Added = by hand"}},
        {"a key", "\n[Software\\\\B]\n\"N\"=dword:00000002\n", {"\\Software\\A / X = y", "\\Software\\B / N = 2"}},
        {"a comment and blank lines", "\n; note\n\n", {"\\Software\\A / X = y"}},
        {"a value without a line end", "\"Last\"=\"z\"", {"\\Software\\A / X = y", "\\Software\\A / Last = z"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const Tree tree = parsed(whole + c.tail);
        EXPECT_EQ(listValues(tree.root), printable(c.values));
        EXPECT_EQ(listValues(parsed(serialize(tree)).root), printable(c.values));
    }
    Tree tree;
    QString error;
    EXPECT_FALSE(parse(whole.left(whole.indexOf(";; end")), tree, &error));
    EXPECT_EQ(error, "the file is cut short");
}

// Values made of random pieces whose reading is known: characters in UTF-8, bytes that are no part
// of UTF-8 (each the character of its own number, as Wine reads them), and escapes. What is read
// is written back so that it reads the same, and writing that again changes nothing.
TEST(RegistryFile, ValuesOfAnyBytesReadBackTheSame)
{
    struct Piece {
        QByteArray bytes;
        QString text;
    };
    const QList<Piece> pieces = {
        {"a", "a"}, {" ", " "}, {"\t", "\t"}, {"=", "="}, {"]", "]"}, {"[", "["}, {";", ";"}, {"#", "#"}, {"@", "@"},
        {"\\\\", "\\"}, {"\\\"", "\""}, {"\\n", "\n"}, {"\\r", "\r"}, {"\\t", "\t"}, {"\\0", QString(QChar(0))},
        {"\\x00e9", "\u00E9"}, {"\\xd800", QString(QChar(0xD800))}, {"\\xdfff", QString(QChar(0xDFFF))},
        {"\xC3\xA9", "\u00E9"}, {"\xE2\x82\xAC", "\u20AC"}, {"\xF0\x9F\x98\x80", "\U0001F600"},
        {"\xEF\xBF\xBF", "\uFFFF"}, {"\xEF\xBB\xBF", QString(QChar(0xFEFF))}, {"\xEF\xBF\xBD", "\uFFFD"},
        {QByteArray("\x00", 1), QString(QChar(0))}, {"\x7F", "\x7F"}, {"\x01", "\x01"},
    };
    std::mt19937 rng(280101);
    const auto pick = [&rng](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(rng)); };

    for (int round = 0; round < 300; ++round) {
        QByteArray file = FirstLines;
        QStringList expected;
        for (int k = 0; k < 1 + pick(4); ++k) {
            const QString keyName = "K" + QString::number(k);
            file += "\n[Software\\\\" + keyName.toUtf8() + "]\n";
            for (int v = 0; v < 1 + pick(4); ++v) {
                QByteArray bytes;
                QString text;
                bool afterStrayByte = false;
                for (int p = 0; p < pick(12); ++p) {
                    if (pick(3) == 0) {
                        // A byte that starts no valid sequence here: a lead byte is never followed by
                        // another stray byte, which could complete it.
                        const int stray = 0x80 + pick(0x80);
                        if (afterStrayByte && stray < 0xC0)
                            continue;
                        bytes += char(stray);
                        text += QChar(stray);
                        afterStrayByte = stray >= 0xC0;
                        continue;
                    }
                    const Piece &piece = pieces[pick(int(pieces.size()))];
                    bytes += piece.bytes;
                    text += piece.text;
                    afterStrayByte = false;
                }
                const QString name = "V" + QString::number(v);
                file += "\"" + name.toUtf8() + "\"=\"" + bytes + "\"\n";
                expected << "\\Software\\" + keyName + " / " + name + " = " + text;
            }
        }
        file += "\n;; end\n";
        SCOPED_TRACE(file.toHex(' ').toStdString());

        const Tree first = parsed(file);
        ASSERT_EQ(listValues(first.root), printable(expected));
        const QByteArray written = serialize(first);
        const Tree again = parsed(written);
        ASSERT_EQ(listValues(again.root), printable(expected)) << written.toHex(' ').toStdString();
        ASSERT_EQ(serialize(again), written);
    }
}

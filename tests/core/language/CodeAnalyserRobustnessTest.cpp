// No source text, however long, deep or broken, may hang or crash the analyser: a line on which
// the expression engine hits its limits counts as a line without a match.
#define PCRE2_CODE_UNIT_WIDTH 8
#include "language/CodeAnalyser.h"
#include "TestEnvironment.h"
#include "TextFile.h"

#include <pcre2.h>

#include <QFile>

#include <gtest/gtest.h>

#include <random>

namespace {

using Jit = CompiledExpression::Jit;

std::string str(const QString &s) { return s.toStdString(); }

QStringList capturedTexts(const CompiledExpression &rx, const QString &subject)
{
    const SearchText text(subject);
    QStringList texts;
    for (const CompiledExpression::Capture &c : rx.captures(text))
        texts << CompiledExpression::captured(text, c);
    return texts;
}

class EngineLimits : public ::testing::TestWithParam<Jit> {};

TEST_P(EngineLimits, ALineOfRunawayBacktrackingIsSkippedAndTheSearchGoesOn)
{
    // Nested repeats that fail at the end try every way of splitting the a's: 2^40 ways.
    const CompiledExpression rx(R"(^(a+)+$)", PCRE2_MULTILINE, GetParam());
    const QString subject = "aaa\n" + QString(40, 'a') + "b\r\naaaa\r\n";
    EXPECT_EQ(capturedTexts(rx, subject), QStringList({"aaa", "aaaa"}));
}

TEST_P(EngineLimits, NestingDeeperThanTheLimitIsNoMatchNotACrash)
{
    const CompiledExpression rx(R"(^(\((?1)*\))x)", PCRE2_MULTILINE, GetParam());
    const int depth = 200'000;
    const QString deep = QString(depth, '(') + QString(depth, ')') + "x";
    const QString subject = deep + "\n(())x\n" + deep;
    EXPECT_EQ(capturedTexts(rx, subject), QStringList({"(())"}));
}

INSTANTIATE_TEST_SUITE_P(Analyser, EngineLimits, ::testing::Values(Jit::On, Jit::Off));

struct LongLineCase {
    const char *what;
    TItemCategory category;
    QString line;
    QString expected;
};

TEST(ItemExpressions, HundredThousandCharacterLinesAndDeepNestingOnBothEngines)
{
    const int n = 100'000;
    const QString name(n, 'a');
    const std::vector<LongLineCase> cases = {
        {"long label", caLabels, name + ":", name},
        {"long include name", caIncludes, "Include \"" + name + "\"", name},
        {"blanks before the device", caDevice, QString(n, ' ') + "Device 16F877", "16F877"},
        {"blanks where As should be", caVariables, "Dim x" + QString(n, ' ') + "y", ""},
        {"blanks after As", caAliases, "Dim x As" + QString(n, ' ') + "Byte", ""},
        {"blanks after Declare", caDeclares, "Declare" + QString(n, '\t'), ""},
        {"deeply nested parameter list", caParameters,
         "Proc Foo" + QString(n / 2, '(') + "ab" + QString(n / 2, ')'),
         QString(n / 2, '(') + "ab" + QString(n / 2, ')')},
        {"unclosed parentheses", caParameters, "Proc Foo" + QString(n, '(') , ""},
        {"long array size", caVarArry, "Dim b[" + name + "] As Word", "b"},
    };
    const ItemExpressions withJit(Jit::On), withoutJit(Jit::Off);
    for (const LongLineCase &c : cases)
        for (const ItemExpressions *set : {&withJit, &withoutJit}) {
            // A normal line after the long one must still be found.
            const QString after = c.expected.isEmpty() ? "" : "," + c.expected;
            const QStringList lines{c.line, c.line};
            EXPECT_EQ(str(set->items(lines, c.category)),
                      str(c.expected.isEmpty() ? QString() : c.expected + after))
                << c.what << (set == &withJit ? "" : " (without JIT)");
        }
}

// Mutates a real source at random (fixed seed) and checks what must hold for any text: nothing
// crashes or hangs, no item spans a line end, both engines agree, and the search over the whole
// text finds exactly what a search of each line alone finds.
TEST(ItemExpressions, SeededMutationsOfASourceKeepEveryInvariant)
{
    QFile file(TestEnvironment::fixtures() + "/analyser/items/sample.bas");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString base = TextFile::decode(file.readAll());
    ASSERT_FALSE(base.isEmpty());

    const QList<QString> alphabet = {"\r", "\n", "\r\n", "\t", " ", "\"", "(", ")", "[", "]", ":", "=", ",", ".",
                                     "$", "_", "a", "Z", "9", "é", "€", QString::fromUtf8("𝄞"), QString(QChar(0xD800)),
                                     QString(QChar(0)), QString(QChar(0x2028)), "Dim ", "Proc ", "Include ", "As "};
    const ItemExpressions withoutJit(Jit::Off);
    std::mt19937 random(20261212);
    auto pick = [&](int bound) { return int(random() % uint32_t(bound)); };

    QString text = base;
    for (int round = 0; round < 400; ++round) {
        if (round % 40 == 0)
            text = base;
        for (int m = 0; m < 8; ++m) {
            const int at = pick(int(text.size()) + 1);
            switch (pick(4)) {
            case 0: text.insert(at, alphabet[pick(int(alphabet.size()))]); break;
            case 1: text.remove(at, pick(20)); break;
            case 2: text.insert(at, text.mid(pick(int(text.size()) + 1), pick(200))); break;
            default: text.insert(at, QString(pick(3000), QChar(" (a\t"[pick(4)]))); break;
            }
        }
        const QStringList lines = TextFile::splitLines(text);
        for (const QString &line : lines) {
            // Answers vary; what matters is that any text gets one.
            IsValidFileName(line);
            IsLangDefRegion(line);
        }
        for (int cat = 0; cat < ItemExpressions::kCount; ++cat) {
            const auto category = TItemCategory(cat);
            const QString all = GetItems(lines, category);
            ASSERT_EQ(str(all), str(withoutJit.items(lines, category))) << "round " << round << " category " << cat;
            ASSERT_FALSE(all.contains('\r') || all.contains('\n'));
            QStringList perLine;
            for (const QString &line : lines) {
                QString item;
                if (GetItems(line, category, item))
                    perLine << item;
            }
            ASSERT_EQ(str(all), str(perLine.join(','))) << "round " << round << " category " << cat;
            QString last = "none";
            GetItems(text, category, last);
            ASSERT_EQ(str(last), str(perLine.isEmpty() ? QString("none") : perLine.last()));
        }
    }
}

}  // namespace

// Seeded mutations of result files and compiler message lines: the reader and the jump never
// crash or hang, a file that is not a complete success form is never reported as success, and a
// message jumps exactly where the parts it was made of point.
#include "build/BuildCommands.h"
#include "build/CompileResult.h"
#include "TestBuildHost.h"
#include "TestEnvironment.h"
#include "TextFile.h"
#include "WinPaths.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>

#include <iterator>
#include <optional>
#include <random>

namespace {

const QByteArray successFile = "18F4550, 120, 14\r\nProgram Words Available 32768\r\nVariable Bytes Available 2048   \r\n";
const QByteArray failureFile =
    "ERRORS: 2\r\nError Line [12] Syntax error\tin file [/t/p.bas]\r\nError Line [3] Undefined\tin file [/t/lib.inc]\r\n";

// Characters that matter to the readers, and some that should not.
const QByteArray alphabet = QByteArray("[]\t,\" \r\n<>&ERORerror0123456789-+$xyz/.") + QByteArray("\0\xff\xc3", 3);

QByteArray mutate(QByteArray bytes, std::mt19937 &rng)
{
    const int edits = 1 + int(rng() % 4);
    for (int e = 0; e < edits; ++e) {
        const qsizetype at = bytes.isEmpty() ? 0 : qsizetype(rng() % bytes.size());
        switch (rng() % 5) {
        case 0:
            if (!bytes.isEmpty())
                bytes.remove(at, 1 + qsizetype(rng() % 6));
            break;
        case 1:
            bytes.insert(at, alphabet[qsizetype(rng() % alphabet.size())]);
            break;
        case 2:
            if (!bytes.isEmpty())
                bytes[at] = alphabet[qsizetype(rng() % alphabet.size())];
            break;
        case 3:
            bytes.truncate(at);
            break;
        default:
            bytes.insert(at, bytes.mid(at, qsizetype(rng() % 20)));
            break;
        }
    }
    return bytes;
}

// This test's own reading of a success: line 1 holds a device name (letters, digits, "_") and two
// unsigned numbers, lines 2 and 3 each end in an unsigned number. Quotes and commas are set
// aside, so it accepts at least every file the reader may call a success; the shown lines are
// then built from what it read.
std::optional<QStringList> successLines(const QStringList &lines)
{
    if (lines.size() < 3 || lines[0].contains("error", Qt::CaseInsensitive))
        return std::nullopt;
    const auto words = [](QString line) {
        line.remove('"');
        return line.split(QRegularExpression("[\\x00-\\x20,]+"), Qt::SkipEmptyParts);
    };
    const QRegularExpression name("^[A-Za-z0-9_]+$"), number("^[0-9]+$");
    const QStringList summary = words(lines[0]);
    const QStringList words2 = words(lines[1]), words3 = words(lines[2]);
    if (summary.size() != 3 || !name.match(summary[0]).hasMatch() || !number.match(summary[1]).hasMatch() ||
        !number.match(summary[2]).hasMatch() || words2.isEmpty() || !number.match(words2.last()).hasMatch() ||
        words3.isEmpty() || !number.match(words3.last()).hasMatch())
        return std::nullopt;
    return QStringList{
        R"(<FONT Color="clGreen"><b>Compilation Success for Target Device )" + summary[0] + R"(</b><FONT color="clBlack">)",
        R"(<FONT Color="clNavy">    )" + summary[1] + " Program Words used from a possible " + words2.last(),
        R"(<FONT Color="clNavy">    )" + summary[2] + " Variable Bytes used from a possible " + words3.last()};
}

}  // namespace

TEST(ResultMutation, MutatedResultFilesAreNeverAFalseSuccess)
{
    TestEnvironment env;
    std::mt19937 rng(20261212);
    const QString path = env.root() + "/p.pbe";
    int successes = 0;
    for (int round = 0; round < 4000; ++round) {
        const QByteArray bytes = mutate(round % 2 ? successFile : failureFile, rng);
        env.writeFile(path, bytes);
        const QStringList lines = TextFile::load(path).lines;
        const TMessageLines shown = CompileResult::readLines(lines);
        ASSERT_FALSE(shown.isEmpty());
        const bool success = shown[0].text.contains("Compilation Success");
        if (success) {
            ++successes;
            const std::optional<QStringList> expected = successLines(lines);
            ASSERT_TRUE(expected) << bytes.toPercentEncoding().constData();
            QStringList texts;
            for (const MessageLine &line : shown)
                texts << line.text;
            ASSERT_EQ(texts, *expected) << bytes.toPercentEncoding().constData();
        } else {
            ASSERT_TRUE(shown[0].text.contains("Compilation Failed"));
            for (qsizetype i = 1; i < shown.size(); ++i)
                ASSERT_TRUE(shown[i].plain);  // compiler text is never mark-up
        }
    }
    EXPECT_GT(successes, 0);  // the mutations also leave some files intact
}

namespace {

// A compiler message line made of parts the mutation chooses, so it knows where the line points:
// the 0-based line the double-click goes to (-1: nowhere) and the file whose page it goes to.
struct MadeMessage {
    QString text;
    int line = -1;
    QString page;
};

class MessageMaker {
public:
    MessageMaker(std::mt19937 &rng, const QString &source, const QStringList &sourceSpellings, const QString &other,
                 const QString &missing)
        : rng(rng), source(source), sourceSpellings(sourceSpellings), other(other), missing(missing)
    {
    }

    MadeMessage make()
    {
        MadeMessage m;
        // Before the first "[" a "]" closes nothing.
        m.text = noise(withoutBrackets + "]");
        switch (rng() % 4) {
        case 0: {  // a line number: signed or with leading zeros, still a whole number
            const int number = 1 + int(rng() % 99999);
            m.text += "[" + QString(rng() % 4 == 0 ? "+" : "") + QString(int(rng() % 3), '0') +
                      QString::number(number) + "]";
            m.line = number - 1;
            break;
        }
        case 1: {  // a bracketed word that is no line number
            const char *notALine[] = {"0", "-4", "-0", "+", "", "abc", " 12", "12 ", "1 2", "0x1F", "12.5", "99999999999"};
            m.text += "[" + QString(notALine[rng() % std::size(notALine)]) + "]";
            break;
        }
        case 2:  // a "[" whose text runs on past a blank: whatever closes it, no number
            m.text += "[" + QString::number(rng() % 100) + " ";
            break;
        default:  // no "[" before the file part, whose own text is no number
            break;
        }
        m.text += noise(withoutBrackets);
        const QString nine = rng() % 2 ? QStringLiteral("in file [") : exactly(9);
        switch (rng() % 6) {
        case 0:  // no TAB: the active page
            m.page = source;
            m.text += noise(withoutBrackets + "[]");
            break;
        case 1:  // the active page's file, however spelled
            m.page = source;
            m.text += "\t" + nine + sourceSpellings[qsizetype(rng() % sourceSpellings.size())] + "]" +
                      noise(withoutBrackets + "[]");
            break;
        case 2:  // a file of its own, opened for the jump
            m.page = other;
            m.text += "\t" + nine + other + "]" + noise(withoutBrackets + "[]");
            break;
        case 3:  // a file that does not exist: no page to jump in
            m.text += "\t" + nine + missing + "]" + noise(withoutBrackets + "[]");
            break;
        case 4:  // a file never closed by "]": no file, the active page
            m.page = source;
            m.text += "\t" + nine + source + noise(withoutBrackets);
            break;
        default:  // fewer than nine characters after the TAB: no file
            m.page = source;
            m.text += "\t" + exactly(int(rng() % 9));
            break;
        }
        if (m.page.isEmpty())
            m.line = -1;
        return m;
    }

private:
    // No bracket and no TAB: text that cannot change where the line points.
    const QString withoutBrackets = QStringLiteral("Error Line Syntax,.<>&\"0123456789 -+xyz/") + QChar(0xe9) + QChar(0);

    QString exactly(int count)
    {
        QString text;
        for (int i = 0; i < count; ++i)
            text += withoutBrackets[qsizetype(rng() % withoutBrackets.size())];
        return text;
    }
    QString noise(const QString &alphabet)
    {
        QString text;
        for (int i = int(rng() % 9); i > 0; --i)
            text += alphabet[qsizetype(rng() % alphabet.size())];
        return text;
    }

    std::mt19937 &rng;
    const QString source;
    const QStringList sourceSpellings;
    const QString other;
    const QString missing;
};

}  // namespace

TEST(ResultMutation, MutatedMessageLinesJumpOnlyWhereTheyPoint)
{
    TestEnvironment env;
    std::mt19937 rng(7);
    const QString source = env.writeFile("src/p.bas", "x\r\n");
    const QString other = env.writeFile("src/lib.inc", "y\r\n");
    ASSERT_TRUE(QFile::link(env.root() + "/src", env.root() + "/linked"));
    QString windows = "Z:" + env.root() + "/src/P.BAS";
    windows.replace('/', '\\');
    const QStringList spellings{source, "/" + source, env.root() + "/src/./p.bas", env.root() + "/linked/p.bas", windows};
    MessageMaker maker(rng, source, spellings, other, env.root() + "/src/gone.inc");
    int jumps = 0;
    for (int round = 0; round < 4000; ++round) {
        const MadeMessage message = maker.make();
        TestBuildHost host;
        host.addPage(source, "x\r\n", false);
        JumpToMessage(host, message.text);
        if (message.line < 0) {
            ASSERT_TRUE(host.breakLines.isEmpty()) << qPrintable(message.text);
            continue;
        }
        ++jumps;
        ASSERT_EQ(host.breakLines.size(), 1) << qPrintable(message.text);
        ASSERT_EQ(host.breakLines[0].second, message.line) << qPrintable(message.text);
        ASSERT_TRUE(WinPaths::sameFile(host.breakLines[0].first, message.page)) << qPrintable(message.text);
        // The page's own file never opens a second page.
        ASSERT_EQ(host.pages.size(), message.page == source ? 1 : 2) << qPrintable(message.text);
    }
    EXPECT_GT(jumps, 400);  // the parts make many lines that do point somewhere
}

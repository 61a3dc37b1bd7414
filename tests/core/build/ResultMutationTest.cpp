// Seeded mutations of result files and compiler message lines: the reader and the jump never
// crash or hang, and a file that is not a complete success form is never reported as success.
#include "build/BuildCommands.h"
#include "build/CompileResult.h"
#include "TestBuildHost.h"
#include "TestEnvironment.h"
#include "TextFile.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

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

TEST(ResultMutation, MutatedMessageLinesJumpOnlyWhereTheyPoint)
{
    TestEnvironment env;
    std::mt19937 rng(7);
    const QString source = env.root() + "/p.bas";
    const QByteArray message = "Error Line [12] Syntax error\tin file [" + source.toUtf8() + "]";
    for (int round = 0; round < 4000; ++round) {
        const QString line = QString::fromUtf8(mutate(message, rng));
        TestBuildHost host;
        host.addPage(source, "x\r\n");
        JumpToMessage(host, line);
        const MessageLink link = parseMessageLink(line);
        if (host.breakLines.isEmpty())
            continue;
        ASSERT_EQ(host.breakLines.size(), 1);
        ASSERT_GE(link.line, 0) << qPrintable(line);
        ASSERT_EQ(host.breakLines[0].second, link.line);
        // The caret moves only in the page the message names (or the active one for none).
        if (!link.file.isEmpty()) {
            ASSERT_EQ(host.breakLines[0].first, link.file) << qPrintable(line);
        }
    }
}

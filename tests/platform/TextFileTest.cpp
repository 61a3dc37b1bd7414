/*
 * Checks the text file layer: splitting at line ends, guessing an encoding from raw bytes, saving
 * lines back in that encoding, and what a save does when it would lose characters or fails.
 * TestEnvironment gives each test its own folder. ScriptedPrompter supplies the answers to save
 * prompts, and FileSizeLimit caps how much a save may write while it lives.
 */
#include "FileSizeLimit.h"
#include "ScriptedPrompter.h"
#include "TestEnvironment.h"
#include "TextFile.h"

#include <QDir>

#include <gtest/gtest.h>

#include <random>

TEST(TextFile, SplitsAtEveryLineEndWithoutAddingAFinalEmptyLine)
{
    struct Case { const char *text; QStringList lines; };
    // CR, LF and CRLF each end one line, and a final line end adds no empty line. "\n" alone still
    // gives one empty line, and "\r\r\n" is a CR followed by a CRLF, so it ends two lines.
    const Case cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\n", {"a"}},
        {"a\r\nb\nc\rd", {"a", "b", "c", "d"}},
        {"a\r\n\r\n", {"a", ""}},
        {"\n", {""}},
        {"a\r\r\nb", {"a", "", "b"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TextFile::splitLines(QString::fromLatin1(c.text)), c.lines) << c.text;
}

// Loading splits the raw bytes before decoding them: whatever the bytes, the lines and the
// encoding must be those of decoding the whole first and splitting after.
TEST(TextFile, DecodingLineByLineGivesWhatDecodingTheWholeGives)
{
    // The pieces mix line ends, ASCII, multi-byte and cut-off sequences, NUL and byte-order marks,
    // so random joins put line ends between and beside every kind of sequence.
    const QList<QByteArray> pieces = {"\r", "\n", "\r\n", "a", " ", "\xE9", "\xC3\xA9", "\xE2\x82\xAC", "\xC3",
                                      "\x80", "\xF0\x9D\x84\x9E", QByteArray(1, '\0'), "\xEF\xBB\xBF", "\xFF\xFE"};
    // A fixed seed makes the 3000 inputs the same on every run, so a failure repeats.
    std::mt19937 random(4);
    for (int round = 0; round < 3000; ++round) {
        QByteArray bytes;
        // From zero to eleven pieces, so empty input is tried too.
        const int count = int(random() % 12);
        for (int i = 0; i < count; ++i)
            bytes += pieces[random() % pieces.size()];
        TextEncoding whole = TextEncoding::Ansi, byLine = TextEncoding::Ansi;
        const QStringList expected = TextFile::splitLines(TextFile::decode(bytes, &whole));
        // ASSERT stops at the first bad round and prints its bytes in hex so it can be reproduced.
        ASSERT_EQ(TextFile::decodeLines(bytes, &byLine), expected) << bytes.toHex().constData();
        ASSERT_EQ(byLine, whole) << bytes.toHex().constData();
    }
}

TEST(TextFile, DetectsEncodingAndSavesBackTheSameBytes)
{
    TestEnvironment env;
    struct Case { QByteArray bytes; TextEncoding encoding; QString firstLine; };
    // Each case is written, loaded, saved in the detected encoding and compared byte for byte,
    // CRLF line ends and byte-order marks included; the code-page case must carry every one of its
    // bytes through unchanged.
    const Case cases[] = {
        {"caf\xE9\r\nx\r\n", TextEncoding::Ansi, QString::fromUtf8("café")},
        {"\x80\x81\x8D\x8F\x90\x9D\xFF\r\n", TextEncoding::Ansi, QString::fromUtf8("€\u0081\u008D\u008F\u0090\u009Dÿ")},
        {"plain ascii\r\n", TextEncoding::Ansi, "plain ascii"},
        {"caf\xC3\xA9\r\n", TextEncoding::Utf8, QString::fromUtf8("café")},
        {"\xEF\xBB\xBF" "caf\xC3\xA9\r\n", TextEncoding::Utf8Bom, QString::fromUtf8("café")},
        {QByteArray("\xFF\xFE" "a\0\xE9\0\r\0\n\0", 10), TextEncoding::Utf16LE, QString::fromUtf8("aé")},
        {QByteArray("\xFE\xFF\0a\0\xE9\0\r\0\n", 10), TextEncoding::Utf16BE, QString::fromUtf8("aé")},
    };
    for (const Case &c : cases) {
        const QString path = env.writeFile("f.txt", c.bytes);
        const TextLoadResult loaded = TextFile::load(path);
        ASSERT_TRUE(loaded.ok);
        EXPECT_EQ(loaded.encoding, c.encoding) << c.bytes.toHex().constData();
        // value(0) gives an empty string rather than failing when nothing was loaded.
        EXPECT_EQ(loaded.lines.value(0), c.firstLine);
        ASSERT_TRUE(TextFile::save(path, loaded.lines, loaded.encoding).ok);
        EXPECT_EQ(env.readFile(path), c.bytes) << c.bytes.toHex().constData();
    }
}

// A text written in an encoding may be read back as another: code-page bytes that form UTF-8, a
// text that begins with what a byte-order mark looks like.
TEST(TextFile, KnowsWhetherATextReadsBackTheSame)
{
    const struct {
        QString text;
        TextEncoding encoding;
        bool same;
    } cases[] = {
        {"plain", TextEncoding::Ansi, true},
        {"caf\u00E9", TextEncoding::Ansi, true},
        {"caf\u00C3\u00A9", TextEncoding::Ansi, false},    // C3 A9: UTF-8 for "é"
        {"caf\u00C3\u00A9!\u00E9", TextEncoding::Ansi, true},  // E9 alone is no UTF-8
        {"\u00FF\u00FEab", TextEncoding::Ansi, false},      // FF FE: a UTF-16 byte-order mark
        {"\u03A9", TextEncoding::Ansi, false},              // not in the code page
        {"\u03A9", TextEncoding::Utf8, true},
        {"plain", TextEncoding::Utf8, true},
        {QString(QChar(0xFEFF)) + "x", TextEncoding::Utf8, false},
        {QString(QChar(0xFEFF)) + "x", TextEncoding::Utf8Bom, true},
        {QString(QChar(0xD800)), TextEncoding::Utf8Bom, false},
        {"\u4E2D\r\n", TextEncoding::Utf16BE, true},
    };
    // The message names the encoding by its display name, so a failing row shows which encoding
    // was meant.
    for (const auto &c : cases)
        EXPECT_EQ(TextFile::readsBackSame(c.text, c.encoding), c.same)
            << c.text.toStdString() << " as " << TextFile::encodingName(c.encoding).toStdString();
}

TEST(TextFile, AsksBeforeSavingCharactersTheEncodingCannotHold)
{
    TestEnvironment env;
    ScriptedPrompter prompter;
    const QString path = env.writeFile("f.bas", "old\r\n");
    const QStringList lines{QString::fromUtf8("Ω here")};

    // The answer is queued before the save that asks for it. Cancel must leave the file untouched
    // and report cancelled, not a plain failure.
    prompter.answer(mbCancel);
    TextSaveResult r = TextFile::save(path, lines, TextEncoding::Ansi);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.cancelled);
    EXPECT_EQ(env.readFile(path), "old\r\n");

    // Yes switches the save to UTF-8 with a byte-order mark, and the result reports the encoding
    // actually written.
    prompter.answer(mbYes);
    r = TextFile::save(path, lines, TextEncoding::Ansi);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.encoding, TextEncoding::Utf8Bom);
    EXPECT_EQ(env.readFile(path), QByteArray("\xEF\xBB\xBF") + QString::fromUtf8("Ω here\r\n").toUtf8());
    // One prompt per save attempt.
    EXPECT_EQ(prompter.messages().size(), 2);
}

TEST(TextFile, FailedSaveSaysWhyAndLeavesTheOldFile)
{
    TestEnvironment env;
    // A folder that does not exist makes the save fail with a message, and loading a missing file
    // fails too.
    const TextSaveResult r = TextFile::save(env.root() + "/missing/folder/x.bas", {"a"}, TextEncoding::Ansi);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.isEmpty());
    EXPECT_FALSE(TextFile::load(env.root() + "/nothing.bas").ok);

    // The disk fills up half-way: the old file stays whole, and no part-written file is left.
    const QString path = env.writeFile("old.bas", "old text\r\n");
    TextSaveResult full;
    {
        // The cap holds only inside this block, so the checks below run with it lifted.
        const FileSizeLimit limit(4);
        full = TextFile::save(path, {"a longer new text"}, TextEncoding::Ansi);
    }
    EXPECT_FALSE(full.ok);
    EXPECT_FALSE(full.error.isEmpty());
    EXPECT_EQ(env.readFile(path), QByteArray("old text\r\n"));
    // Hidden entries are listed too, so a leftover temporary file whose name starts with a dot
    // would also show.
    EXPECT_EQ(QDir(env.root()).entryList(QDir::Files | QDir::Hidden), QStringList{"old.bas"});
}

TEST(TextFile, KeepsPermissionsOfTheFileItReplaces)
{
    TestEnvironment env;
    const QString path = env.writeFile("tool.sh", "#!/bin/sh\r\n");
    // Only the owner's bits are set beforehand; the save replaces the file but must carry the
    // execute bit over.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ASSERT_TRUE(TextFile::save(path, {"#!/bin/sh", "true"}, TextEncoding::Ansi).ok);
    EXPECT_TRUE(QFileInfo(path).permissions() & QFile::ExeOwner);
}

// The clip list file: cutting dropped text into lines, the exact bytes written, reading back
// every block whatever its lines hold, and damaged files rejected whole.
#include "editor/ClipListFile.h"
#include "FileSizeLimit.h"
#include "TestEnvironment.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {
// Reads a file from the cliplist fixtures; a missing file gives an empty array, so a golden
// comparison fails instead of crashing.
QByteArray fixture(const QString &name)
{
    QFile f(TestEnvironment::fixtures() + "/cliplist/" + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
}  // namespace

// CRLF, LF and CR all split lines. A trailing break adds no empty last line, so "\n" gives one
// empty line and "" gives none.
TEST(ClipListFile, SplitClipTextAtEveryKindOfLineBreak)
{
    using ClipListFile::SplitClipText;
    EXPECT_EQ(SplitClipText("a\r\nb\r\nc\r\n"), (QStringList{"a", "b", "c"}));  // three full lines
    EXPECT_EQ(SplitClipText("part"), QStringList{"part"});                     // part of one line
    EXPECT_EQ(SplitClipText(""), QStringList{});
    EXPECT_EQ(SplitClipText("a\r\n\r\nb"), (QStringList{"a", "", "b"}));
    EXPECT_EQ(SplitClipText("a\nb\rc"), (QStringList{"a", "b", "c"}));
    EXPECT_EQ(SplitClipText("\n"), QStringList{""});
}

TEST(ClipListFile, WritesTheGoldenBytes)
{
    // Each block is its lines plus a number, stored in the file as Image; Format must match the
    // fixture byte for byte, including an empty list.
    EXPECT_EQ(ClipListFile::Format({{{"x = 1"}, 0}}), fixture("one-block.XVClips"));
    EXPECT_EQ(ClipListFile::Format({}), fixture("empty.XVClips"));
}

TEST(ClipListFile, LinesThatLookLikeTheFormatComeBackAsTheyWere)
{
    // Lines that equal "[End]" or "Lines=7", an empty block, and blank or tab-only lines must come
    // back unchanged. The block's line count, not its text, decides where the block ends.
    const QList<CodeBlock> blocks{
        {{"Dim a As Byte", ""}, 0}, {{}, 3}, {{"[End]", "Lines=7", "", "  \ttab"}, 0}};
    EXPECT_EQ(ClipListFile::Format(blocks), fixture("markers-inside.XVClips"));
    const ClipFileResult read = ClipListFile::Parse(fixture("markers-inside.XVClips"));
    ASSERT_TRUE(read.ok) << read.error.toStdString();
    EXPECT_EQ(read.blocks, blocks);
}

TEST(ClipListFile, ReadsLineFeedsAByteOrderMarkAndTrailingBlankLines)
{
    // A byte-order mark, LF-only breaks and blank lines after the final [End] are accepted, and
    // line text is decoded as UTF-8.
    const ClipFileResult read =
        ClipListFile::Parse("\xEF\xBB\xBF[XVClips]\nVersion=1\nBlocks=1\n[Block]\nImage=2\nLines=1\n\xC3\xA9t\xC3\xA9\n[End]\n\n\n");
    ASSERT_TRUE(read.ok);
    EXPECT_EQ(read.blocks, (QList<CodeBlock>{{{QString::fromUtf8("\xC3\xA9t\xC3\xA9")}, 2}}));
}

TEST(ClipListFile, DamagedFilesGiveNoBlocks)
{
    const QByteArray good = fixture("one-block.XVClips");
    // Each entry changes the good file in one place; Parse must reject the whole file with an
    // error and return no blocks at all.
    const QList<QByteArray> damaged{
        "",
        "hello",
        QByteArray(good).replace("Version=1", "Version=2"),
        QByteArray(good).replace("Blocks=1", "Blocks=2"),       // a block missing
        QByteArray(good).replace("Blocks=1", "Blocks=-1"),
        QByteArray(good).replace("Lines=1", "Lines=5"),         // cut short
        QByteArray(good).replace("Lines=1", "Lines=x"),
        QByteArray(good).replace("Image=0", "Image="),
        QByteArray(good).replace("[End]\r\n", ""),              // no end
        good + "x = 2\r\n",                                     // text after the end
    };
    for (const QByteArray &bytes : damaged) {
        SCOPED_TRACE(bytes.toStdString());
        const ClipFileResult read = ClipListFile::Parse(bytes);
        EXPECT_FALSE(read.ok);
        EXPECT_TRUE(read.blocks.isEmpty());
        EXPECT_FALSE(read.error.isEmpty());
    }
}

TEST(ClipListFile, WriteThenReadAFile)
{
    TestEnvironment env;
    const QString path = env.root() + "/clips.XVClips";
    const QList<CodeBlock> blocks{{{"a", "b"}, 1}};
    QString error;
    ASSERT_TRUE(ClipListFile::Write(path, blocks, &error)) << error.toStdString();
    EXPECT_EQ(ClipListFile::Read(path).blocks, blocks);
    // Reading a missing file and writing into a missing folder both fail.
    EXPECT_FALSE(ClipListFile::Read(env.root() + "/missing.XVClips").ok);
    EXPECT_FALSE(ClipListFile::Write(env.root() + "/no/such/folder/x.XVClips", blocks, &error));

    // A full disk: the list written before stays whole.
    const QByteArray before = env.readFile(path);
    {
        // While full is in scope the write fails, and the file must still hold the bytes from the
        // earlier write.
        const FileSizeLimit full(4);
        EXPECT_FALSE(ClipListFile::Write(path, {{{"c"}, 2}}, &error));
    }
    EXPECT_EQ(env.readFile(path), before);
}

/*
 * Tests KeywordDatabase, which reads KEY(...) ... ENDKEY blocks into two lists: "name=CLASS"
 * entries from the HIGHLIGHTER line, and "name hint" entries from a Hint line whose markup
 * plainHint strips. Table tests feed lines straight to parse. Other tests go through load, which
 * decodes the encoding a file carries and empties both lists when the file is missing. A seeded
 * test damages the fixture database over many rounds to show the reader neither crashes nor hangs.
 */
#include "language/KeywordDatabase.h"
#include "TestEnvironment.h"

#include <QFileInfo>
#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

// One table row: a label printed on failure, the input lines, and the keywords and hints expected
// in order.
struct ParseCase {
    const char *name;
    QStringList lines;
    QStringList keywords;
    QStringList hints;
};

// A new database per row, so no row sees another row's entries.
void expectParses(const ParseCase &c)
{
    KeywordDatabase db;
    db.parse(c.lines);
    EXPECT_EQ(db.keywords(), c.keywords) << c.name;
    EXPECT_EQ(db.hints(), c.hints) << c.name;
}

}  // namespace

TEST(KeywordDatabase, ReadsBlocksAsTheFileWritesThem)
{
    // Each name in a KEY line gets its own entry sharing the block's class and hint. An unended
    // block ignores later KEY lines until the next ENDKEY, so B is lost. KEY must be upper case,
    // while ENDKEY must be the whole line.
    const ParseCase cases[] = {
        {"two names share the class and the hint",
         {"KEY(Print, HRSOut)", "HIGHLIGHTER=KEYWORD", "Hint = <i>Item</i>", "ENDKEY", ""},
         {"Print=KEYWORD", "HRSOut=KEYWORD"},
         {"Print Item", "HRSOut Item"}},
        {"blanks around = and a lower-case class",
         {"KEY(Dim)", "  HIGHLIGHTER = keyworddeclare ", "ENDKEY", ""},
         {"Dim=KEYWORDDECLARE"}, {}},
        {"attribute names in any case",
         {"KEY(Dim)", "highLighter=keyword", "ENDKEY", ""}, {"Dim=KEYWORD"}, {}},
        {"no HIGHLIGHTER gives an empty class", {"KEY(A)", "ENDKEY"}, {"A="}, {}},
        {"blanks also separate names, quotes group",
         {"KEY(Dim As \"Two Words\")", "HIGHLIGHTER=KEYWORD", "ENDKEY", ""},
         {"Dim=KEYWORD", "As=KEYWORD", "Two Words=KEYWORD"}, {}},
        {"empty names are skipped", {"KEY(, A,)", "HIGHLIGHTER=KEYWORD", "ENDKEY", ""},
         {"A=KEYWORD"}, {}},
        {"names stop at the first )", {"KEY(A) (B)", "ENDKEY", ""}, {"A="}, {}},
        {"a KEY line without parentheses names nothing",
         {"KEYS", "HIGHLIGHTER=KEYWORD", "ENDKEY", "KEY(B)", "ENDKEY"}, {"B="}, {}},
        {") before ( names nothing", {"KEY)A(", "ENDKEY", ""}, {}, {}},
        {"the first HIGHLIGHTER counts",
         {"KEY(A)", "HIGHLIGHTER=KEYWORDASM", "HIGHLIGHTER=KEYWORD", "ENDKEY", ""},
         {"A=KEYWORDASM"}, {}},
        {"the KEY test counts case", {"key(A)", "ENDKEY", "Key(B)", "ENDKEY", ""}, {}, {}},
        {"the last line opens no block", {"; db", "KEY(A)"}, {}, {}},
        {"a file ending on its block's ENDKEY", {"KEY(A)", "ENDKEY"}, {"A="}, {}},
        {"ENDKEY only when the whole line is ENDKEY",
         {"KEY(A)", " ENDKEY", "endkey", "HIGHLIGHTER=KEYWORD", "ENDKEY", "KEY(B)", "ENDKEY", ""},
         {"A=KEYWORD", "B="}, {}},
        {"lines between blocks are ignored",
         {"HIGHLIGHTER=KEYWORD", "KEY(A)", "ENDKEY", "Hint = x", "KEY(B)", "ENDKEY", ""},
         {"A=", "B="}, {}},
        {"a block without ENDKEY keeps what was read",
         {"KEY(A)", "HIGHLIGHTER=KEYWORD", "Hint = <b>x</b>"},
         {"A=KEYWORD"}, {"A x"}},
        {"an unended block swallows the blocks after it up to an ENDKEY",
         {"KEY(A)", "HIGHLIGHTER=KEYWORD", "KEY(B)", "HIGHLIGHTER=KEYWORDASM", "ENDKEY", "KEY(C)", "ENDKEY"},
         {"A=KEYWORD", "C="}, {}},
        {"empty file", {}, {}, {}},
    };
    for (const ParseCase &c : cases)
        expectParses(c);
}

TEST(KeywordDatabase, TakesHintsOnlyFromHintWithOneBlankBeforeTheEquals)
{
    // A hint comes only from a line whose trimmed text begins with "Hint =". The rest is appended
    // to the name as is, so "Hint = Pin" gives "High Pin" and "Hint =(<i>s</i>)" gives "Len(s)".
    const ParseCase cases[] = {
        {"Hint = gives the value with its leading blank",
         {"KEY(High)", "Hint = <i>Pin</i>", "ENDKEY", ""}, {"High="}, {"High Pin"}},
        {"indented hint line", {"KEY(High)", "   Hint = Pin   ", "ENDKEY", ""}, {"High="}, {"High Pin"}},
        {"Hint= without a blank gives none", {"KEY(High)", "Hint=Pin", "ENDKEY", ""}, {"High="}, {}},
        {"two blanks give none", {"KEY(High)", "Hint  = Pin", "ENDKEY", ""}, {"High="}, {}},
        {"HINT in capitals gives none", {"KEY(High)", "HINT = Pin", "ENDKEY", ""}, {"High="}, {}},
        {"an empty hint gives none", {"KEY(High)", "Hint =", "ENDKEY", ""}, {"High="}, {}},
        {"no blank after the =", {"KEY(Len)", "Hint =(<i>s</i>)", "ENDKEY", ""}, {"Len="}, {"Len(s)"}},
        {"entities, tags and line breaks",
         {"KEY(Include)", "Hint = &quot;<i>File</i>&quot;<br>Inserts a file", "ENDKEY", ""},
         {"Include="}, {"Include File<BR>Inserts a file"}},
        {"an upper-case <BR> in the file is a tag", {"KEY(A)", "Hint = x<BR>y", "ENDKEY", ""}, {"A="}, {"A xy"}},
        {"blanks inside the hint stay",
         {"KEY(For)", "Hint = <i>Var</i> = <i>Start</i> To <i>End</i>", "ENDKEY", ""},
         {"For="}, {"For Var = Start To End"}},
    };
    for (const ParseCase &c : cases)
        expectParses(c);
}

TEST(KeywordDatabase, StripsMarkupWithoutLosingTextOrLooping)
{
    struct Case { QString hint; QString plain; };
    // A tag runs from "<" to the first ">" after it, so in "x <<b>> y" the text "<<b>" goes and
    // one ">" stays. Quotes are dropped and a newline becomes "<BR>".
    const Case cases[] = {
        {"a <i>b</i> c", "a b c"},
        {"a < b", "a < b"},                  // no ">" after the "<": the rest is kept
        {"<i>x</i> < y", "x < y"},
        {"a > b <i>c</i>", "a > b c"},       // a ">" before any "<" is text
        {"x <<b>> y", "x > y"},
        {"\"q\"\nline", "q<BR>line"},
        {"<", "<"},
        {"", ""},
        {"<>", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(KeywordDatabase::plainHint(c.hint), c.plain) << c.hint.toStdString();
}

TEST(KeywordDatabase, LoadsTheInstallationDatabase)
{
    // The installation keeps its keyword database in the folder above the compiler folder.
    KeywordDatabase db;
    ASSERT_TRUE(db.load(QFileInfo(TestEnvironment::fixtureCompiler()).absolutePath() + "/database.mcd"));
    EXPECT_TRUE(db.keywords().contains("HSerOut=KEYWORD"));
    EXPECT_TRUE(db.keywords().contains("HRSOut=KEYWORD"));
    EXPECT_TRUE(db.keywords().contains("Xtal=KEYWORDDECLARE"));
    EXPECT_TRUE(db.keywords().contains("$ifdef=KEYWORDPREPROCESSOR"));
    EXPECT_TRUE(db.hints().contains("Include FileName<BR>Inserts a source or library file"));
    EXPECT_TRUE(db.hints().contains("DelayMS Milliseconds"));
    // Every keyword entry from the fixture is checked to hold no blank.
    for (const QString &k : db.keywords())
        EXPECT_FALSE(k.contains(' ')) << k.toStdString();
}

TEST(KeywordDatabase, MissingFileGivesEmptyLists)
{
    TestEnvironment env;
    KeywordDatabase db;
    // Entries from an earlier parse are gone after a failed load, so a missing file never leaves
    // stale keywords.
    db.parse({"KEY(A)", "ENDKEY"});
    EXPECT_FALSE(db.load(env.root() + "/nowhere/database.mcd"));
    EXPECT_TRUE(db.keywords().isEmpty());
    EXPECT_TRUE(db.hints().isEmpty());
}

TEST(KeywordDatabase, ReadsTheEncodingTheFileCarries)
{
    TestEnvironment env;
    // A UTF-8 byte order mark comes before UTF-8 text, and load must decode it so the umlauts and
    // accents survive in both lists.
    const QString path = env.writeFile("database.mcd",
        "\xEF\xBB\xBFKEY(Gr\xC3\xB6\xC3\x9F" "e)\r\nHint = \xC3\xA9t\xC3\xA9\r\nENDKEY\r\n");
    KeywordDatabase db;
    ASSERT_TRUE(db.load(path));
    EXPECT_EQ(db.keywords(), QStringList{QString::fromUtf8("Größe=")});
    EXPECT_EQ(db.hints(), QStringList{QString::fromUtf8("Größe été")});
}

// Damaged databases (seeded, so a failure repeats) must neither crash nor hang the reader.
TEST(KeywordDatabase, SurvivesDamagedFiles)
{
    KeywordDatabase fixture;
    // The undamaged fixture must load first, so a failure below comes from the damage and not from
    // the file.
    ASSERT_TRUE(fixture.load(TestEnvironment::fixtures() + "/database.mcd"));
    TestEnvironment env;
    const QByteArray original = env.readFile(TestEnvironment::fixtures() + "/database.mcd");
    // Edits insert pieces that carry syntax, including a NUL byte and a 0xFF byte, delete up to 29
    // bytes, or overwrite one byte.
    const QByteArray pieces[] = {"<", ">", "(", ")", "\"", ",", "=", "\r\n", "KEY(", "ENDKEY", "&quot;",
                                 "<br>", "Hint = ", QByteArray("\0", 1), "\xFF"};
    // A fixed seed makes every round repeat exactly.
    QRandomGenerator random(20261212);
    for (int round = 0; round < 300; ++round) {
        QByteArray bytes = original;
        const int edits = 1 + random.bounded(40);
        for (int e = 0; e < edits; ++e) {
            // at may equal the size, where an insert appends and a remove takes nothing; the
            // overwrite checks at against the size first.
            const int at = random.bounded(bytes.size() + 1);
            switch (random.bounded(3)) {
            case 0: bytes.insert(at, pieces[random.bounded(int(std::size(pieces)))]); break;
            case 1: bytes.remove(at, random.bounded(30)); break;
            default: if (at < bytes.size()) bytes[at] = char(random.bounded(256)); break;
            }
        }
        KeywordDatabase db;
        // load must succeed on any bytes. Afterwards every keyword still holds "=", and hints
        // never outnumber keywords.
        ASSERT_TRUE(db.load(env.writeFile("database.mcd", bytes))) << "round " << round;
        for (const QString &k : db.keywords())
            ASSERT_TRUE(k.contains('=')) << "round " << round;
        ASSERT_LE(db.hints().size(), db.keywords().size()) << "round " << round;
    }
}

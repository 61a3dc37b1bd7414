/*
 * Checks the search for named items in Basic source, first through a table of small cases that
 * each run the list form of GetItems on the shared expressions and on a set built without the JIT,
 * then the one-string form, which must give the last capture of the same search. Later tests check
 * that lists are searched anew on every query, that ScanItems over a list agrees with a search of
 * the whole joined text, and that a SourceItemCache kept up to date through edits equals one read
 * fresh. Tables for IsValidFileName and IsLangDefRegion follow, and the test ends with golden
 * files of the items expected from each sample source.
 */
#include "language/CodeAnalyser.h"
#include "editor/SourceItemCache.h"
#include "TestEnvironment.h"
#include "TextFile.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

using Jit = CompiledExpression::Jit;

// One table row: a category, the source lines to search and the comma-joined items the list form
// must return.
struct ItemCase {
    const char *what;
    TItemCategory category;
    QStringList lines;
    QString expected;  // the list form's answer
    // Needed where an item holds a comma itself: "(pA As Byte, pB As Word)" split at commas would
    // end in " pB As Word)", so the whole list is given here.
    QString last = {};  // the one-string form's answer, when not the last entry of `expected`
};

// Both sides go through std::string so that gtest prints a mismatch as readable text.
std::string str(const QString &s) { return s.toStdString(); }

// gtest finds this by argument lookup and names a failing row by its description instead of a byte
// dump.
void PrintTo(const ItemCase &c, std::ostream *os) { *os << c.what; }

// Every case runs on the shared (JIT) expressions and on a set without the JIT: both engines must
// agree with the expected answers.
const ItemExpressions &withoutJit()
{
    // Built on the first call and kept for every later case, so the expressions without the JIT
    // are compiled once.
    static const ItemExpressions set(Jit::Off);
    return set;
}

const std::vector<ItemCase> &itemCases()
{
    // Built once and handed whole to ValuesIn; the "device without a name" row shows that an empty
    // capture still takes its place in the list, before its comma.
    static const std::vector<ItemCase> cases = {
        {"device with blanks and =", caDevice, {"Device = 18F452"}, "18F452"},
        {"device indented, lower case, no blanks", caDevice, {"  device=pic18f452"}, "pic18f452"},
        {"longer keyword is no device line", caDevice, {"Devices 18F452"}, ""},
        {"two device lines in source order", caDevice, {"Device = 18F452", "Device = 16F877"}, "18F452,16F877"},
        {"device without a name gives one empty entry", caDevice, {"Device =", "Device = 16F877"}, ",16F877"},
        {"the next search is no new line start", caDevice, {"Device = 18F452 Device = 16F877"}, "18F452"},
        {"tab indent and upper case", caDevice, {"x = 1", "\tDEVICE 16f877a"}, "16f877a"},
        {"multi-byte text before the device", caDevice, {"' Grüße aus Köln €", "Device = 16F877"}, "16F877"},
        {"empty source", caDevice, {}, ""},
        {"duplicates stay", caDevice, {"Device 16F877", "Device 16F877"}, "16F877,16F877"},

        {"include in quotes", caIncludes, {"Include \"lib.inc\""}, "lib.inc"},
        {"include name with a blank is one item", caIncludes, {"Include \"my lib.inc\""}, "my lib.inc"},
        {"unquoted include keeps trailing blanks", caIncludes, {"Include lib.inc   ' c"}, "lib.inc   "},
        {"drive letter path gives the letter", caIncludes, {"Include \"C:\\x\\lib.inc\""}, "C"},
        {"a name keeps its folders after backslashes", caIncludes, {"Include \"sub\\Two.Inc\""}, "sub\\Two.Inc"},
        {"a name keeps its folders after slashes", caIncludes, {"Include \"sub/deeper/a.inc\""}, "sub/deeper/a.inc"},
        {"empty quotes give an empty entry", caIncludes, {"Include \"\"", "Include \"b.inc\""}, ",b.inc"},
        {"include needs a separator", caIncludes, {"Include"}, ""},

        {"declare names its first word", caDeclares, {"Declare Xtal = 20"}, "Xtal"},
        {"declare with digits and underscore", caDeclares, {"Declare  LCD_DTPin PORTB.4"}, "LCD_DTPin"},
        {"declare of a digit", caDeclares, {"Declare 1x"}, ""},
        {"xtal number", caXtal, {"Declare Xtal = 20"}, "20"},
        {"xtal stops at the point", caXtal, {"Declare Xtal = 7.3728"}, "7"},
        {"xtal without blanks before it", caXtal, {"DeclareXtal 4"}, "4"},
        {"xtal without a value", caXtal, {"Declare Xtal"}, ""},

        {"symbol", caConstants, {"Symbol LED = PORTB.0"}, "LED"},
        {"symbol with underscore start", caConstants, {"Symbol _x = 1"}, "_x"},

        {"simple byte", caVariables, {"Dim x As Byte"}, "x"},
        {"array is no simple variable", caVariables, {"Dim buf[16] As Byte"}, ""},
        {"string with length", caVariables, {"Dim s As String * 20"}, "s"},
        {"type taken as a prefix", caVariables, {"Dim x As Bytes"}, "x"},
        {"alias is no variable", caVariables, {"Dim led As PORTB.0"}, ""},
        {"code is no variable", caVariables, {"Dim t As Code"}, ""},
        {"names of several lines", caVariables, {"Dim a As Word", "a = 1", "  dim B as sdword"}, "a,B"},

        {"array", caVarArry, {"Dim buf[16] As Byte"}, "buf"},
        {"array of strings is not one", caVarArry, {"Dim s[20] As String"}, ""},
        {"array with empty size", caVarArry, {"Dim b[] As Word"}, "b"},
        {"array with a named size", caVarArry, {"Dim b[cSize] As Float"}, "b"},

        {"alias of a port bit", caAliases, {"Dim led As PORTB.0"}, "led"},
        {"code is no alias", caAliases, {"Dim t As Code"}, ""},
        {"the look-ahead refuses a type prefix", caAliases, {"Dim x As Codex"}, ""},
        {"nothing after As is an alias", caAliases, {"Dim x As"}, "x"},
        {"blanks are not given back to pass the look-ahead", caAliases, {"Dim x As  Byte"}, ""},
        {"a type is no alias", caAliases, {"Dim x As Bit"}, ""},

        {"label", caLabels, {"Main:"}, "Main"},
        {"blank before the colon", caLabels, {"Main :"}, ""},
        {"label starts with a letter", caLabels, {"_x:"}, ""},
        {"indented label with a statement", caLabels, {"  Loop2: GoTo Loop2"}, "Loop2"},

        {"sub after a tab", caSubs, {"\tSub Init"}, "Init"},
        {"procedure with parameters", caProcedures, {"Proc Foo(pA As Byte, pB As Word)"}, "Foo"},
        {"procedure without parameters", caProcedures, {"Proc Foo()"}, "Foo"},
        {"preprocessor define", caPreprocessor, {"$define DEBUG"}, "DEBUG"},
        {"code data", caData, {"Dim t As Code"}, "t"},
        {"byte is no code data", caData, {"Dim x As Byte"}, ""},

        {"parameter list keeps its parentheses", caParameters, {"Proc Foo(pA As Byte, pB As Word)"}, "(pA As Byte, pB As Word)",
         "(pA As Byte, pB As Word)"},
        {"one parameter", caParameters, {"Proc Foo(pA As Byte)"}, "(pA As Byte)"},
        {"empty parentheses", caParameters, {"Proc Foo()"}, ""},
        {"one character inside", caParameters, {"Proc Foo(a)"}, ""},
        {"one-character procedure name", caParameters, {"Proc F(ab)"}, ""},
        {"blank before the parenthesis", caParameters, {"Proc Foo (ab)"}, ""},
        {"procedures and lists not one to one", caParameters, {"Proc A1(x As Byte)", "Proc B2()", "Proc C3(y As Word)"},
         "(x As Byte),(y As Word)"},

        {"non-ASCII letters are no name letters", caVariables, {"Dim é As Byte"}, ""},
    };
    return cases;
}

// Each row of itemCases() becomes one instance of both tests below.
class ItemTable : public ::testing::TestWithParam<ItemCase> {};

TEST_P(ItemTable, ListFormOnBothEngines)
{
    const ItemCase &c = GetParam();
    EXPECT_EQ(str(GetItems(c.lines, c.category)), str(c.expected)) << c.what;
    // The same lines through the set without the JIT must give the identical answer.
    EXPECT_EQ(str(withoutJit().items(c.lines, c.category)), str(c.expected)) << c.what << " (without JIT)";
}

// The one-string form gives the last capture of the same search.
TEST_P(ItemTable, OneStringFormGivesTheLastItem)
{
    const ItemCase &c = GetParam();
    // A sentinel, so a miss can be told from a match whose capture is empty.
    QString result = "unchanged";
    // The lines are joined with "\r\n", so this form must find every line start inside a single
    // string.
    const bool found = GetItems(c.lines.join("\r\n"), c.category, result);
    // For example an expected ",16F877" gives "16F877"; rows whose last item holds a comma give it
    // in `last`.
    const QString last = c.last.isEmpty() ? c.expected.split(',').last() : c.last;
    // A miss is right only when the list form also found nothing and the sentinel was left as it
    // was.
    if (found)
        EXPECT_EQ(str(result), str(last)) << c.what;
    else
        EXPECT_TRUE(c.expected.isEmpty() && result == "unchanged") << c.what;
}

// Each instance gets its printed name from PrintTo, that is from the row's description.
INSTANTIATE_TEST_SUITE_P(Analyser, ItemTable, ::testing::ValuesIn(itemCases()));

TEST(GetItemsOneString, KeepsTheResultWithoutAMatchAndTakesTheLastMatch)
{
    // A value from an earlier call, which a line without a device must leave in place.
    QString result = "18F452";
    EXPECT_FALSE(GetItems(QString("x = 1"), caDevice, result));
    EXPECT_EQ(str(result), "18F452");
    // The fuse configurator feeds lines one by one into one variable and ends with the last device.
    for (const QString line : {"Device 16F877", "x = 1", "Device 18F4520", "y = 2"})
        GetItems(line, caDevice, result);
    EXPECT_EQ(str(result), "18F4520");
    // An empty capture is a match: it replaces the value.
    EXPECT_TRUE(GetItems(QString("Device ="), caDevice, result));
    EXPECT_EQ(str(result), "");
}

TEST(GetItemsOneString, EveryLineEndStartsALine)
{
    // Each line end alone, whether "\r", "\n" or "\r\n", must open a new line for the ^ of the
    // device search.
    for (const char *end : {"\r", "\n", "\r\n"}) {
        QString result;
        const QString text = QString("Device 16F877") + end + "Device 18F452" + end + "x = 1";
        ASSERT_TRUE(GetItems(text, caDevice, result)) << end;
        EXPECT_EQ(str(result), "18F452");
        // One list entry that holds line ends of its own still gives both devices, so an entry is
        // not handled as a single line.
        const QStringList lines{text};
        EXPECT_EQ(str(GetItems(lines, caDevice)), "16F877,18F452");
    }
}

// Nothing of one query may carry over into the next: a list changed between two queries is
// searched anew, never answered from its earlier state.
TEST(GetItemsList, AListChangedBetweenQueriesIsSearchedAnew)
{
    QStringList lines{"Device 16F877", "Dim x As Byte"};
    EXPECT_EQ(str(GetItems(lines, caDevice)), "16F877");
    EXPECT_EQ(str(GetItems(lines, caVariables)), "x");
    lines << "Device 18F452";
    // An appended line must show up at once, not the two-line answer of before.
    EXPECT_EQ(str(GetItems(lines, caDevice)), "16F877,18F452");
    lines[0] = "Device 12F675";
    EXPECT_EQ(str(GetItems(lines, caDevice)), "12F675,18F452");
    // The copy keeps two entries after the original drops one; both are searched separately and
    // each gets its own answer.
    const QStringList copy = lines;
    lines.removeLast();
    EXPECT_EQ(str(GetItems(copy, caDevice)), "12F675,18F452");
    EXPECT_EQ(str(GetItems(lines, caDevice)), "12F675");
    // An empty list and a list of one empty line both give an empty string.
    EXPECT_EQ(str(GetItems(QStringList(), caDevice)), "");
    EXPECT_EQ(str(GetItems(QStringList{""}, caDevice)), "");
}

// A list is searched line by line, and only for the categories whose first word a line may begin
// with; the answers must be what one search over the whole joined text finds. The lines reach
// for what a shortcut could miss: keywords spelled with Unicode case variants of their letters
// (KELVIN SIGN for "k", LONG S for "s"), entries holding line ends of their own, odd blanks.
TEST(GetItemsList, TheOnePassScanFindsWhatTheWholeTextSearchFinds)
{
    // Besides the Unicode case variants, the list holds a Dim that does not begin its line, "Dïm"
    // with a non-ASCII letter, keywords after tabs and blanks, and an empty entry next to a bare
    // "\r\n".
    const QStringList lines = {
        "Device = 18F452",
        QString::fromUtf8("\u017Fymbol cLong = 1"),
        QString::fromUtf8("\u017Fub SubLong"),
        QString::fromUtf8("\u212Aey:"),
        QString::fromUtf8("lab\u212A:"),
        QString::fromUtf8("Dim \u212Aount As Byte"),
        "Dim abBuf[16] As Byte\rSub InsideEntry\r\nProc InsideToo(pA As Byte)\nLabelInside:",
        "Include \"lib.inc\"\r",
        "\t \tDeclare Xtal = 20",
        "  $DEFINE FLAG",
        "DIM pin As PORTB.1",
        "Dim tTable As Code",
        "Loop1: GoTo Loop1",
        "x = 1 : Dim notAtStart As Byte",
        "",
        "\r\n",
        QString::fromUtf8("caf\u00E9: ' label with an accent"),
        QString::fromUtf8("D\u00EFm x As Byte"),
        "Proc\tTabbed(pX As Word), Byte",
    };
    // All fourteen categories are asked for, so every one can be compared below.
    const TItemLists scanned =
        ScanItems(lines, {caDevice, caIncludes, caDeclares, caConstants, caVariables, caVarArry, caAliases, caLabels,
                          caSubs, caProcedures, caPreprocessor, caData, caParameters, caXtal});
    // The reference joins with "\r\n" and adds one more, so the last entry ends like every other
    // line.
    const SearchText text(lines.join("\r\n") + "\r\n");
    for (int c = 0; c < ItemExpressions::kCount; ++c) {
        const auto category = TItemCategory(c);
        QStringList whole;
        for (const CompiledExpression::Capture &capture : SharedItemExpressions().expression(category).captures(text))
            whole << CompiledExpression::captured(text, capture);
        // Checked twice: the list from ScanItems and the comma-joined answer of GetItems must both
        // equal the whole-text captures.
        EXPECT_EQ(scanned[c], whole) << "category " << c;
        EXPECT_EQ(str(GetItems(lines, category)), str(whole.join(','))) << "category " << c;
    }
    // The Unicode variants are matched, as the expressions match them.
    EXPECT_TRUE(scanned[caConstants].contains("cLong"));
    // "InsideEntry" follows a '\r' inside a single entry, so line ends within an entry must start
    // lines for the scan as well.
    EXPECT_TRUE(scanned[caSubs].contains("InsideEntry"));
    // Categories not asked for stay empty.
    EXPECT_TRUE(ScanItems(lines, {caDevice})[caSubs].isEmpty());
}

// The items kept line by line follow edits: after each edit, and only the touched lines matched
// again, they are what a scan of the whole new text gives.
TEST(SourceItems, EditsKeepTheItemsOfTheWholeText)
{
    // The empty tenth line gives the "last line changed" edit an index 9 to replace.
    const QStringList start = {"Device = 18F452", "Dim bA As Byte", "x = 1", "Proc Work(pA As Byte)", "EndProc",
                               "Symbol cOne = 1", "Include \"lib.inc\"", "Loop1:", "Declare Xtal = 20", ""};
    struct Edit {
        const char *what;
        int line, removed;   // lines [line, line + removed) go ...
        QStringList added;   // ... and these take their place
    };
    const Edit edits[] = {
        {"a line changed", 2, 1, {"Dim wCount As Word"}},
        {"lines inserted", 4, 0, {"Sub Extra", "$define FLAG", "Dim abBuf[8] As Byte"}},
        {"lines removed", 1, 2, {}},
        {"a declaration taken apart", 0, 1, {"Dev"}},
        {"the last line changed", 9, 1, {"Label9:"}},
        {"lines joined", 3, 2, {"Proc Joined(pA As Byte) : EndProc"}},
        {"everything removed but a line", 0, 8, {"Device = 16F877"}},
    };
    QStringList lines = start;
    SourceItemCache items;
    items.Reset(lines);
    for (const Edit &edit : edits) {
        SCOPED_TRACE(edit.what);
        // The editor's report: the first line changed, then lines added or removed after it.
        const int removed = std::min<int>(edit.removed, int(lines.size()) - edit.line);
        for (int i = 0; i < removed; ++i)
            lines.removeAt(edit.line);
        for (int i = 0; i < edit.added.size(); ++i)
            lines.insert(edit.line + i, edit.added[i]);
        // The net change, negative when lines go: "lines removed" gives 0 - 2 = -2, "lines
        // inserted" gives 3 - 0 = 3.
        const int linesAdded = int(edit.added.size()) - removed;
        // The cache hears only the first changed line and the net count, as the editor reports an
        // edit.
        items.Edited(edit.line, linesAdded);
        QList<int> read;
        // The first callback reads one line and records its index; the second hands over the whole
        // text, and this test does not count its use.
        items.Refresh([&](int line) { read << line; return lines[line]; }, [&] { return lines; });
        // With nothing added, as in "lines removed", at most one line may be read, the one where
        // the edit was.
        EXPECT_LE(read.size(), edit.added.size() + 1);  // the lines typed in, not the whole text
        EXPECT_EQ(items.LineCount(), lines.size());
        // A full scan of the new text, with the cache's own categories, is the reference.
        const TItemLists whole = ScanItems(lines, SourceItemCache::Categories);
        const TItemLists kept = items.Items(SourceItemCache::Categories);
        for (int c = 0; c < ItemExpressions::kCount; ++c)
            EXPECT_EQ(kept[c], whole[c]) << "category " << c;
        // A cache reset on the same lines must hold equal entries in equal order, so line numbers
        // shifted by inserts and removals are checked too.
        SourceItemCache fresh;
        fresh.Reset(lines);
        const SourceItemCache::TLists &keptByLine = items.ItemsByCategory();
        const SourceItemCache::TLists &freshByLine = fresh.ItemsByCategory();
        for (int c = 0; c < ItemExpressions::kCount; ++c) {
            ASSERT_EQ(keptByLine[c].size(), freshByLine[c].size()) << "category " << c;
            for (qsizetype i = 0; i < keptByLine[c].size(); ++i) {
                EXPECT_EQ(keptByLine[c][i].Line, freshByLine[c][i].Line);
                EXPECT_EQ(keptByLine[c][i].Name, freshByLine[c][i].Name);
            }
        }
    }
}

TEST(SourceItems, AReplacedOrUnknownTextIsReadWhole)
{
    SourceItemCache items;  // nothing read yet
    // A new cache that has read nothing reports that it is not current.
    EXPECT_FALSE(items.Current());
    QStringList lines = {"Dim bA As Byte"};
    bool wholeRead = false;
    // With nothing known, Refresh has to take the whole text, not single lines.
    items.Refresh([&](int line) { return lines[line]; }, [&] { wholeRead = true; return lines; });
    EXPECT_TRUE(wholeRead);
    EXPECT_EQ(items.Items({caVariables})[caVariables], QStringList{"bA"});
    // An edit of a line the items do not have (the first line of an empty page) reads it all.
    items.Reset(QStringList());
    lines = {"Sub Typed"};
    items.Edited(0, 0);
    wholeRead = false;
    items.Refresh([&](int line) { return lines[line]; }, [&] { wholeRead = true; return lines; });
    EXPECT_TRUE(wholeRead);
    EXPECT_EQ(items.Items({caSubs})[caSubs], QStringList{"Typed"});
}

struct PredicateCase {
    QString text;
    bool expected;
};

TEST(IsValidFileName, Table)
{
    // Names of up to 254 characters pass and 255 fail; device names such as "con" fail with or
    // without an extension.
    const std::vector<PredicateCase> cases = {
        {"con", false},       {"CON.txt", false},      {"aux.c", false},       {"prn", false},
        {"console", true},    {"my project", true},    {"a.b.c", true},        {"con.text", true},
        {".x", false},        {" x", false},           {"a/b", false},         {"a\\b", false},
        {"a:b", false},       {"a*b", false},          {"a?b", false},         {"a<b", false},
        {"a|b", false},       {"", false},             {QString(254, 'a'), true}, {QString(255, 'a'), false},
        {QString(254, QChar(0xE9)), true},  // counted in characters, not bytes
    };
    for (const PredicateCase &c : cases)
        EXPECT_EQ(IsValidFileName(c.text), c.expected) << qPrintable(c.text.left(20)) << " length " << c.text.size();
}

TEST(IsLangDefRegion, Table)
{
    // "Sub Init" is false while the Proc, EndIf and Select lines are true, so not every block word
    // makes a region line.
    const std::vector<PredicateCase> cases = {
        {"Proc Foo()", true}, {"  \tPROC x", true}, {"EndIf", true},   {"Dim Done", true},  {"x = isr", true},
        {"Select x", true},   {"$ifdef A", true},   {"Sub Init", false}, {"'", false},      {"", false},
        {"x = Proc", false},  // "proc" counts only at the start
    };
    for (const PredicateCase &c : cases)
        EXPECT_EQ(IsLangDefRegion(c.text), c.expected) << qPrintable(c.text);
}

// Entry cat names TItemCategory(cat) in the golden files, so the categories must stand in the
// order of their values.
const char *const kCategoryNames[ItemExpressions::kCount] = {
    "caDevice",     "caIncludes", "caDeclares", "caConstants",    "caVariables", "caVarArry",    "caAliases",
    "caLabels",     "caSubs",     "caProcedures", "caPreprocessor", "caData",    "caParameters", "caXtal"};

// Each source under analyser/items has beside it the items of every category it must give, one
// line per category: name="items". A mismatch leaves the actual answers in a ".items.new" file.
TEST(GetItems, GoldenSources)
{
    const QDir dir(TestEnvironment::fixtures() + "/analyser/items");
    // Sorted by name, so the sources run in the same order on every run.
    const QStringList sources = dir.entryList({"*.bas"}, QDir::Files, QDir::Name);
    ASSERT_FALSE(sources.isEmpty());
    for (const QString &source : sources) {
        const QStringList lines = TextFile::loadLines(dir.filePath(source));
        QString actual;
        for (int cat = 0; cat < ItemExpressions::kCount; ++cat)
            actual += QString("%1=\"%2\"\n").arg(kCategoryNames[cat], GetItems(lines, TItemCategory(cat)));
        // The expected file is the source's name with ".items" in place of ".bas".
        const QString expectedPath = dir.filePath(QString(source).replace(".bas", ".items"));
        QFile expectedFile(expectedPath);
        ASSERT_TRUE(expectedFile.open(QIODevice::ReadOnly)) << str(expectedPath);
        const QString expected = QString::fromUtf8(expectedFile.readAll());
        // The ".new" file is written only on a mismatch; the test still fails through the
        // comparison below.
        if (actual != expected) {
            QFile out(expectedPath + ".new");
            if (out.open(QIODevice::WriteOnly))
                out.write(actual.toUtf8());
        }
        EXPECT_EQ(str(actual), str(expected)) << str(source);
    }
}

}  // namespace

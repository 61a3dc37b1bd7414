// The result file reader and the message line reader: the forms the compiler writes, the
// short and broken files it may leave, and the lines a double-click reads.
#include "build/BuildCommands.h"
#include "build/CompileResult.h"
#include "StringUtils.h"
#include "TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

// Header that every failed result starts with, compared character for character, including the
// lower-case colour name.
const QString failed = R"(<FONT Color="clRed"><b>Compilation Failed</b><FONT Color="clblack")";

// markup lines are shown as HTML and literal lines carry compiler text as plain text; the expected
// lists state the kind of each line as well as its text.
MessageLine markup(const QString &text) { return MessageLine::markup(text); }
MessageLine literal(const QString &text) { return MessageLine::literal(text); }

// name labels the case in a failure report, file holds the result file's lines, and shown holds
// the lines readLines must give for them.
struct ResultCase {
    const char *name;
    QStringList file;
    TMessageLines shown;
};

}  // namespace

TEST(CompileResult, ReadsEachFormOfTheResultFile)
{
    // For example, "18F452,1,2" with "4096" and " 512 " gives 1 of 4096 words and 2 of 512 bytes,
    // since a line holding a single item has that item as its last.
    const ResultCase cases[] = {
        {"success: device, words and bytes after commas and blanks",
         {"18F4550, 120, 14", "Program Words Available 32768", "Variable Bytes Available 2048   "},
         {markup(R"(<FONT Color="clGreen"><b>Compilation Success for Target Device 18F4550</b><FONT color="clBlack">)"),
          markup(R"(<FONT Color="clNavy">    120 Program Words used from a possible 32768)"),
          markup(R"(<FONT Color="clNavy">    14 Variable Bytes used from a possible 2048)")}},
        {"success: items separated by blanks only, extra lines ignored",
         {"16F877A 99 7", "Words 8192", "Bytes 368", "anything else"},
         {markup(R"(<FONT Color="clGreen"><b>Compilation Success for Target Device 16F877A</b><FONT color="clBlack">)"),
          markup(R"(<FONT Color="clNavy">    99 Program Words used from a possible 8192)"),
          markup(R"(<FONT Color="clNavy">    7 Variable Bytes used from a possible 368)")}},
        {"success: line 2 with a single word is its own last item",
         {"18F452,1,2", "4096", " 512 "},
         {markup(R"(<FONT Color="clGreen"><b>Compilation Success for Target Device 18F452</b><FONT color="clBlack">)"),
          markup(R"(<FONT Color="clNavy">    1 Program Words used from a possible 4096)"),
          markup(R"(<FONT Color="clNavy">    2 Variable Bytes used from a possible 512)")}},
        {"failure: lower-case word, empty message kept",
         {"compilation error(s)", "Line [3] x", ""},
         {markup(failed), literal("Line [3] x"), literal("")}},
        {"failure: ERROR anywhere in line 1",
         {"18F4550, Errors: 2, 0", "Error Line [12] a < b & c\tin file [/t/p.bas]"},
         {markup(failed), literal("Error Line [12] a < b & c\tin file [/t/p.bas]")}},
        {"failure: only the header line", {"ERROR"}, {markup(failed)}},
        {"empty file is a failure", {}, {markup(failed)}},
        {"one line is a failure showing it", {"18F4550"}, {markup(failed), literal("18F4550")}},
        {"two lines are a failure showing both",
         {"18F4550, 120, 14", "Program Words Available 32768"},
         {markup(failed), literal("18F4550, 120, 14"), literal("Program Words Available 32768")}},
        {"two items on line 1 is a failure",
         {"18F4550, 120", "Words 1", "Bytes 2"},
         {markup(failed), literal("18F4550, 120"), literal("Words 1"), literal("Bytes 2")}},
        {"empty line 3 is a failure",
         {"18F4550, 120, 14", "Words 1", ""},
         {markup(failed), literal("18F4550, 120, 14"), literal("Words 1"), literal("")}},
        {"success: quoted items",
         {R"("PIC18F4550", 1, "2")", "W \"3\"", "B 4"},
         {markup(R"(<FONT Color="clGreen"><b>Compilation Success for Target Device PIC18F4550</b><FONT color="clBlack">)"),
          markup(R"(<FONT Color="clNavy">    1 Program Words used from a possible 3)"),
          markup(R"(<FONT Color="clNavy">    2 Variable Bytes used from a possible 4)")}},
        // Line 1 of a success is a device name and two numbers, nothing else.
        {"a device that is no name is a failure",
         {"<i>&, 1, 2", "W 3", "B 4"},
         {markup(failed), literal("<i>&, 1, 2"), literal("W 3"), literal("B 4")}},
        {"bytes of a binary file are a failure",
         {QString::fromLatin1("\x98\x01\xa0\x02\xb5"), QString::fromLatin1("\x7f\xff 1"), "2"},
         {markup(failed), literal(QString::fromLatin1("\x98\x01\xa0\x02\xb5")),
          literal(QString::fromLatin1("\x7f\xff 1")), literal("2")}},
        {"a count that is no number is a failure",
         {"18F4550, 12a, 14", "W 3", "B 4"},
         {markup(failed), literal("18F4550, 12a, 14"), literal("W 3"), literal("B 4")}},
        {"a signed count is a failure",
         {"18F4550, -1, 14", "W 3", "B 4"},
         {markup(failed), literal("18F4550, -1, 14"), literal("W 3"), literal("B 4")}},
        {"a fourth item on line 1 is a failure",
         {"18F4550, 1, 2, 3", "W 3", "B 4"},
         {markup(failed), literal("18F4550, 1, 2, 3"), literal("W 3"), literal("B 4")}},
        {"an empty device is a failure",
         {", 1, 2", "W 3", "B 4"},
         {markup(failed), literal(", 1, 2"), literal("W 3"), literal("B 4")}},
        {"available words that are no number are a failure",
         {"18F4550, 1, 2", "Words \x01?", "B 4"},
         {markup(failed), literal("18F4550, 1, 2"), literal("Words \x01?"), literal("B 4")}},
        {"available bytes that are no number are a failure",
         {"18F4550, 1, 2", "W 3", "Bytes many"},
         {markup(failed), literal("18F4550, 1, 2"), literal("W 3"), literal("Bytes many")}},
    };
    // The case name is streamed into the failure message so a mismatch points at its case.
    for (const ResultCase &c : cases)
        EXPECT_EQ(CompileResult::readLines(c.file), c.shown) << c.name;
}

// Commas separate items and runs of blanks collapse. A field empty between commas is kept. A
// quoted item may hold blanks, a doubled quote gives one quote, and text right after a closing
// quote starts a new item. Empty input gives no items at all.
TEST(CompileResult, SplitsResultLinesIntoItems)
{
    const std::pair<QString, QStringList> cases[] = {
        {"18F4550, 120, 14", {"18F4550", "120", "14"}},
        {"18F4550 120 14", {"18F4550", "120", "14"}},
        {"a,,b", {"a", "", "b"}},
        {"a, ,b", {"a", "", "b"}},
        {"a,", {"a", ""}},
        {",a", {"", "a"}},
        {"  a  b  ", {"a", "b"}},
        {R"("x y",z)", {"x y", "z"}},
        {R"("x""y")", {R"(x"y)"}},
        {R"("ab"cd,e)", {"ab", "cd", "e"}},
        {"", {}},
    };
    for (const auto &[text, items] : cases)
        EXPECT_EQ(fromDelimitedText(text), items) << qPrintable(text);
}

// resultPath replaces the extension of the file name or appends .pbe when there is none; the dot
// in the folder my.dir is not taken as one. findResultFile matches the name in any case within the
// source's folder and returns the path as spelled on disk, or an empty string.
TEST(CompileResult, FindsTheResultFileBesideTheSourceInAnyCase)
{
    TestEnvironment env;
    EXPECT_EQ(CompileResult::resultPath("/a/my.dir/prog.bas"), "/a/my.dir/prog.pbe");
    EXPECT_EQ(CompileResult::resultPath("/a/my.dir/prog"), "/a/my.dir/prog.pbe");
    const QString written = env.writeFile("src/PROG.PBE", "x");
    EXPECT_EQ(CompileResult::findResultFile(env.root() + "/src/prog.bas"), written);
    EXPECT_TRUE(CompileResult::findResultFile(env.root() + "/src/other.bas").isEmpty());
}

// The line number is the text between the first "[" and the next "]". It must be a positive
// decimal that fits an int, with an optional "+" and no blanks, and it is made 0-based; anything
// else gives -1. After a TAB, nine characters (the length of "in file [") are skipped and the file
// runs to the next "]". No TAB, a short tail, no closing "]" or an empty name leave the file
// empty, meaning the active page.
TEST(MessageLink, ReadsLineAndFileOfACompilerMessage)
{
    const std::pair<QString, MessageLink> cases[] = {
        {"Error Line [12] Bad\tin file [/t/p.bas]", {11, "/t/p.bas"}},
        {"Error Line [1] Bad\tin file [/t/a b.inc]", {0, "/t/a b.inc"}},
        {"Error Line [+7] x\tin file [/t/p.bas]", {6, "/t/p.bas"}},
        {"Error [3] a < b & c", {2, ""}},                        // no TAB: the active page
        {"Error [3] x\tshort", {2, ""}},                         // TAB but nothing after it
        {"Error [3] x\tin file [/t/p.bas", {2, ""}},             // no closing bracket for the file
        {"Error [3] x\tin file []", {2, ""}},
        {"Error [3] x\t123456789/t/[a].bas]", {2, "/t/[a"}},     // the file ends at the next "]"
        {"Error Line [0] x\tin file [/t/p.bas]", {-1, "/t/p.bas"}},
        {"Error Line [-4] x", {-1, ""}},
        {"Error Line [abc] x", {-1, ""}},
        {"Error Line [0x1F] x", {-1, ""}},
        {"Error Line [ 12] x", {-1, ""}},
        {"Error Line [] x", {-1, ""}},
        {"Error Line [99999999999] x", {-1, ""}},
        {"Error [12", {-1, ""}},
        {"no bracket at all", {-1, ""}},
        {"Error ]12[ x [5]", {-1, ""}},                          // the first "[" counts
        {"", {-1, ""}},
    };
    for (const auto &[message, link] : cases)
        EXPECT_EQ(parseMessageLink(message), link) << qPrintable(message);
}

// Index 0 and -1 enable nothing. A higher index always enables the first state, and enables the
// second only while compile is enabled, for example (3, false) gives (true, false).
TEST(ProgrammerSelector, EnablesProgramForAChosenEntryOnly)
{
    const std::tuple<int, bool, ProgrammerActionStates> cases[] = {
        {-1, true, {false, false}}, {0, true, {false, false}},  {1, true, {true, true}},
        {3, false, {true, false}},  {0, false, {false, false}},
    };
    for (const auto &[index, compileEnabled, enabling] : cases)
        EXPECT_EQ(ProgrammerEnabling(index, compileEnabled), enabling) << index << compileEnabled;
}

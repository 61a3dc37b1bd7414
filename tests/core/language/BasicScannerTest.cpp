#include "language/BasicScanner.h"
#include "TestEnvironment.h"
#include "language/Styler.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

#include <vector>

namespace {

// One letter per byte: d default, c comment, n number, and element style i as 'A' + i
// (A Declares, H Tavrin keyword, J parenthesis, K preprocessor, M SFR, N bit name, O string,
// Q delimiters).
std::string letters(const std::string &styles)
{
    std::string out;
    for (char s : styles)
        out += s == scDefault ? 'd' : s == scComment ? 'c' : s == scNumber ? 'n' : char('A' + s - scElementBase);
    return out;
}

struct Scan {
    std::string styles;
    LineScan result;
};

class ScannerTest : public ::testing::Test {
protected:
    ScannerTest() : styler(HighlightStyle{}, EditorPreferences{}, TestEnvironment::fixtures() + "/database.mcd")
    {
        styler.SetWords(hiSFR, {"PORTB"});
        styler.SetWords(hiSFRBitName, {"RB0"});
    }
    Scan scan(const std::string &line, LineCarry before = {})
    {
        Scan s;
        s.styles.assign(line.size(), '?');
        s.result = BasicScanner(styler).scanLine(line.data(), line.size(), before, s.styles.data());
        s.styles = letters(s.styles);
        return s;
    }
    Styler styler;
};

}  // namespace

TEST_F(ScannerTest, StylesWordsNumbersCommentsAndStrings)
{
    struct Case { std::string line; std::string styles; bool inComment = false; bool commentAfter = false; };
    const Case cases[] = {
        {"Dim x As Byte", "AAAQdQHHQHHHH"},
        {"HIGH PORTB.0", "HHHHQMMMMMQn"},
        {"x = $FF + 10 ' note", "dQQQnnnQQQnnQcccccc"},
        {"$ifdef DEBUG", "KKKKKKQddddd"},
        {"Print \"a 'b\"", "HHHHHQOOOOOO"},
        {"Print \"open", "HHHHHQOOOOO"},
        {"y = (RB0)\r\n", "dQQQJNNNJQQ"},
        {"a (* b", "dQcccc", false, true},
        {"b *) c", "ccccQd", true, false},
        {"(* one *) x", "cccccccccQd"},
        {"\ttoggle", "dHHHHHH"},
        {"Gr\xC3\xB6\xC3\x9F" "e1", "dddddddd"},
        {"9abc $G1", "nnnnQddd"},
    };
    for (const Case &c : cases) {
        const Scan s = scan(c.line, {c.inComment, false});
        EXPECT_EQ(s.styles, c.styles) << c.line;
        EXPECT_EQ(s.result.after.inBlockComment, c.commentAfter) << c.line;
    }
}

TEST_F(ScannerTest, OpensAndClosesRegionsAtTheFirstWordOfALine)
{
    struct Case { std::string line; int change; bool inAsm = false; bool asmAfter = false; };
    const Case cases[] = {
        {"Proc Main()", 1}, {"EndProc", -1}, {"ISR HighInt", 1}, {"EndISR", -1},
        {"Do", 1}, {"Loop Until x", -1}, {"Select Case x", 1}, {"EndSelect", -1},
        {"While x < 3", 1}, {"Wend", -1}, {"Repeat", 1}, {"Until x = 0", -1},
        {"For i = 0 To 9", 1}, {"Next i", -1}, {"If x = 1 Then", 1}, {"EndIf", -1},
        {"$if X > 1", 1}, {"$ifdef DEBUG", 1}, {"$ifndef DEBUG", 1}, {"$endif", -1},
        {"Sub Init", 1}, {"EndSub", -1},
        {"  if x then", 1}, {"IF x THEN ' comment", 1}, {"If x Then (* c *)", 1},
        {"If x Then High PORTB.0", 0}, {"If x = 1 Then y = 2", 0}, {"If x", 1},
        {"x = 1 : For i = 0 To 3", 1}, {"Main: Do", 1}, {"While RB0 = 0 : Wend", 0},
        {"Do : Loop Until x", 0}, {"Next : Next", -2}, {"If x Then y = 1 : z = 2", 0},
        {"' For i", 0}, {"Exit For", 0}, {"Forward", 0}, {"x = \"a\" : EndIf", -1},
        {"(* For *) x", 0}, {"\"For\"", 0}, {"", 0},
        // An If closed on its own line, and labels named like an end word, leave the folds alone.
        {"If x = 1 Then : y = 2 : EndIf", 0}, {"  if x then : endif", 0}, {"If x Then y = 1 : EndIf", 0},
        {"If a Then : If b Then : c = 1 : EndIf : EndIf", 0}, {"If x Then : y = 2", 1},
        {"If a Then : If b Then c = 1", 1}, {"EndIf : If x Then : y = 1 : EndIf", -1},
        {"Loop:", 0}, {"  Next: x = 1", 0}, {"EndProc: Do", 1}, {"Loop :", -1}, {"x = 1 : Loop", -1},
        // A block opened and closed on the tail of a one-line If, after Then or Else, as well.
        {"If pN > 0 Then For wA = 1 To pN : HRSOut \".\" : Next", 0},
        {"If x Then While y < 3 : Inc y : Wend", 0}, {"If x Then Repeat : Inc y : Until y > 3", 0},
        {"If x Then Do : Inc y : Loop Until y > 3", 0}, {"If x Then Select y : Case 1 : z = 1 : EndSelect", 0},
        {"If x Then y = 1 Else For i = 0 To 3 : Next", 0}, {"If x Then y = 1 Else While z : Wend", 0},
        {"If x Then y = 1 Else Repeat : Until z", 0}, {"If x Then y = 1 Else Do : Loop", 0},
        {"If x Then y = 1 Else Select z : Case 1 : EndSelect", 0}, {"If a Then If b Then c = 1", 0},
        {"Else For i = 0 To 3 : Next", 0}, {"Else", 0}, {"Else : For i = 0 To 3", 1}, {"Else y = 1 : Next", -1},
        // The same on the tail of an ElseIf, whose Then is no If's: a block If before it stays open.
        {"ElseIf pN = 2 Then For bJ = 0 To 3 : HRSOut \".\" : Next", 0},
        {"ElseIf x Then While y < 3 : Inc y : Wend", 0}, {"ElseIf x Then Repeat : Inc y : Until y > 3", 0},
        {"ElseIf x Then Do : Inc y : Loop Until y > 3", 0}, {"ElseIf x Then Select y : Case 1 : EndSelect", 0},
        {"ElseIf x Then If y Then : z = 1 : EndIf", 0}, {"ElseIf x Then If y Then z = 1", 0},
        {"  elseif x then for i = 0 to 3 : next", 0}, {"ElseIf x Then : For i = 0 To 3 : Next", 0},
        {"ElseIf x = 1 Then", 0}, {"ElseIf x Then y = 1", 0}, {"ElseIf x Then For i = 0 To 3", 1},
        {"ElseIf x Then y = 1 : Next", -1}, {"ElseIf x : If y Then z = 1", 0},
        {"If a Then : b = 1 : ElseIf c Then d = 2", 1}, {"If a Then : b = 1 : ElseIf c Then d = 2 : EndIf", 0},
        // Assembler text, from an Asm beginning a statement to a line beginning with EndAsm, opens
        // and closes nothing: not a label named like an end word, nor a while ... endw of its own.
        {"Asm", 0, false, true}, {"  asm", 0, false, true}, {"Asm-", 0, false, true},
        {"x = 1 : Asm", 0, false, true}, {"Asm : For i = 0 To 3", 0, false, true},
        {"Asm:", 0}, {"' Asm", 0}, {"x = Asm", 0}, {"(* Asm *)", 0}, {"EndAsm", 0},
        {"Loop", 0, true, true}, {"Loop:", 0, true, true}, {"  bra Loop", 0, true, true},
        {"  while i < 8", 0, true, true}, {"  endw", 0, true, true}, {"Next", 0, true, true},
        {"EndProc", 0, true, true}, {"  If x Then", 0, true, true}, {"nop : EndAsm", 0, true, true},
        {"  ; EndAsm", 0, true, true}, {"EndAsm", 0, true, false}, {"  endasm", 0, true, false},
        {"EndAsm-", 0, true, false}, {"EndAsm : For i = 0 To 3", 1, true, false},
        {"EndAsm : Asm", 0, true, true}, {"' EndAsm", 0, true, true},
    };
    for (const Case &c : cases) {
        const LineScan result = scan(c.line, {false, c.inAsm}).result;
        EXPECT_EQ(result.foldChange, c.change) << c.line << (c.inAsm ? " (in Asm)" : "");
        EXPECT_EQ(result.after.inAsm, c.asmAfter) << c.line << (c.inAsm ? " (in Asm)" : "");
        EXPECT_FALSE(result.after.inBlockComment) << c.line;
    }
    EXPECT_EQ(scan("Next", {true, false}).result.foldChange, 0) << "inside a block comment";
}

// Random lines (seeded) built from the characters the rules care about: every byte gets a
// valid style and nothing is read or written outside the line.
TEST_F(ScannerTest, StylesEveryByteOfArbitraryLines)
{
    const char alphabet[] = "(*)'\" \t\r\n$.:=aZ09_\xC3\xB6";
    QRandomGenerator random(4242);
    for (int round = 0; round < 2000; ++round) {
        std::string line(std::size_t(random.bounded(40)), ' ');
        for (char &c : line)
            c = alphabet[random.bounded(int(sizeof alphabet) - 1)];
        std::vector<char> styles(line.size(), char(127));
        const std::vector<char> text(line.begin(), line.end());   // exact size, so ASan sees overruns
        BasicScanner(styler).scanLine(text.data(), text.size(), {random.bounded(2) == 1, random.bounded(2) == 1},
                                      styles.data());
        for (char s : styles)
            ASSERT_TRUE(s >= 0 && s < scStyleCount) << line;
    }
}

/*
 * Checks the Styler class with plain gtest cases and no editor. Each test builds its own Styler
 * from a highlight record whose items carry distinct colours, preferences that set the letter-case
 * rule, and the fixture keyword database. Page word lists are then filled through SetWords. The
 * tests read back word completion, keyword and hint lists, element styles, word-to-style lookup,
 * and the stylesChanged and wordsChanged signals. No Styler outlives one case or table row, so
 * state never carries from one to the next.
 */
#include "language/Styler.h"
#include "StringUtils.h"
#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The keyword, hint, version and database-spelling expectations below all depend on what this
// fixture file holds.
QString fixtureDatabase() { return TestEnvironment::fixtures() + "/database.mcd"; }

// A highlight record whose items can be told apart: item n has colour n, background 0x100 + n.
HighlightStyle numberedHighlights()
{
    HighlightStyle h;
    // The order of this array fixes each item's number: Comment gets 1, Declare 2 and so on up to
    // Delimiters 19. So Number is 11, SFRBitName 15 and SFR 16, which the element-style test
    // relies on.
    FontDetail *items[] = {&h.Comment, &h.Declare, &h.DeviceName, &h.Identifier, &h.InternalVar,
                            &h.KeywordASM, &h.KeywordImportant, &h.KeywordMacro, &h.KeywordTavrin,
                            &h.KeywordUser, &h.Number, &h.Parenthesis, &h.PreProcessor,
                            &h.PreProcessorDefine, &h.SFRBitName, &h.SFR, &h.fString, &h.Symbol,
                            &h.Delimiters};
    int n = 1;
    for (FontDetail *item : items) {
        item->Color = n;
        item->BKColor = 0x100 + n;
        ++n;
    }
    // Only this item gets a style flag; every other item keeps the style HighlightStyle gives it.
    h.KeywordTavrin.Style = fsBold;
    return h;
}

EditorPreferences prefsWith(tFormat format)
{
    EditorPreferences prefs;
    prefs.Autoformat = format;
    // Read back unchanged through HighlightColor in the element-style test.
    prefs.HighLights = 0xF0CAA6;
    return prefs;
}

}  // namespace

TEST(Styler, GivesACompletedWordTheLetterCaseOfTheFormatRule)
{
    struct Case { tFormat format; const char *typed; QString result; };
    // Each row is one word typed under one rule. fmDatabase takes the spelling from the database
    // or a page list, fmUpper and fmLower fold the word, and fmNone keeps it. A word found nowhere
    // stays as typed even under fmUpper. The größe row expects only the ASCII letters raised, so ö
    // and ß stay as typed.
    const Case cases[] = {
        {fmDatabase, "hrsout", "HRSOut"},
        {fmDatabase, "DELAYms", "DelayMS"},
        {fmDatabase, "$IFDEF", "$ifdef"},
        {fmUpper, "hrsout", "HRSOUT"},
        {fmLower, "HRSout", "hrsout"},
        {fmNone, "hRsOuT", "hRsOuT"},
        {fmDatabase, "portb", "PORTB"},          // a register name takes the register list's case
        {fmUpper, "portb", "PORTB"},
        {fmLower, "PortB", "portb"},
        {fmDatabase, "sub", "sub"},              // added to a style, not to the database
        {fmDatabase, "zzz", "zzz"},              // found nowhere
        {fmUpper, "zzz", "zzz"},
        {fmDatabase, "print", "Print"},          // the database comes before the page lists
        {fmDatabase, "rb0", "RB0"},
        {fmDatabase, "myvar", "MyVar"},
        {fmDatabase, "led_pin", "LED_Pin"},
        {fmUpper, "gr\xC3\xB6\xC3\x9F" "e", QString::fromUtf8("GRößE")},
        {fmDatabase, "", ""},
        {fmDatabase, "pp0", "pp0"},              // the fixed internal names play no part
    };
    for (const Case &c : cases) {
        // A fresh styler per row, since the format rule is given at construction.
        Styler styler(numberedHighlights(), prefsWith(c.format), fixtureDatabase());
        // The page lists use spellings that differ from the typed words, so the fmDatabase rows
        // show whose spelling wins. PRINT here loses to the database's Print.
        styler.SetWords(hiIdentifier, {"MyVar", "PRINT", QString::fromUtf8("Größe")});
        styler.SetWords(hiSFR, {"PORTB", "TRISB"});
        styler.SetWords(hiSFRBitName, {"RB0"});
        styler.SetWords(hiSymbol, {"LED_Pin"});
        // fromUtf8 turns the multi-byte row into the letters ö and ß rather than four Latin-1
        // characters.
        EXPECT_EQ(styler.CheckKeyword(QString::fromUtf8(c.typed)), c.result) << c.typed << " format " << c.format;
    }
}

TEST(Styler, CompletesAListEntryInTheLetterCaseOfTheFormatRule)
{
    struct Case { tFormat format; const char *typed; const char *entry; const char *result; };
    // The entry is the item picked from a completion list. Only fmNone keeps the typed prefix and
    // appends the rest of the entry: hSE plus rOut gives hSErOut. The other rules spell the whole
    // entry in their own case.
    const Case cases[] = {
        {fmDatabase, "hse", "HSerOut", "HSerOut"},
        {fmUpper, "hse", "HSerOut", "HSEROUT"},
        {fmLower, "HSE", "HSerOut", "hserout"},
        {fmNone, "hSE", "HSerOut", "hSErOut"},
        {fmDatabase, "po", "PORTB", "PORTB"},
    };
    for (const Case &c : cases) {
        Styler styler(numberedHighlights(), prefsWith(c.format), fixtureDatabase());
        styler.SetWords(hiSFR, {"PORTB"});
        EXPECT_EQ(styler.CompletedWord(c.typed, c.entry), c.result) << c.typed;
    }
}

TEST(Styler, ListsKeywordsOfExactlyOneClassAndTheHints)
{
    Styler styler(numberedHighlights(), prefsWith(fmDatabase), fixtureDatabase());
    // The class name must match exactly: the lower-case name and the empty name give nothing.
    // Plain KEYWORD gives its own class, starting with As, and not the classes whose names begin
    // with it.
    EXPECT_EQ(styler.GetKeywords("KEYWORDDECLARE"), "Device\r\nDeclare\r\nDim\r\nSymbol\r\nXtal\r\nConfig");
    EXPECT_EQ(styler.GetKeywords("KEYWORDUSER"), "User1");
    EXPECT_EQ(styler.GetKeywords("keyworduser"), "");
    EXPECT_EQ(styler.GetKeywords("KEYWORD").split("\r\n").first(), "As");
    EXPECT_EQ(styler.GetKeywords(""), "");
    // Hints come joined with CRLF like the keyword lists, so splitting must give Hints() back
    // entry for entry.
    const QStringList hints = styler.GetHints().split("\r\n");
    EXPECT_EQ(hints, styler.Hints());
    EXPECT_EQ(hints.first(), "Device DeviceName<BR>Selects the target microcontroller");
    EXPECT_TRUE(hints.contains("HRSOut [Item {, Item...}]"));
    EXPECT_TRUE(hints.contains("Read Address, Variable"));
    // HintFor matches a hint's first word whole and without regard to case, so the prefix Dela
    // finds nothing.
    EXPECT_EQ(styler.HintFor("delayms"), "DelayMS Milliseconds");
    EXPECT_EQ(styler.HintFor("Len"), "Len (String)");
    EXPECT_EQ(styler.HintFor("Dela"), "");
}

TEST(Styler, WithoutADatabaseIsStillBuiltAndCompletesOnlyPageWords)
{
    TestEnvironment env;
    // Both an empty path and a path to a file that does not exist must still leave a usable
    // styler.
    for (const QString &path : {QString(), env.root() + "/missing/database.mcd"}) {
        Styler styler(numberedHighlights(), prefsWith(fmDatabase), path);
        EXPECT_FALSE(styler.BuildKeywordList(path));
        EXPECT_TRUE(styler.Keywords().isEmpty());
        EXPECT_TRUE(styler.GetHints().isEmpty());
        EXPECT_EQ(styler.ElementStyle(hiQMXKwd).Words, (QStringList{"Sub", "EndSub", "ExitSub"}));
        // With no database, fmDatabase finds no spelling for print and leaves it as typed. A page
        // list still supplies the case of portb.
        EXPECT_EQ(styler.CheckKeyword("print"), "print");
        styler.SetWords(hiSFR, {"PORTB"});
        EXPECT_EQ(styler.CheckKeyword("portb"), "PORTB");
    }
}

TEST(Styler, BuildsTheSeventeenElementStylesFromTheHighlightRecord)
{
    Styler styler(numberedHighlights(), prefsWith(fmDatabase), fixtureDatabase());
    struct Row { int index; const char *caption; int colour; };
    // Colours are the numbers numberedHighlights gives each record item.
    const Row rows[] = {
        {0, "Declares", 2}, {1, "Device Name", 3}, {2, "Identifier", 4}, {3, "InternalVar", 5},
        {4, "Assembler", 6}, {5, "Important", 7}, {6, "Macro", 8}, {7, "Tavrin Keyword", 9},
        {8, "User Keyword", 10}, {9, "Parenthesis []{}()", 12}, {10, "PreProcessor", 13},
        {11, "PreProcessor Define", 14}, {12, "SFR", 16}, {13, "SFRBitName", 15},
        {14, "String (Double Quote)", 17}, {15, "Symbol", 18}, {16, "Symbols Delimiters", 19}};
    // Index 0 is Declares, not Comment. Comment and Number have no element style and are read
    // through CommentStyle and NumberStyle, so colours 1 and 11 are absent here. Also SFR at index
    // 12 takes item 16, while SFRBitName at 13 takes item 15.
    for (const Row &row : rows) {
        const StyleElement &style = styler.ElementStyle(row.index);
        EXPECT_EQ(style.Caption, row.caption);
        EXPECT_EQ(style.Font.Color, row.colour) << row.caption;
        EXPECT_EQ(style.Font.BKColor, 0x100 + row.colour) << row.caption;
    }
    EXPECT_EQ(styler.CommentStyle().Color, 1);
    EXPECT_EQ(styler.NumberStyle().Color, 11);
    EXPECT_EQ(styler.HighlightColor(), 0xF0CAA6);
    // A fixed set of 32 names: PP8 is in it but PP8H is not, although the lookup test finds pp9h.
    EXPECT_EQ(styler.ElementStyle(hiInternalVal).Words.size(), 32);
    EXPECT_TRUE(styler.ElementStyle(hiInternalVal).Words.contains("PP8"));
    EXPECT_FALSE(styler.ElementStyle(hiInternalVal).Words.contains("PP8H"));
    // The three added keywords sit at the end of the keyword list, after the database's words.
    EXPECT_EQ(styler.ElementStyle(hiQMXKwd).Words.mid(styler.ElementStyle(hiQMXKwd).Words.size() - 3),
              (QStringList{"Sub", "EndSub", "ExitSub"}));
    EXPECT_EQ(styler.ElementStyle(hiASM).Words.first(), "Asm");
    EXPECT_EQ(styler.ElementStyle(hiParenthesis).Symbols, "(){}[]");
    EXPECT_EQ(styler.ElementStyle(hiString).Kind, TStyleKind::Bracket);
    // Page lists stay empty until SetWords fills them.
    for (int page : std::initializer_list<int>{hiDeviceName, hiIdentifier, hiPreProcDefine, hiSFR, hiSFRBitName, hiSymbol})
        EXPECT_TRUE(styler.ElementStyle(page).Words.isEmpty());
    EXPECT_EQ(styler.Version(), "2.0");
    // Static: the fold regions do not depend on a Styler instance.
    EXPECT_EQ(Styler::FoldRegions().size(), 12);
}

TEST(Styler, UpdatesOneStyleFromTheOptions)
{
    Styler styler(numberedHighlights(), prefsWith(fmDatabase), fixtureDatabase());
    int changes = 0;
    QObject::connect(&styler, &Styler::stylesChanged, [&] { ++changes; });
    styler.UpdateHighlighter({0x0000FF, clNone, fsItalic | fsUnderline}, hiSFR);
    styler.UpdateHighlighter({1, 1, {}}, 17);   // no such style: nothing changes
    styler.UpdateHighlighter({1, 1, {}}, -1);
    EXPECT_EQ(styler.ElementStyle(hiSFR).Font.Color, 0x0000FF);
    EXPECT_EQ(styler.ElementStyle(hiSFR).Font.BKColor, clNone);
    EXPECT_EQ(styler.ElementStyle(hiSFR).Font.Style, fsItalic | fsUnderline);
    EXPECT_EQ(styler.ElementStyle(hiSFRBitName).Font.Color, 15);
    // One signal only: the two calls with an index outside 0..16 emit nothing.
    EXPECT_EQ(changes, 1);
}

TEST(Styler, LooksWordsUpInTheLowestStyleThatHoldsThem)
{
    Styler styler(numberedHighlights(), prefsWith(fmDatabase), fixtureDatabase());
    int changes = 0;
    QObject::connect(&styler, &Styler::wordsChanged, [&] { ++changes; });
    styler.SetWords(hiSFR, {"PORTB", "Print"});
    styler.SetWords(hiSFR, {"PORTB", "Print"});   // unchanged lists do not restyle
    styler.SetWords(hiParenthesis, {"x"});         // symbol styles take no words
    styler.SetWords(hiIdentifier, {"Dim"});
    // Two signals: the first hiSFR list and the hiIdentifier list. The repeated list and the
    // symbol style's list emit none.
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(styler.WordStyle("portb"), hiSFR);
    // Print sits both in the database keywords and in the hiSFR list, and the keyword style wins.
    // Dim likewise stays a declaration although hiIdentifier also holds it.
    EXPECT_EQ(styler.WordStyle("print"), hiQMXKwd);
    EXPECT_EQ(styler.WordStyle("dim"), hiDeclares);
    EXPECT_EQ(styler.WordStyle("$ifdef"), hiPreProc);
    EXPECT_EQ(styler.WordStyle("pp9h"), hiInternalVal);
    EXPECT_EQ(styler.WordStyle("PORTB"), -1);      // callers fold case first
    EXPECT_EQ(styler.WordStyle("nothing"), -1);
    styler.SetWords(hiSFR, {});
    EXPECT_EQ(styler.WordStyle("portb"), -1);

    // A page's lists set together tell the lexers once; lists already in place tell them nothing.
    const QStringList registers{"PORTC"}, constants{"LED"};
    // The count rises by two with this call and not at all when the same two lists are set again.
    styler.SetWords({{hiSFR, registers}, {hiSymbol, constants}});
    EXPECT_EQ(changes, 4);
    EXPECT_EQ(styler.WordStyle("portc"), hiSFR);
    EXPECT_EQ(styler.WordStyle("led"), hiSymbol);
    styler.SetWords({{hiSFR, registers}, {hiSymbol, constants}});
    EXPECT_EQ(changes, 4);
}

// A page list changed by typing names the words whose style changed, so that the lexers colour
// only the lines holding them; a word a list holds twice keeps its style until both are gone.
TEST(Styler, TellsWhichWordsChangedStyle)
{
    Styler styler(numberedHighlights(), prefsWith(fmDatabase), fixtureDatabase());
    // Sorts the reported words and joins them with spaces, so the checks ignore the order
    // LastWordChange gives. The words come back in lower case.
    auto changed = [&styler] {
        std::vector<std::string> words = styler.LastWordChange().words;
        std::sort(words.begin(), words.end());
        QStringList list;
        for (const std::string &word : words)
            list << QString::fromStdString(word);
        return list.join(' ').toStdString();
    };
    // wCount is listed twice, and the count matters below. all stays false because only named
    // words changed.
    styler.SetWords(hiIdentifier, {"wCount", "Dim", "bIndex", "wCount"});
    EXPECT_FALSE(styler.LastWordChange().all);
    EXPECT_EQ(changed(), "bindex wcount");  // "Dim" keeps the declarations' style
    styler.SetWords(hiIdentifier, {"wCount", "Dim", "bIndexX", "wCount"});
    // Renaming bIndex to bIndexX reports both: the old name loses its style and the new one gains
    // it.
    EXPECT_EQ(changed(), "bindex bindexx");
    styler.SetWords(hiIdentifier, {"wCount", "Dim", "bIndexX"});
    EXPECT_EQ(changed(), "");               // still declared once
    EXPECT_EQ(styler.WordStyle("wcount"), hiIdentifier);
    styler.SetWords(hiIdentifier, {"Dim", "bIndexX"});
    EXPECT_EQ(changed(), "wcount");
    EXPECT_EQ(styler.WordStyle("wcount"), -1);
    // The same word moved to another list: its style changes from one to the other.
    styler.SetWords({{hiIdentifier, QStringList{"Dim"}}, {hiSFR, QStringList{"bIndexX"}}});
    EXPECT_EQ(changed(), "bindexx");
    EXPECT_EQ(styler.WordStyle("bindexx"), hiSFR);
}

TEST(Styler, OffersEachCompletionWordOnceInSortedOrder)
{
    Styler styler(numberedHighlights(), prefsWith(fmDatabase), fixtureDatabase());
    styler.SetWords(hiSFR, {"PORTB", "PRINT"});
    // Database keywords and page lists are merged with case duplicates dropped. PRINT from hiSFR
    // gives way to the database's Print, and internal names such as PP0 are not offered.
    const QStringList words = styler.CompletionWords();
    EXPECT_TRUE(words.contains("PORTB"));
    EXPECT_TRUE(words.contains("Print"));
    EXPECT_FALSE(words.contains("PRINT"));
    EXPECT_FALSE(words.contains("PP0"));
    // A strictly negative compareText for every neighbouring pair proves both the sorted order and
    // that no two entries compare equal.
    for (int i = 1; i < words.size(); ++i)
        EXPECT_LT(compareText(words[i - 1], words[i]), 0) << words[i].toStdString();
}

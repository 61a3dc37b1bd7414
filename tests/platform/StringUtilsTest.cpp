/*
 * Checks the text helpers: case folding that touches only ASCII letters, a collation that puts
 * blanks, punctuation and digits before letters, quoted delimited lists that read back what they
 * wrote, blank trimming, and integer parsing with a default. Each test runs a table of cases and
 * prints the failing input beside its assertion.
 */
#include "StringUtils.h"

#include <gtest/gtest.h>

TEST(StringUtils, CompareTextFoldsOnlyAsciiLetters)
{
    EXPECT_EQ(compareText("abc", "ABC"), 0);
    EXPECT_LT(compareText("a", "B"), 0);
    // A text that is a prefix of the other once folded sorts first.
    EXPECT_LT(compareText("AB", "abc"), 0);
    // '_' lies between upper and lower case letters: after folding it sorts after "Z".
    EXPECT_GT(compareText("_x", "zx"), 0);
    // "Alpha" and "ALPHA" are equal once folded and come out in their given order; "alpha2"
    // follows them as the longer text with the same start.
    QStringList l{"beta", "Alpha", "alpha2", "ALPHA"};
    sortText(l);
    EXPECT_EQ(l, QStringList({"Alpha", "ALPHA", "alpha2", "beta"}));
}

TEST(StringUtils, CollatedOrderPutsBlanksPunctuationDigitsThenLetters)
{
    struct Case { const char *before, *after; };
    const Case cases[] = {
        {"ABC_OFF", "ABCD_ON"},          // one fuse name that begins another stays first
        {"FNOSC_FRC = 1", "FNOSC_FRCPLL = 2"},
        {"x = 1", "x=1"},                // blank before punctuation
        {"A=1", "A1"},                   // punctuation before digits
        {"A9", "Aa"},                    // digits before letters
        {"abc", "ABD"},                  // without regard to case
        {"AB", "ABC"},
    };
    // Each pair is checked both ways, so a comparison that gives the same sign in both directions
    // fails.
    for (const Case &c : cases) {
        EXPECT_LT(compareCollated(c.before, c.after), 0) << c.before << " / " << c.after;
        EXPECT_GT(compareCollated(c.after, c.before), 0) << c.after << " / " << c.before;
    }
    // Collation folds case too: texts differing only in case compare equal.
    EXPECT_EQ(compareCollated("gss_on", "GSS_ON"), 0);
}

TEST(StringUtils, DelimitedTextReadsAndWritesLikeTheStoredLists)
{
    struct Case { const char *text; QChar delimiter; bool strict; QStringList items; };
    const Case cases[] = {
        {"a|b|c", '|', false, {"a", "b", "c"}},
        {"\"/home/x/My Libs/\"|/usr/lib", '|', false, {"/home/x/My Libs/", "/usr/lib"}},
        {"one two", ',', false, {"one", "two"}},
        {"one two", ',', true, {"one two"}},
        {"a,", ',', false, {"a", ""}},
        {"\"say \"\"hi\"\"\",x", ',', false, {"say \"hi\"", "x"}},
        {"", ',', false, {}},
        {"  a , b ", ',', false, {"a", "b"}},
    };
    // Without strict, a blank also ends an item, as "one two" shows; strict keeps it whole. A
    // trailing delimiter gives a final empty item, empty text gives none, blanks around items are
    // dropped, and a doubled quote inside quotes reads as one quote.
    for (const Case &c : cases)
        EXPECT_EQ(fromDelimitedText(c.text, c.delimiter, '"', c.strict), c.items) << c.text;

    const QStringList items{"/a b/", "plain", "q\"uote", ""};
    // The items hold blanks, a quote and an empty string; whatever writing does with them, reading
    // must restore each one.
    EXPECT_EQ(fromDelimitedText(toDelimitedText(items, '|'), '|'), items);
}

TEST(StringUtils, TrimAndNumbers)
{
    EXPECT_EQ(trimText("\t a b \r\n"), "a b");
    struct Case { const char *text; int expected; };
    // "$" and "0x" mark hex. "$FFFFFFFF" wraps to -1 as a 32-bit value, while "4294967296", one
    // past 32 bits, falls back to the default 99, as do fractions, doubled signs, letters and
    // empty text.
    const Case cases[] = {{"12", 12}, {" -7 ", -7}, {"$1F", 31}, {"0x10", 16}, {"$FFFFFFFF", -1},
                          {"abc", 99}, {"", 99}, {"4294967296", 99}, {"1.5", 99}, {"--1", 99}};
    for (const Case &c : cases)
        EXPECT_EQ(strToIntDef(c.text, 99), c.expected) << c.text;
}

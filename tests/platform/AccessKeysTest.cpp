/*
 * Checks AccessKeys::Given, which turns captions into menu texts. Each text gets an & before a
 * letter or digit that no earlier caption took, matched without regard to case. A word start is
 * preferred, a literal & is doubled, and a caption with no free character stays unmarked.
 */
#include "AccessKeys.h"

#include <gtest/gtest.h>

TEST(AccessKeys, EachCaptionGetsAKeyOfItsOwnWhileKeysLast)
{
    const struct Case {
        const char *what;
        QStringList captions, texts;
    } cases[] = {
        {"first letters", {"main", "blink", "lcd"}, {"&main", "&blink", "&lcd"}},
        {"a word start before any other letter", {"main", "my_lib"}, {"&main", "my_&lib"}},
        {"the same start: the next free letter", {"Untitled1", "Untitled2", "Untitled3"},
         {"&Untitled1", "U&ntitled2", "Un&titled3"}},
        {"case does not make a key of its own", {"main", "Main"}, {"&main", "M&ain"}},
        {"digits are keys too", {"a", "a1"}, {"&a", "a&1"}},
        {"none left: no key", {"ab", "ba", "ab"}, {"&ab", "&ba", "ab"}},
        {"an ampersand shows as itself", {"Rock & Roll", "&"}, {"&Rock && Roll", "&&"}},
        {"an empty caption", {"", "x"}, {"", "&x"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(AccessKeys::Given(c.captions), c.texts) << c.what;
}

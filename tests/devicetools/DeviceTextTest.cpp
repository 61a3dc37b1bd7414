/*
 * Checks the DeviceText helpers against fixed cases: splitting text at a separator, upper-casing
 * ASCII letters while leaving other letters as they are, and reading bare hexadecimal numbers.
 */
#include "DeviceText.h"

#include <gtest/gtest.h>

using namespace DeviceText;

TEST(DeviceText, BeforeAndAfterASeparator)
{
    EXPECT_EQ(before("FNOSC_FRC", '_'), "FNOSC");
    EXPECT_EQ(before("FNOSC", '_'), "");  // absent: nothing before it
    EXPECT_EQ(after("FNOSC_FRC_PLL", '_'), "FRC_PLL");
    EXPECT_EQ(after("FNOSC", '_'), "FNOSC");  // absent: the whole text
}

TEST(DeviceText, UpperCaseOfAsciiLettersOnly)
{
    EXPECT_EQ(upperAscii(QString::fromUtf8("pgx1 µs ä")), QString::fromUtf8("PGX1 µS ä"));
}

TEST(DeviceText, HexadecimalNumbersWithoutPrefix)
{
    struct Case { const char *text; bool ok; quint32 value; };
    // Nine digits are more than a 32-bit value holds, so "123456789" fails. Prefixes, a leading
    // blank and a letter beyond F fail too.
    const Case cases[] = {{"3FFB", true, 0x3FFB},     {"ffffffff", true, 0xFFFFFFFF}, {"0", true, 0},
                          {"", false, 0},             {"123456789", false, 0},        {"0x1F", false, 0},
                          {"$1F", false, 0},          {" 1F", false, 0},              {"1G", false, 0}};
    for (const Case &c : cases) {
        // The value starts at 7 so the next check can show that a rejected text leaves the output
        // untouched.
        quint32 value = 7;
        EXPECT_EQ(readHex(c.text, value), c.ok) << c.text;
        EXPECT_EQ(value, c.ok ? c.value : 7u) << c.text;
    }
}

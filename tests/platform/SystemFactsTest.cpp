/*
 * Checks how a processor name is read from cpuinfo-style text, and how the build target names the
 * system and its word size.
 */
#include "SystemFacts.h"

#include <QSysInfo>
#include <gtest/gtest.h>

TEST(SystemFacts, ProcessorNameFromCpuinfo)
{
    // The first "model name" wins, with runs of blanks squeezed to one. "Hardware" is used when no
    // model name has a value, and text with neither gives an empty name.
    const std::pair<const char *, const char *> cases[] = {
        {"processor\t: 0\nvendor_id\t: GenuineIntel\nmodel name\t: Intel(R) Core(TM)  i5-8250U CPU @ 1.60GHz\n"
         "processor\t: 1\nmodel name\t: other\n",
         "Intel(R) Core(TM) i5-8250U CPU @ 1.60GHz"},
        {"Processor\t: ARMv7 Processor rev 4 (v7l)\nHardware\t: BCM2835\n", "BCM2835"},
        {"processor\t: 0\nBogoMIPS\t: 108.00\n", ""},
        {"model name\t:\nHardware\t: X\n", "X"},
        {"", ""},
    };
    for (const auto &[text, name] : cases)
        EXPECT_EQ(SystemFacts::processorName(text), name) << text;
}

TEST(SystemFacts, BuildTargetNamesTheSystemAndWordSize)
{
    EXPECT_EQ(SystemFacts::buildTarget(), "Linux " + QString::number(QSysInfo::WordSize) + "-bit");
}

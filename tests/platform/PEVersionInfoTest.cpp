/*
 * Tests PEVersionInfo::fileVersion, which reads the fixed file version from a Windows program's
 * version resource in its bytes and gives nothing when the bytes do not lead there, and
 * versionText, which formats it. PEFixture::image builds such a program from four version numbers,
 * with flags to leave out the resource and to use the 64-bit layout. Its named offsets mark the
 * places the damage cases overwrite.
 */
#include "PEFixture.h"
#include "PEVersionInfo.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using PEVersionInfo::fileVersion;
using PEVersionInfo::versionText;

TEST(PEVersionInfo, ReadsTheFixedFileVersionOfTheVersionResource)
{
    const auto v = fileVersion(PEFixture::image(1, 2, 3, 4));
    ASSERT_TRUE(v);
    EXPECT_EQ(versionText(*v), ": 1.2.3 build 4");
    // Each word splits into its high and low halves, up to the largest values.
    EXPECT_EQ(versionText(*fileVersion(PEFixture::image(65535, 0, 300, 65535))), ": 65535.0.300 build 65535");
    // 64-bit programs have a longer optional header before the same directories.
    EXPECT_EQ(versionText(*fileVersion(PEFixture::image(2, 0, 1, 9, true, true))), ": 2.0.1 build 9");
}

TEST(PEVersionInfo, GivesNothingWithoutAVersionResource)
{
    // The fifth argument false leaves out the version resource; empty bytes and a shell script are
    // not programs at all.
    EXPECT_FALSE(fileVersion(PEFixture::image(1, 2, 3, 4, false)));
    EXPECT_FALSE(fileVersion(QByteArray()));
    EXPECT_FALSE(fileVersion("#!/bin/sh\necho not a program\n"));
}

// Damage anywhere on the way to the version block must give nothing, never a read outside the
// bytes or a version taken from the wrong place.
TEST(PEVersionInfo, DamagedImagesGiveNothing)
{
    struct Case {
        const char *what;
        void (*damage)(QByteArray &);
    };
    // Each case breaks one step on the way: the signature, the optional header, its directory
    // count (2 leaves out the resource directory, the third slot), the section holding the
    // resources, an entry of the resource tree (the top bit marks a subdirectory, here at an
    // offset far outside the section), and the fixed block with its key.
    const Case cases[] = {
        {"no PE signature", [](QByteArray &b) { b[PEFixture::PeHeader] = 'X'; }},
        {"PE header beyond the file", [](QByteArray &b) { PEFixture::put32(b, 0x3C, 0x7FFFFFF0); }},
        {"unknown optional header", [](QByteArray &b) { PEFixture::put16(b, PEFixture::PeHeader + 24, 0x999); }},
        {"no resource directory slot", [](QByteArray &b) { PEFixture::put32(b, PEFixture::PeHeader + 24 + 92, 2); }},
        {"resource address in no section", [](QByteArray &b) { PEFixture::put32(b, PEFixture::PeHeader + 24 + 112, 0x9000); }},
        {"section data beyond the file", [](QByteArray &b) { PEFixture::put32(b, PEFixture::PeHeader + 24 + 224 + 20, 0x100000); }},
        {"directory entry pointing away", [](QByteArray &b) { PEFixture::put32(b, PEFixture::SectionRaw + 20, 0x80000000u | 0x7FFFFF); }},
        {"type entry is data, not a directory", [](QByteArray &b) { PEFixture::put32(b, PEFixture::SectionRaw + 20, 0x18); }},
        {"wrong fixed block signature", [](QByteArray &b) { PEFixture::put32(b, PEFixture::FixedInfo, 0xFEEF04BE); }},
        {"no fixed block", [](QByteArray &b) { PEFixture::put16(b, PEFixture::VersionInfo + 2, 0); }},
        {"truncated in the fixed block", [](QByteArray &b) { b.truncate(PEFixture::FixedInfo + 10); }},
        {"truncated in the key", [](QByteArray &b) { b.truncate(PEFixture::VersionInfo + 12); }},
    };
    // Each case starts from a fresh, valid image, so only its own damage is tested.
    for (const Case &c : cases) {
        QByteArray bytes = PEFixture::image(1, 2, 3, 4);
        c.damage(bytes);
        EXPECT_FALSE(fileVersion(bytes)) << c.what;
    }
}

TEST(PEVersionInfo, ReadsAFileAndAMissingFileGivesNothing)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("App.exe");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(PEFixture::image(4, 1, 0, 7));
    f.close();
    EXPECT_EQ(versionText(*PEVersionInfo::fileVersionOfFile(path)), ": 4.1.0 build 7");
    EXPECT_FALSE(PEVersionInfo::fileVersionOfFile(dir.filePath("App24.exe")));
}

#pragma once
// A tiny Windows program image (PE32, one ".rsrc" section) built in memory, with or without a
// version resource, for tests of the version reader and the About box.
#include <QByteArray>
#include <QtEndian>

#include <cstdint>

namespace PEFixture {

// Offsets of the parts a test may want to damage.
constexpr int PeHeader = 0x40;
constexpr int SectionRaw = 0x200;
constexpr int VersionInfo = SectionRaw + 0x58;
constexpr int FixedInfo = VersionInfo + 40;

inline void put16(QByteArray &b, int at, std::uint16_t v) { qToLittleEndian(v, b.data() + at); }
inline void put32(QByteArray &b, int at, std::uint32_t v) { qToLittleEndian(v, b.data() + at); }

// withVersion false leaves the resource section without an RT_VERSION entry (an icon instead);
// pe32Plus makes the 64-bit form of the optional header.
inline QByteArray image(std::uint16_t major, std::uint16_t minor, std::uint16_t release, std::uint16_t build,
                        bool withVersion = true, bool pe32Plus = false)
{
    const int optionalSize = pe32Plus ? 240 : 224;
    const int directories = pe32Plus ? 112 : 96;
    constexpr int rsrcSize = 0x58 + 92;
    QByteArray b(SectionRaw + rsrcSize, '\0');
    b[0] = 'M';
    b[1] = 'Z';
    put32(b, 0x3C, PeHeader);
    b.replace(PeHeader, 4, QByteArray("PE\0\0", 4));
    const int coff = PeHeader + 4;
    put16(b, coff, 0x14C);
    put16(b, coff + 2, 1);
    put16(b, coff + 16, optionalSize);
    put16(b, coff + 18, 0x0102);
    const int optional = coff + 20;
    put16(b, optional, pe32Plus ? 0x20B : 0x10B);
    put32(b, optional + directories - 4, 16);
    put32(b, optional + directories + 16, 0x1000);  // resource directory
    put32(b, optional + directories + 20, rsrcSize);
    const int section = optional + optionalSize;
    b.replace(section, 5, ".rsrc");
    put32(b, section + 8, rsrcSize);
    put32(b, section + 12, 0x1000);
    put32(b, section + 16, rsrcSize);
    put32(b, section + 20, SectionRaw);

    // Type, name and language directories, one entry each, then the data entry.
    const int r = SectionRaw;
    put16(b, r + 14, 1);
    put32(b, r + 16, withVersion ? 16 : 3);
    put32(b, r + 20, 0x80000000u | 0x18);
    put16(b, r + 0x18 + 14, 1);
    put32(b, r + 0x18 + 16, 1);
    put32(b, r + 0x18 + 20, 0x80000000u | 0x30);
    put16(b, r + 0x30 + 14, 1);
    put32(b, r + 0x30 + 16, 0x409);
    put32(b, r + 0x30 + 20, 0x48);
    put32(b, r + 0x48, 0x1000 + 0x58);
    put32(b, r + 0x48 + 4, 92);

    put16(b, VersionInfo, 92);
    put16(b, VersionInfo + 2, 52);
    const char16_t key[] = u"VS_VERSION_INFO";
    for (int i = 0; key[i]; ++i)
        put16(b, VersionInfo + 6 + 2 * i, key[i]);
    put32(b, FixedInfo, 0xFEEF04BD);
    put32(b, FixedInfo + 4, 0x00010000);
    put32(b, FixedInfo + 8, std::uint32_t(major) << 16 | minor);
    put32(b, FixedInfo + 12, std::uint32_t(release) << 16 | build);
    return b;
}

}  // namespace PEFixture

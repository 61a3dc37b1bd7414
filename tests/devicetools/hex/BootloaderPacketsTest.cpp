/*
 * Tests that build bootloader packets from Intel HEX text and compare them with expected bytes:
 * code, USB, data, configuration and blank packets. Each test loads a program through
 * loadAndTarget, which also sets the bootloader start and clears the counters, then calls the
 * Get*Rec methods in a series. Those calls advance a record number, a byte number and a byte
 * address that every kind of packet shares, so tests reset them between series. The random tests
 * unpack each code packet as a device would and check that every program byte lands at its own
 * address.
 */
#include "hex/BootloaderPackets.h"
#include "HexTestFiles.h"
#include "TestEnvironment.h"

#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <random>
#include <sstream>

namespace {

// "00 1E C8 40 FF*56 11" -> bytes; "XX*n" repeats a byte n times.
TProgArr bytes(const std::string &text)
{
    TProgArr out;
    std::istringstream in(text);
    std::string item;
    while (in >> item) {
        const auto star = item.find('*');
        // The text before '*' is read as hex; with no '*' the substring runs to the end, so "C8"
        // is one byte 0xC8.
        const uint8_t b = uint8_t(std::stoi(item.substr(0, star), nullptr, 16));
        // The repeat count is decimal: "FF*56" gives 56 bytes of 0xFF.
        const int times = star == std::string::npos ? 1 : std::stoi(item.substr(star + 1));
        out.insert(out.end(), size_t(times), b);
    }
    return out;
}

unsigned sumOf(const TProgArr &packet)
{
    // Adds every byte, the checksum included, so a well-formed packet gives 0: for "40 00 01 00
    // BF", 0x40 + 0x01 + 0xBF = 0x100, and 0x100 & 0xFF = 0.
    unsigned sum = 0;
    for (uint8_t b : packet) sum += b;
    return sum & 0xFF;
}

void loadAndTarget(BootloaderPackets &pic, const std::string &hexText, int core, int bldStart, const QString &device = {})
{
    // A fatal assertion here returns from this helper only, so the calling test still goes on to
    // the next line.
    ASSERT_TRUE(pic.HexCode().LoadHexText(hexText, core, device));
    PacketCommand target;
    target.pBLDStart = bldStart;
    pic.SetTargetPIC(target);
    // Clears all three counters, so the series that follow start at the first record.
    pic.ClearCtrs(true, true, true);
}

// A file of tests/fixtures/hex, as text.
std::string fixtureText(const char *name)
{
    QFile file(TestEnvironment::fixtures() + "/hex/" + name);
    // Gives an empty string when the file cannot be opened.
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

// Eight code bytes at 0 and four at 0x10, four bytes under the extended address 0x00F0 (read as
// data), two under 0x0030 (read as configuration), then the end record.
const std::string wideFile =
    ":08000000112233445566778894\n:04001000A1A2A3A462\n"
    ":0200000400F00A\n:0400000001020304F2\n"
    ":020000040030CA\n:02000000C80F27\n:00000001FF\n";

}  // namespace

TEST(PICLoader, WideCoreCodePacketsJumpToTheBootloaderAndMoveTheResetCode)
{
    BootloaderPackets pic;
    loadAndTarget(pic, wideFile, 18, 0x1F00);

    // A three-byte address, the length 0x40, then the jump for bldStart 0x1F00: 0x1F00 / 2 + 4 =
    // 0xF84 gives 84 EF 0F F0. The program's bytes 4 to 7, its gap and the record at 0x10 follow,
    // up to byte 64, then the checksum, which makes 69 bytes in all.
    EXPECT_EQ(pic.GetCodeRec(false), bytes("00 00 00 40 84 EF 0F F0 55 66 77 88 FF*8 A1 A2 A3 A4 FF*44 3E"));
    EXPECT_EQ(pic.GetRecNum(), 2);
    EXPECT_EQ(pic.GetByteNum(), 4);
    EXPECT_EQ(pic.GetByteAddr(), 64);

    // The final packet starts at 0x1F00 - 56 = 0x1EC8, so its last eight bytes, the program's
    // reset code, lie at bldStart itself.
    EXPECT_EQ(pic.GetCodeRec(true), bytes("00 1E C8 40 FF*56 11 22 33 44 55 66 77 88 AE"));
    EXPECT_EQ(pic.GetRecNum(), 0);
    EXPECT_EQ(pic.GetByteAddr(), 0x1EC8);
    EXPECT_EQ(pic.GetByteNum(), 4);
}

TEST(PICLoader, UsbPacketsCarryOneRecordEach)
{
    BootloaderPackets pic;
    loadAndTarget(pic, wideFile + ":10000000000102030405060708090A0B0C0D0E0F78\n", 18, 0x1F00);
    // Seven header bytes, the second of them 0x12 for code, then the record's eight bytes. One
    // call uses exactly one record.
    EXPECT_EQ(pic.GetUSBCodeRec(), bytes("00 12 00 00 00 00 08 11 22 33 44 55 66 77 88"));
    EXPECT_EQ(pic.GetRecNum(), 1);
    // The record number is shared by every kind of packet, so it goes back to 0 before the data
    // and configuration series.
    pic.SetRecNum(0);
    EXPECT_EQ(pic.GetUSBDataRec(), bytes("00 13 00 00 00 04 00 01 02 03 04"));
    pic.SetRecNum(0);
    EXPECT_EQ(pic.GetUSBCnfgRec(), bytes("00 14 00 00 00 02 00 C8 0F"));
    EXPECT_EQ(pic.GetRecNum(), 1);

    // A record of 16 bytes (after the end record, so read by itself) gives 23.
    BootloaderPackets big;
    loadAndTarget(big, ":020000040001F9\n:10000000000102030405060708090A0B0C0D0E0F78\n", 24, 0);
    EXPECT_EQ(big.GetUSBCodeRec(), bytes("00 12 00 00 01 00 10 00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F"));
}

TEST(PICLoader, DataAndConfigurationGoOneByteAPacket)
{
    BootloaderPackets pic;
    loadAndTarget(pic, wideFile, 18, 0x1F00);
    const char *data[] = {"40 00 01 00 BF", "40 01 02 00 BD", "40 02 03 00 BB", "40 03 04 00 B9"};
    // The one data record gives four packets, one byte each, with the address byte stepping by
    // one.
    for (const char *packet : data) EXPECT_EQ(pic.GetDataRec(), bytes(packet));
    EXPECT_EQ(pic.GetRecNum(), 1);
    EXPECT_EQ(pic.GetByteNum(), 0);
    // Once the record number passes the last data record, another call throws.
    EXPECT_THROW(pic.GetDataRec(), std::out_of_range);

    pic.ClearCtrs(true, true, false);
    // Each configuration byte also goes out in its own packet, with its own address.
    EXPECT_EQ(pic.GetCnfgRec(), bytes("B0 00 00 01 C8 87"));
    EXPECT_EQ(pic.GetCnfgRec(), bytes("B0 00 01 01 0F 3F"));

    BootloaderPackets mid;
    loadAndTarget(mid, ":0442000001000200B7\n:02400E00FF3F72\n", 16, 0x1F00);
    // For this core the address byte steps by 2 (0, then 2) and the data byte sits one place later
    // than in the wide-core packets.
    EXPECT_EQ(mid.GetDataRec(), bytes("40 00 01 01 BE"));
    EXPECT_EQ(mid.GetDataRec(), bytes("40 02 01 00 BD"));
    mid.ClearCtrs(true, true, false);
    EXPECT_EQ(mid.GetCnfgRec(), bytes("80 40 0E 01 FF 32"));
}

// A PIC18 device's description gives CORE=16; its packets are those of the larger cores.
TEST(PICLoader, Pic18PacketsFollowTheDeviceNotItsCoreNumber)
{
    BootloaderPackets pic;
    // The core is 16, yet the device name makes the packets take the wide-core form.
    loadAndTarget(pic, fixtureText("pic18-assembler.hex"), 16, 0x7E00, "18F452");
    EXPECT_EQ(pic.GetCnfgRec(), bytes("B0 00 00 01 FF 50"));
    pic.ClearCtrs(true, true, true);
    EXPECT_EQ(pic.GetDataRec(), bytes("40 00 54 00 6C"));
    EXPECT_EQ(pic.GetDataRec(), bytes("40 01 61 00 5E"));
    pic.ClearCtrs(true, true, true);
    const TProgArr first = pic.GetCodeRec(false);
    ASSERT_EQ(first.size(), 69u);
    // bldStart 0x7E00 gives 0x7E00 / 2 + 4 = 0x3F04, hence 04 EF 3F F0.
    EXPECT_EQ(TProgArr(first.begin(), first.begin() + 8), bytes("00 00 00 40 04 EF 3F F0"));
}

// An enhanced mid-range program: its configuration words and EEPROM bytes go out in their own
// packets, at their own addresses, and the code series holds the program alone.
TEST(PICLoader, EnhancedMidRangeConfigurationAndEepromAreNotSentAsCode)
{
    BootloaderPackets pic;
    loadAndTarget(pic, fixtureText("16f1827-assembler.hex"), 14, 0x1E00, "16F1827");
    EXPECT_EQ(pic.GetCnfgRec(), bytes("81 00 0E 01 E4 8C"));
    pic.ClearCtrs(true, true, true);
    EXPECT_EQ(pic.GetDataRec(), bytes("40 00 01 54 6B"));

    pic.ClearCtrs(true, true, true);
    const int codeCount = pic.HexCode().FileInfo().fCodeLen;
    EXPECT_EQ(codeCount, 5);
    std::vector<TProgArr> series;
    while (pic.GetRecNum() < codeCount && series.size() < 10) series.push_back(pic.GetCodeRec(false));
    ASSERT_EQ(series.size(), 2u);  // bytes 8 to $4D: the program, padded
    // Mid-range headers hold word addresses: 0x24 words are byte 0x48 = 8 + 64, where the first
    // packet, which began after the reset code, ended.
    EXPECT_EQ(TProgArr(series[1].begin(), series[1].begin() + 10), bytes("00 24 40 FF 0B 24 28 26 28 FF"));
}

// An 18F4550 program with ID locations ($200000-$200007) as an assembler writes it: the ID bytes
// are no program code, so every packet is that of the same program without them, and the code
// series ends with the program instead of filling up to $200000 over the bootloader.
TEST(PICLoader, Pic18IdLocationsAreNotSentAsCode)
{
    const std::string withIds = fixtureText("18f4550-idlocs.hex");
    const size_t idStart = withIds.find(":020000040020DA");
    const size_t idEnd = withIds.find(":020000040030CA");
    ASSERT_TRUE(idStart != std::string::npos && idEnd > idStart);
    // Cuts out everything from the ID locations' extended address up to the one for the
    // configuration.
    const std::string withoutIds = withIds.substr(0, idStart) + withIds.substr(idEnd);

    struct Packets {
        std::vector<TProgArr> code, usbCode, data, config;
    };
    auto packetsOf = [](const std::string &hexText) {
        BootloaderPackets pic;
        loadAndTarget(pic, hexText, 16, 0x7C00, "18F4550");
        const HexFileInfo info = pic.HexCode().FileInfo();
        Packets out;
        while (pic.GetRecNum() < info.fCodeLen && out.code.size() < 100) out.code.push_back(pic.GetCodeRec(false));
        // The final packet, with the reset code, ends the code series.
        out.code.push_back(pic.GetCodeRec(true));
        pic.ClearCtrs(true, true, true);
        while (pic.GetRecNum() < info.fCodeLen) out.usbCode.push_back(pic.GetUSBCodeRec());
        pic.ClearCtrs(true, true, true);
        while (pic.GetRecNum() < info.fDataLen) out.data.push_back(pic.GetDataRec());
        pic.ClearCtrs(true, true, true);
        while (pic.GetRecNum() < info.fCnfgLen) out.config.push_back(pic.GetCnfgRec());
        return out;
    };
    const Packets with = packetsOf(withIds);
    const Packets without = packetsOf(withoutIds);
    ASSERT_EQ(with.code.size(), 3u);  // the program's 74 bytes in two packets, then the final one
    EXPECT_EQ(with.code, without.code);
    EXPECT_EQ(with.usbCode, without.usbCode);
    EXPECT_EQ(with.data, without.data);
    EXPECT_EQ(with.config, without.config);
    EXPECT_EQ(with.usbCode.size(), 6u);
    EXPECT_EQ(with.data.size(), 12u);
    EXPECT_EQ(with.config.size(), 14u);
    EXPECT_EQ(TProgArr(with.code[1].begin(), with.code[1].begin() + 14),
              bytes("00 00 40 40 FF 0E 00 6E 00 2E FE D7 12 00"));
}

TEST(PICLoader, MidCorePacketsStopAtPageBoundaries)
{
    BootloaderPackets pic;
    loadAndTarget(pic, ":0400C800112233448A\n:02010000556642\n", 16, 0x1F00);
    // Starting at byte 200 leaves 56 bytes (0x38) to the page boundary at 256, so the first packet
    // stops there.
    pic.SetByteAddr(200);
    EXPECT_EQ(pic.GetCodeRec(false), bytes("00 64 38 11 22 33 44 FF*52 EE"));
    EXPECT_EQ(pic.GetByteAddr(), 256);
    EXPECT_EQ(pic.GetCodeRec(false), bytes("00 80 40 55 66 FF*62 C3"));
    EXPECT_EQ(pic.GetRecNum(), 2);
    EXPECT_EQ(pic.GetByteAddr(), 320);
    // The program has nothing at 0 to 7: the bootloader gets erased reset code.
    EXPECT_EQ(pic.GetCodeRec(true), bytes("0F 80 08 FF*8 71"));
    EXPECT_EQ(pic.GetByteAddr(), 0x0F80);
}

TEST(PICLoader, CodeKeepsItsAddressAcrossGapsAndSplits)
{
    struct Case {
        const char *name;
        int core;
        std::string hex;
        std::vector<std::string> packets;
    } cases[] = {
        {"gap over several packets", 18, ":040000000EEF00F00F\n:02010000556642\n",
         {"00 00 00 40 84 EF 0F F0 FF*60 8A", "00 00 40 40 FF*64 C0", "00 00 80 40 FF*64 80",
          "00 00 C0 40 FF*64 40", "00 01 00 40 55 66 FF*62 42"}},
        {"first mid-core packet starts past the reset code", 16,
         ":08000000112233445566778894\n:0200080055663B\n", {"00 04 40 55 66 FF*62 3F"}},
        // The bytes at 6 and 7 go with the reset code; those at 8 and 9 stay where they belong.
        {"mid-core reset code shorter than the bytes passed over", 16,
         ":0400000001020304F2\n:04000600AABBCCDDE8\n", {"00 04 40 CC DD FF*62 51"}},
        {"wide-core record shorter than the jump", 18, ":020000001122CB\n:04000200AABBCCDDEC\n",
         {"00 00 00 40 84 EF 0F F0 CC DD FF*58 DF"}},
        {"record split across packets", 18,
         ":08000000112233445566778894\n:10003800000102030405060708090A0B0C0D0E0F40\n",
         {"00 00 00 40 84 EF 0F F0 55 66 77 88 FF*48 00 01 02 03 04 05 06 07 A8",
          "00 00 40 40 08 09 0A 0B 0C 0D 0E 0F FF*56 5C"}},
        // The file lists a record at a higher address first: the lower one still goes out.
        {"records out of address order", 18, ":02010000556642\n:04000800A1A2A3A46A\n",
         {"00 00 00 40 84 EF 0F F0 FF*4 A1 A2 A3 A4 FF*52 FC", "00 00 40 40 FF*64 C0", "00 00 80 40 FF*64 80",
          "00 00 C0 40 FF*64 40", "00 01 00 40 55 66 FF*62 42"}},
        {"code above 64 KiB", 18, ":040000000EEF00F00F\n:020000040001F9\n:02000000556643\n",
         {}},  // counted below: 1024 packets of padding, then the record at 0x010000
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        BootloaderPackets pic;
        loadAndTarget(pic, c.hex, c.core, 0x1F00);
        std::vector<TProgArr> series;
        while (pic.GetRecNum() < pic.HexCode().FileInfo().fCodeLen) series.push_back(pic.GetCodeRec(false));
        if (c.packets.empty()) {
            // The gap up to 0x10000 is 65536 / 64 = 1024 padding packets, then one packet for the
            // record.
            ASSERT_EQ(series.size(), 1025u);
            EXPECT_EQ(series.back(), bytes("01 00 00 40 55 66 FF*62 42"));
            continue;
        }
        ASSERT_EQ(series.size(), c.packets.size());
        for (size_t i = 0; i < series.size(); ++i) EXPECT_EQ(series[i], bytes(c.packets[i])) << "packet " << i;
    }
}

TEST(PICLoader, FinalPacketTakesTheProgramsFirstEightBytes)
{
    struct Case {
        const char *name;
        int core;
        std::string hex;
        const char *last;
    } cases[] = {
        {"long first record", 18, ":10000000000102030405060708090A0B0C0D0E0F78\n",
         "00 1E C8 40 FF*56 00 01 02 03 04 05 06 07 F6"},
        {"reset code in two records", 16, ":0400000001020304F2\n:04000600AABBCCDDE8\n",
         "0F 80 08 01 02 03 04 FF FF AA BB FC"},
        {"program starting past its reset code", 18, ":02000300AABB96\n", "00 1E C8 40 FF*59 AA BB FF*3 B3"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        BootloaderPackets pic;
        loadAndTarget(pic, c.hex, c.core, 0x1F00);
        // Only the final packet is asked for. Its last eight bytes are the program's first eight,
        // with erased bytes wherever no record gives one.
        EXPECT_EQ(pic.GetCodeRec(true), bytes(c.last));
    }
}

TEST(PICLoader, BlankPacketsCarryOnlyErasedCode)
{
    BootloaderPackets pic;
    loadAndTarget(pic, wideFile, 18, 0x1F00);
    // Even a blank packet keeps the jump to the bootloader in its first four bytes.
    EXPECT_EQ(pic.GetBlankCodeRec(false), bytes("00 00 00 40 84 EF 0F F0 FF*60 8A"));
    EXPECT_EQ(pic.GetByteAddr(), 64);
    pic.SetByteAddr(0x1EC0);
    // The final blank packet starts at the byte address set just before it, and its eight closing
    // bytes are 00 EF 00 F0 and four erased bytes.
    EXPECT_EQ(pic.GetBlankCodeRec(true), bytes("00 1E C0 40 FF*56 00 EF 00 F0 FF*4 3F"));

    BootloaderPackets mid;
    loadAndTarget(mid, ":0400C800112233448A\n", 16, 0x1F00);
    EXPECT_EQ(mid.GetBlankCodeRec(false), bytes("00 04 40 FF*64 FC"));
    EXPECT_EQ(mid.GetByteAddr(), 72);
    // Here the eight reset bytes are zeros, where the code series sends erased 0xFF bytes.
    EXPECT_EQ(mid.GetBlankCodeRec(true), bytes("0F 80 08 00*8 69"));
}

TEST(PICLoader, ChecksumNegatesTheSumOfAllButTheLastByte)
{
    EXPECT_EQ(BootloaderPackets::CalcCRC({}), 0);
    EXPECT_EQ(BootloaderPackets::CalcCRC({0x55}), 0);
    EXPECT_EQ(BootloaderPackets::CalcCRC({0x00, 0x00, 0x77}), 0);
    // The last byte is left out: -(0x01 + 0x02) & 0xFF = 0xFD.
    EXPECT_EQ(BootloaderPackets::CalcCRC({0x01, 0x02, 0x00}), 0xFD);
    // Only bits 8 to 15 count: 0x12345 gives 0x23.
    EXPECT_EQ(BootloaderPackets::HighByte(0x12345), 0x23);
    EXPECT_EQ(BootloaderPackets::LowByte(0x12345), 0x45);
}

// Unpacks a whole code series as the device would write it and checks that every byte of the
// program lands at its own address, the reset code next to the bootloader, and nothing else but
// erased bytes anywhere.
TEST(PICLoader, RandomProgramsArePackedAtTheirOwnAddresses)
{
    // A fixed seed repeats the same programs on every run.
    std::mt19937 random(4242);
    const std::pair<int, QString> devices[] = {{16, "16F877"}, {18, ""}, {16, "18F4520"}};
    for (const auto &[core, device] : devices) {
        // Packets take the wide form for cores above 16 and for 18-series devices whatever their
        // core.
        const bool wide = core > 16 || device.startsWith("18");
        for (int round = 0; round < 60; ++round) {
            SCOPED_TRACE(::testing::Message() << "core " << core << " " << device.toStdString() << " round " << round);
            const HexTestProgram program = HexTestProgram::random(random, wide ? 0x28000 : 0x3800);
            // Rounds the program's end up to 64 bytes and adds 128: an end of 0x1234 gives 0x1240
            // + 128 = 0x12C0. The final wide packet then starts at 0x12C0 - 56, clear of the
            // program.
            const int bldStart = int((program.end() + 63) / 64 * 64 + 128);
            // Every other file lists its records in no particular order.
            std::vector<size_t> order(program.records.size());
            std::iota(order.begin(), order.end(), size_t(0));
            // Odd rounds shuffle the records.
            if (round % 2) std::shuffle(order.begin(), order.end(), random);
            BootloaderPackets pic;
            loadAndTarget(pic, program.hexText(order), core, bldStart, device);

            std::map<uint32_t, uint8_t> written;
            auto unpack = [&](const TProgArr &packet) {
                ASSERT_EQ(sumOf(packet), 0u);
                // Wide packets carry a three-byte byte address; the others carry a two-byte word
                // address, doubled here into bytes.
                const uint32_t addr = wide ? uint32_t(packet[0] << 16 | packet[1] << 8 | packet[2])
                                           : uint32_t(packet[0] << 8 | packet[1]) * 2;
                const size_t header = wide ? 4 : 3;
                // The byte before the data holds its length; one checksum byte follows the data.
                ASSERT_EQ(packet.size(), header + packet[header - 1] + 1);
                for (size_t i = header; i + 1 < packet.size(); ++i)
                    ASSERT_TRUE(written.emplace(addr + uint32_t(i - header), packet[i]).second) << "written twice";
            };
            const int codeCount = pic.HexCode().FileInfo().fCodeLen;
            ASSERT_EQ(codeCount, int(program.records.size()));
            while (pic.GetRecNum() < codeCount) unpack(pic.GetCodeRec(false));
            unpack(pic.GetCodeRec(true));

            std::map<uint32_t, uint8_t> expected = program.image();
            const std::vector<uint8_t> resetCode = program.firstBytes(8);
            const uint32_t moved = wide ? 4 : 8;  // bytes the reset vector gives to the bootloader
            for (uint32_t a = 0; a < moved; ++a) expected.erase(a);
            if (wide) {
                // The same jump as in the wide packets above: bldStart / 2 + 4, split into its low
                // and high byte around EF and F0.
                const uint8_t jump[] = {uint8_t(bldStart / 2 + 4), 0xEF, uint8_t((bldStart / 2 + 4) >> 8), 0xF0};
                for (uint32_t a = 0; a < 4; ++a) expected[a] = jump[a];
            }
            for (uint32_t i = 0; i < 8; ++i) expected[uint32_t(bldStart) + i] = resetCode[i];
            // Padding may fall anywhere, but only as erased 0xFF bytes.
            for (const auto &[addr, value] : written)
                if (!expected.count(addr)) {
                    ASSERT_EQ(value, 0xFF) << "stray byte at " << addr;
                }
            for (const auto &[addr, value] : expected) {
                ASSERT_TRUE(written.count(addr)) << "byte never sent at " << addr;
                ASSERT_EQ(written[addr], value) << "wrong byte at " << addr;
            }
        }
    }
}

TEST(PICLoader, RandomDataAndBlankPacketsAddUpToZero)
{
    std::mt19937 random(99);
    auto pick = [&random](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    for (int core : {16, 18}) {
        std::string text = core > 16 ? ":0200000400F00A\n" : "";
        std::vector<std::vector<uint8_t>> records;
        for (int r = 0; r < 30; ++r) {
            const int len = pick(1, 16), low = pick(0, 255);
            std::vector<uint8_t> data;
            char line[64];
            // Wide-core records sit at 00xx under the extended address 0x00F0; the others at
            // 0x42xx. Both are EEPROM for these cores.
            std::snprintf(line, sizeof line, ":%02X%02X%02X00", len, core > 16 ? 0 : 0x42, low);
            std::string hex = line;
            unsigned sum = unsigned(len + (core > 16 ? 0 : 0x42) + low);
            for (int i = 0; i < len; ++i) {
                data.push_back(uint8_t(pick(0, 255)));
                std::snprintf(line, sizeof line, "%02X", data.back());
                hex += line;
                sum += data.back();
            }
            // The record checksum: a sum of 0x1F3 gives 256 - 0xF3 = 0x0D. The outer % 256 turns
            // 256 into 0 when the sum is a multiple of 256.
            std::snprintf(line, sizeof line, "%02X\n", (256 - sum % 256) % 256);
            text += hex + line;
            records.push_back(data);
        }
        BootloaderPackets pic;
        loadAndTarget(pic, text, core, 0x1F00);
        ASSERT_EQ(pic.HexCode().FileInfo().fDataLen, 30);
        for (const auto &data : records) {
            // Takes the record's low address byte before its first packet moves the record number
            // on.
            const uint8_t low = pic.HexCode().DataRecord(size_t(pic.GetRecNum())).fAddL;
            for (size_t n = 0; n < data.size(); ++n) {
                const TProgArr packet = pic.GetDataRec();
                EXPECT_EQ(sumOf(packet), 0u);
                // The packet's address byte steps by one per byte on wide cores and by two on the
                // others.
                EXPECT_EQ(packet[1], uint8_t(low + n * (core > 16 ? 1 : 2)));
                EXPECT_EQ(packet[core > 16 ? 2 : 3], data[n]);
            }
        }
        EXPECT_EQ(pic.GetRecNum(), 30);
        // Blank packets from any starting byte address must still sum to zero.
        pic.SetByteAddr(pick(0, 0x3000));
        for (int i = 0; i < 20; ++i) EXPECT_EQ(sumOf(pic.GetBlankCodeRec(false)), 0u);
        EXPECT_EQ(sumOf(pic.GetBlankCodeRec(true)), 0u);
    }
}

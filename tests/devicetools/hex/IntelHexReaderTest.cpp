#include "hex/IntelHexReader.h"
#include "HexTestFiles.h"
#include "TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <map>
#include <random>

namespace {

QString fixture(const char *name)
{
    return TestEnvironment::fixtures() + "/hex/" + name;
}

std::vector<std::string> displayLines(const QString &text)
{
    std::vector<std::string> lines;
    for (const QString &line : text.split("\r\n", Qt::SkipEmptyParts)) lines.push_back(line.toStdString());
    return lines;
}

std::vector<int> codeUppers(const IntelHexReader &hex)
{
    std::vector<int> uppers;
    for (int i = 0; i < hex.FileInfo().fCodeLen; ++i) uppers.push_back(hex.CodeRecord(i).fAddU);
    return uppers;
}

// Loads an (empty) file for a core so that DispRec knows which core the lines are for.
void loadedFor(IntelHexReader &hex, int core)
{
    ASSERT_TRUE(hex.LoadHexText(":00000001FF\n", core));
}

}  // namespace

TEST(HexRecords, DisplayLinesShowWordsForCodeAndBytesForData)
{
    struct Case {
        const char *line;
        int core;
        uint8_t upper;
        bool words;
        int addrSize;
        const char *display;
    } cases[] = {
        {":04001000EF00F0000D", 18, 0x00, true, 5, "$00008 - $EF00 $F000 "},
        {":0400000001020304F2", 18, 0xF0, false, 2, "$00 - $01 $03 "},  // every second byte
        {":0442000001000200B7", 16, 0x00, false, 2, "$00 - $01 $00 $02 $00 "},
        {":04001100EF00F0000C", 16, 0x00, true, 5, "$00009 - $EF00 $F000 "},  // odd address rounds up
        {":00001000F0", 18, 0x00, true, 5, "$00008 - $0000 "},  // an empty record still shows one item
        {":00420000BE", 16, 0x00, false, 2, "$00 - $00 "},
        {":030006000A0B0CD6", 18, 0x00, true, 5, "$00003 - $0A0B $0C00 "},
        {":030006000A0B0CD6", 18, 0x00, false, 2, "$06 - $0A $0C "},
        {":030006000A0B0CD6", 16, 0x00, false, 2, "$06 - $0A $0B $0C "},
        {":0442100001000200A7", 16, 0x00, false, 2, "$10 - $01 $00 $02 $00 "},  // last digits only
        // Code above 64 KiB shows at its own word address.
        {":040000005566778842", 18, 0x01, true, 5, "$08000 - $5566 $7788 "},
        {":040000005566778842", 24, 0x05, true, 5, "$28000 - $5566 $7788 "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        IntelHexReader hex;
        loadedFor(hex, c.core);
        const HexDataRecord rec = IntelHexReader::StrToRec(c.line, c.upper);
        ASSERT_TRUE(rec.fOK);
        EXPECT_EQ(hex.DispRec(rec, c.words, c.addrSize), c.display);
    }
}

TEST(HexRecords, MixedRegionFileSortsByCoreFamilyUpToTheCorruptRecord)
{
    const std::vector<std::string> highCode = {"$00000 - $0EEF $00F0 $1122 $FFFF ", "$07FFE - $A1A2 $A3A4 ",
                                               "$08000 - $5566 $7788 "};
    struct Case {
        int core;
        std::vector<std::string> code, data, config;
        std::vector<int> uppers;
    } cases[] = {
        {18, highCode, {"$00 - $01 $03 "}, {"$00 - $00 $0F $00 "}, {0, 0, 1}},
        {24, highCode, {"$00 - $01 $03 "}, {"$00 - $00 $0F $00 "}, {0, 0, 1}},
        // The cores 14 and 16 go by the address's high byte and ignore the extended address.
        {16,
         {"$00000 - $0EEF $00F0 $1122 $FFFF ", "$07FFE - $A1A2 $A3A4 ", "$00000 - $5566 $7788 ",
          "$00000 - $0027 $0F0F $0081 ", "$00000 - $0102 $0304 "},
         {},
         {},
         {0, 0, 0, 0, 0}},
        {12, {}, {}, {}, {}},  // checked, but nothing kept
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.core);
        IntelHexReader hex;
        EXPECT_FALSE(hex.LoadHexFile(fixture("mixed-regions-bad-checksum.hex"), c.core));
        EXPECT_EQ(hex.ErrorCode(), RECORDCORRUPT);
        EXPECT_EQ(hex.ErrorRecord(), 10);  // counted among the ":" lines only
        const HexFileInfo info = hex.FileInfo();
        EXPECT_FALSE(info.fOK);
        EXPECT_EQ(info.fFileLen, 11);
        EXPECT_EQ(info.fPICType, c.core);
        EXPECT_EQ(info.fCodeLen, int(c.code.size()));
        EXPECT_EQ(info.fDataLen, int(c.data.size()));
        EXPECT_EQ(info.fCnfgLen, int(c.config.size()));
        EXPECT_EQ(displayLines(hex.DisplayCode()), c.code);
        EXPECT_EQ(displayLines(hex.DisplayData()), c.data);
        EXPECT_EQ(displayLines(hex.DisplayConfig()), c.config);
        EXPECT_EQ(codeUppers(hex), c.uppers);
    }
}

// A PIC18 program as an assembler writes it: PIC18 device descriptions give CORE=16, yet the
// file places configuration at $300000 and EEPROM at $F00000 by extended address records.
TEST(HexRecords, Pic18FileIsSortedByItsExtendedAddress)
{
    const std::vector<std::string> pic18Code = {
        "$00000 - $80EF $00F0 $FFFF $FFFF $00EF $01F0 $1200 $1200 ",
        "$00080 - $000E $936E $8A6A $010E $8A26 $FED7 $1200 $0000 ",
        "$00088 - $F00E $926E $0300 ",
        "$02000 - $010E $020E $030E $040E $050E $060E $070E $080E ",  // byte addresses $4000-$40FF
        "$02008 - $090E $1200 ",
        "$02100 - $110E $120E $130E $1200 ",                           // and $4200-$42FF are code
        "$08000 - $210E $220E $230E $240E $1200 ",                     // above 64 KiB
    };
    struct Case {
        const char *device;
        int core;
        std::vector<std::string> code, data, config;
    } cases[] = {
        {"18F452", 16, pic18Code,
         {"$00 - $54 $61 $76 $72 $69 $6E $20 $45 $45 $50 $52 $4F $4D $20 $30 $31 ", "$10 - $00 $01 $02 $03 "},
         {"$00 - $FF $27 $0F $0F $FF $01 $85 $FF $0F $C0 $0F $E0 $0F $40 "}},
        // Without a description file nothing is sorted, a PIC18 as any other device.
        {"18F452", 0, {}, {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.device) + " core " + std::to_string(c.core));
        IntelHexReader hex;
        ASSERT_TRUE(hex.LoadHexFile(fixture("pic18-assembler.hex"), c.core, c.device));
        EXPECT_EQ(displayLines(hex.DisplayCode()), c.code);
        EXPECT_EQ(displayLines(hex.DisplayData()), c.data);
        EXPECT_EQ(displayLines(hex.DisplayConfig()), c.config);
    }
    // Mid-range devices with the same core keep their layout: $40xx configuration, $42xx EEPROM.
    IntelHexReader mid;
    ASSERT_TRUE(mid.LoadHexFile(fixture("pic18-assembler.hex"), 16, "16F1847"));
    EXPECT_EQ(mid.FileInfo().fCnfgLen, 2);
    EXPECT_EQ(mid.FileInfo().fDataLen, 1);
    EXPECT_EQ(displayLines(mid.DisplayData()), std::vector<std::string>{"$00 - $11 $0E $12 $0E $13 $0E $12 $00 "});
}

// Files as an assembler writes them for a device of each family: the configuration and the
// EEPROM go where the device keeps them, every data line shows its whole offset in the EEPROM.
TEST(HexRecords, AssemblerFilesPutConfigurationAndEepromInTheirRegions)
{
    struct Case {
        const char *fixture;
        const char *device;
        int core;
        std::vector<std::string> code, data, config;
    } cases[] = {
        // An enhanced mid-range device: configuration words at $8007 and $8008 (byte $1000E),
        // EEPROM from word $F000 (byte $1E000) to its last byte at word $F0FF.
        {"16f1827-assembler.hex", "16F1827", 14,
         {"$00000 - $8031 $2028 $0000 $0000 $0900 $0034 $0034 $0034 ",
          "$00008 - $0134 $0234 $0334 $0434 $0534 $0634 $0734 $0834 ",
          "$00010 - $2000 $9501 $9601 $9701 $2000 $A501 $A601 $A701 ",
          "$00018 - $2100 $9501 $0130 $9700 $2200 $9100 $0800 $0000 ",
          "$00020 - $2030 $9900 $9030 $9D00 $FF0B $2428 $2628 "},
         {"$000 - $54 $00 $61 $00 $76 $00 $72 $00 $69 $00 $6E $00 $20 $00 $31 $00 ",
          "$1F0 - $F8 $00 $F9 $00 $FA $00 $FB $00 $FC $00 $FD $00 $FE $00 $FF $00 "},
         {"$0E - $E4 $0F $FF $1F "}},
        // A PIC18 with 1024 bytes of EEPROM.
        {"18f46k22-assembler.hex", "18F46K22", 16,
         {"$00000 - $04EF $00F0 $FFFF $FFFF $1200 $1200 $1200 $1200 ", "$00008 - $000E $936E $8A6A $010E $8A26 $FED7 $1200 "},
         {"$000 - $54 $61 $76 $72 $69 $6E $20 $45 $45 $50 $52 $4F $4D $20 $30 $31 ",
          "$100 - $10 $11 $12 $13 $14 $15 $16 $17 $18 $19 $1A $1B $1C $1D $1E $1F ",
          "$3F0 - $F0 $F1 $F2 $F3 $F4 $F5 $F6 $F7 $F8 $F9 $FA $FB $FC $FD $FE $FF "},
         {"$00 - $00 $28 $1F $3F $00 $BF $85 $00 $0F $C0 $0F $E0 $0F $40 "}},
        // A dsPIC33: configuration at word $F80000, under the extended address $01F0.
        {"33fj128gp802-assembler.hex", "33FJ128GP802", 33,
         {"$00000 - $0002 $0400 $0000 $0000 ", "$00200 - $F0FF $2F00 $1000 $8800 $0000 $EB00 $A016 $8800 ",
          "$00208 - $1100 $2000 $4016 $8800 $FFFF $3700 $0000 $0000 "},
         {},
         {"$00 - $CF $00 $CF $00 $07 $00 $81 $00 ", "$10 - $E7 $00 $5F $00 $E7 $00 $C3 $00 "}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.device);
        IntelHexReader hex;
        ASSERT_TRUE(hex.LoadHexFile(fixture(c.fixture), c.core, c.device));
        EXPECT_EQ(displayLines(hex.DisplayCode()), c.code);
        EXPECT_EQ(displayLines(hex.DisplayData()), c.data);
        EXPECT_EQ(displayLines(hex.DisplayConfig()), c.config);
    }
}

// The 14-bit layout of the older mid-range devices ($2007, $2100) is kept, and an enhanced
// device's program reaches words $2000-$217F without turning into configuration or EEPROM.
TEST(HexRecords, MidRangeDevicesOfBothLayoutsKeepTheirCode)
{
    const std::string classic = ":02400E00FF3F72\n:0442000001000200B7\n:04401000A1A2A3A422\n:00000001FF\n";
    struct Case {
        const char *device;
        std::vector<std::string> code, data, config;
    } cases[] = {
        {"16F877", {}, {"$00 - $01 $00 $02 $00 "}, {"$0E - $FF $3F ", "$10 - $A1 $A2 $A3 $A4 "}},
        {"16F1939", {"$02007 - $FF3F ", "$02100 - $0100 $0200 ", "$02008 - $A1A2 $A3A4 "}, {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.device);
        IntelHexReader hex;
        ASSERT_TRUE(hex.LoadHexText(classic, 14, c.device));
        EXPECT_EQ(displayLines(hex.DisplayCode()), c.code);
        EXPECT_EQ(displayLines(hex.DisplayData()), c.data);
        EXPECT_EQ(displayLines(hex.DisplayConfig()), c.config);
    }
}

TEST(HexRecords, GoodFileLoadsAndKeepsTheLinesAsRead)
{
    IntelHexReader hex;
    EXPECT_TRUE(hex.LoadHexFile(fixture("mixed-regions.hex"), 18));
    EXPECT_EQ(hex.ErrorCode(), NOERROR);
    EXPECT_EQ(hex.ErrorRecord(), 0);
    EXPECT_EQ(hex.DisplayData(), "$00 - $01 $03 \r\n$04 - $05 $07 \r\n");
    EXPECT_EQ(hex.RecordLine(IntelHexReader::Region::Config, 0), ":0600000000270F0F008134");
    EXPECT_EQ(hex.ConfigRecord(0).fAddU, 0x30);
    EXPECT_EQ(hex.DataRecord(1).fData[2], 0x07);
    EXPECT_THROW(hex.DataRecord(2), std::out_of_range);
}

TEST(HexRecords, RecordsAfterTheEndRecordAreCountedButNeverRead)
{
    IntelHexReader hex;
    EXPECT_TRUE(hex.LoadHexFile(fixture("corrupt-after-end.hex"), 18));
    EXPECT_EQ(hex.FileInfo().fFileLen, 11);
    EXPECT_EQ(hex.FileInfo().fDataLen, 1);

    EXPECT_TRUE(hex.LoadHexFile(fixture("end-only.hex"), 18));
    EXPECT_EQ(hex.FileInfo().fCodeLen + hex.FileInfo().fDataLen + hex.FileInfo().fCnfgLen, 0);
    EXPECT_TRUE(hex.DisplayCode().isEmpty());
}

TEST(HexRecords, MissingAndInvalidFiles)
{
    IntelHexReader hex;
    ASSERT_FALSE(hex.LoadHexFile(fixture("mixed-regions-bad-checksum.hex"), 18));

    // A missing file empties the lists but keeps the length and core of the last load.
    EXPECT_FALSE(hex.LoadHexFile(fixture("no-such-file.hex"), 16));
    EXPECT_EQ(hex.ErrorCode(), NOERROR);
    EXPECT_EQ(hex.FileInfo().fFileLen, 11);
    EXPECT_EQ(hex.FileInfo().fPICType, 18);
    EXPECT_EQ(hex.FileInfo().fCodeLen, 0);
    EXPECT_TRUE(hex.DisplayData().isEmpty());

    // A folder named like the file is no file.
    EXPECT_FALSE(hex.LoadHexFile(TestEnvironment::fixtures() + "/hex", 18));
    EXPECT_EQ(hex.ErrorCode(), NOERROR);

    // Lines with a leading blank do not begin with ":".
    EXPECT_FALSE(hex.LoadHexFile(fixture("no-records.hex"), 18));
    EXPECT_EQ(hex.ErrorCode(), INVALIDHEXFILE);
    EXPECT_EQ(hex.FileInfo().fFileLen, 0);
}

TEST(HexRecords, ExtendedAddressStartsAtZeroOnEveryLoad)
{
    IntelHexReader hex;
    ASSERT_TRUE(hex.LoadHexText(":020000040030CA\n:00000001FF\n", 18));
    ASSERT_TRUE(hex.LoadHexText(":0400000001020304F2\n:00000001FF\n", 18));
    EXPECT_EQ(hex.DisplayCode(), "$00000 - $0102 $0304 \r\n");
    // Both data bytes of the extended address record count: $01F0 is where the 16-bit devices
    // keep their configuration, not the EEPROM at $00F0.
    ASSERT_TRUE(hex.LoadHexText(":0200000401F009\n:0400000001020304F2\n", 33));
    EXPECT_EQ(hex.FileInfo().fDataLen, 0);
    EXPECT_EQ(hex.FileInfo().fCnfgLen, 1);
    EXPECT_EQ(hex.ConfigRecord(0).fullAddr(), 0x1F00000u);
}

TEST(HexRecords, DamagedRecordIsCorruptAtItsPosition)
{
    const char *damaged[] = {
        ":0400000001020G04F2",     // not a hex digit in the data
        ":0G00000001020304F2",     // nor in the length
        ":0400000001020304F",      // checksum cut to one digit
        ":0400000001020304",       // no checksum
        ":02000000FE0",            // a data byte missing: never accepted with zeros filled in
        ":0400000001020304F3",     // wrong checksum
        ":00000001F",              // ten characters
        ":11000000000102030405060708090A0B0C0D0E0F1067",  // 17 data bytes: more than a record holds
    };
    for (const char *line : damaged) {
        SCOPED_TRACE(line);
        IntelHexReader hex;
        const std::string text = std::string(":0400000001020304F2\r\n") + line + "\r\n:0400040001020304EE\r\n";
        EXPECT_FALSE(hex.LoadHexText(text, 16));
        EXPECT_EQ(hex.ErrorCode(), RECORDCORRUPT);
        EXPECT_EQ(hex.ErrorRecord(), 2);
        EXPECT_EQ(hex.FileInfo().fFileLen, 3);
        EXPECT_EQ(hex.DisplayCode(), "$00000 - $0102 $0304 \r\n");
    }
}

TEST(HexRecords, LineEndsCaseAndByteOrderMarksAreAccepted)
{
    const std::string records = ":0400000001020304F2   \r:04000400a1a2a3a46E\n\n:00000001FF\r\n";
    std::string utf16 = "\xFF\xFE";
    for (char c : records) utf16 += std::string{c, '\0'};
    for (const std::string &text : {records, "\xEF\xBB\xBF" + records, utf16}) {
        IntelHexReader hex;
        EXPECT_TRUE(hex.LoadHexText(text, 18));
        EXPECT_EQ(hex.DisplayCode(), "$00000 - $0102 $0304 \r\n$00002 - $A1A2 $A3A4 \r\n");
        EXPECT_EQ(hex.FileInfo().fFileLen, 3);
    }
}

TEST(HexRecords, CheckCodeLengthComparesTheLastCodeAddress)
{
    IntelHexReader hex;
    ASSERT_TRUE(hex.LoadHexText(":00000001FF\n", 18));
    EXPECT_THROW(hex.CheckCodeLength(0x1F00), std::out_of_range);
    ASSERT_TRUE(hex.LoadHexText(":0400000001020304F2\n:020000040001F9\n:0400000001020304F2\n", 18));
    EXPECT_TRUE(hex.CheckCodeLength(0x10001));
    EXPECT_FALSE(hex.CheckCodeLength(0x10000));  // the record lies above 64 KiB, not at 0
    // The highest code counts, also when the file lists it before lower code.
    ASSERT_TRUE(hex.LoadHexText(":020000040001F9\n:0400000001020304F2\n:020000040000FA\n:0400000001020304F2\n", 18));
    EXPECT_FALSE(hex.CheckCodeLength(0x10000));
    EXPECT_TRUE(hex.CheckCodeLength(0x10001));
}

TEST(HexRecords, RandomFilesReadBackEveryByteAtItsAddress)
{
    std::mt19937 random(20261212);
    for (int round = 0; round < 50; ++round) {
        SCOPED_TRACE(round);
        const HexTestProgram program = HexTestProgram::random(random, 0x30000);
        IntelHexReader hex;
        ASSERT_TRUE(hex.LoadHexText(program.hexText(), 18));
        EXPECT_EQ(hex.FileInfo().fCodeLen, int(program.records.size()));
        std::map<uint32_t, uint8_t> read;
        for (int i = 0; i < hex.FileInfo().fCodeLen; ++i) {
            const HexDataRecord rec = hex.CodeRecord(i);
            for (int k = 0; k < rec.fLen; ++k) read[rec.fullAddr() + k] = rec.fData[k];
        }
        EXPECT_EQ(read, program.image());
    }
}

TEST(HexRecords, FileWrittenBySrecCatReadsBackToTheSameBytes)
{
    const QString srecCat = QStandardPaths::findExecutable("srec_cat");
    if (srecCat.isEmpty()) GTEST_SKIP() << "srec_cat is not installed";

    TestEnvironment env;
    std::mt19937 random(7);
    QByteArray data(200000, '\0');  // crosses two 64 KiB boundaries
    for (char &c : data) c = char(random());
    const QString bin = env.writeFile("random.bin", data);
    const QString hexFile = env.root() + "/random.hex";
    ASSERT_EQ(QProcess::execute(srecCat, {bin, "-binary", "-o", hexFile, "-intel", "-Output_Block_Size=16"}), 0);

    IntelHexReader hex;
    ASSERT_TRUE(hex.LoadHexFile(hexFile, 18));
    QByteArray read(data.size(), '\0');
    int bytes = 0;
    for (int i = 0; i < hex.FileInfo().fCodeLen; ++i) {
        const HexDataRecord rec = hex.CodeRecord(i);
        ASSERT_LE(rec.fullAddr() + rec.fLen, uint32_t(read.size()));
        std::memcpy(read.data() + rec.fullAddr(), rec.fData.data(), rec.fLen);
        bytes += rec.fLen;
    }
    EXPECT_EQ(bytes, data.size());
    EXPECT_EQ(read, data);
}

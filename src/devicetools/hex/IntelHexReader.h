#pragma once
// Intel HEX reader: reads the HEX file the compiler writes beside a source, checks every record
// and sorts the data records into code, data (EEPROM) and configuration by the device's core.
// For each region it keeps the record lines as read and one display line per record.
#include <QString>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Record types.
constexpr uint8_t DATAREC = 0;
constexpr uint8_t ENDREC = 1;
constexpr uint8_t EXTADDR = 4;  // extended linear address: bits 16 to 23 in its second data byte

// Result of the last load.
constexpr unsigned NOERROR = 0;
constexpr unsigned LOADFILEERR = 1;
constexpr unsigned RECORDCORRUPT = 2;
constexpr unsigned JUMPERROR = 3;  // "Invalid Jump Address": kept for bootloader clients, never set here
constexpr unsigned INVALIDHEXFILE = 4;

// One Intel HEX record.
struct HexDataRecord {
    uint8_t fLen = 0;   // data bytes in the record
    uint16_t fAddU = 0;  // bits 16 to 31 of the byte address, from the last extended address record
    uint8_t fAddH = 0;
    uint8_t fAddL = 0;
    uint8_t fType = 0;
    std::array<uint8_t, 16> fData{};  // zero past fLen
    bool fOK = false;  // all fields present as hex digits and the checksum holds

    uint16_t addr16() const { return uint16_t(fAddH << 8 | fAddL); }
    uint32_t fullAddr() const { return uint32_t(fAddU) << 16 | addr16(); }
};

// Where a device's HEX file places its regions.
enum class THexLayout {
    None,         // cores without regions (12, or 0 without a device description): nothing is kept
    Mid,          // cores 14 and 16: configuration at byte address $4000, EEPROM at $4200, by the
                  // 16-bit address alone
    EnhancedMid,  // the core-14 devices numbered from 1000 up (12F1822, 16F1827): configuration at
                  // words $8000-$80FF, EEPROM at words $F000-$F0FF, code at its whole address
    PIC18,        // configuration at $300000, EEPROM at $F00000, code at its whole address; the
                  // ID locations at $200000 are kept in no region
    UpperPadded,  // cores 18, 24 and 33: as PIC18, and configuration at word $F80000 (byte
                  // $1F00000); data and configuration lines show every second byte, as their
                  // files pad each word
};

// PIC18 devices (names beginning "18") describe their core as 16, yet their files are laid out
// by the extended address like those of the larger cores; the enhanced mid-range devices
// describe theirs as 14, yet keep configuration and EEPROM above the 64 KiB of the older ones.
THexLayout HexLayoutOf(int core, const QString &device);

struct HexFileInfo {
    bool fOK = false;
    int fFileLen = 0;  // record lines (lines beginning with ":") in the file
    int fCodeLen = 0;
    int fDataLen = 0;
    int fCnfgLen = 0;
    int fPICType = 0;  // core number the file was loaded for
    THexLayout fLayout = THexLayout::None;  // the layout it was read with
};

class IntelHexReader {
public:
    enum class Region { Code, Data, Config };

    // Reads pFileName for the core number pCore of the device pDevice. A missing file gives
    // False with NOERROR and empty lists; a file that cannot be read gives LOADFILEERR.
    bool LoadHexFile(const QString &pFileName, int pCore, const QString &pDevice = {});
    // The same for file contents already in memory.
    bool LoadHexText(std::string_view bytes, int pCore, const QString &pDevice = {});

    // Records re-read from their stored lines; Index must lie below the region's count
    // (std::out_of_range otherwise).
    HexDataRecord CodeRecord(size_t Index) const { return record(Region::Code, Index); }
    HexDataRecord DataRecord(size_t Index) const { return record(Region::Data, Index); }
    HexDataRecord ConfigRecord(size_t Index) const { return record(Region::Config, Index); }
    // The code records in the order of their addresses, whatever order the file lists them in.
    HexDataRecord CodeRecordByAddress(size_t Index) const
    {
        return CodeRecord(codeOrder.empty() ? Index : codeOrder.at(Index));
    }
    // The stored line of a record, ":" included, as it stood in the file.
    std::string_view RecordLine(Region region, size_t Index) const;

    // True when the code record at the highest address starts below the bootloader's start address.
    // The code list must not be empty (std::out_of_range otherwise).
    bool CheckCodeLength(int StartBLDAddr) const;

    static HexDataRecord StrToRec(std::string_view pInputStr, uint16_t pUAddr);
    // Display line of a record: the address, " - ", then "$"-items of one byte or one word. The
    // address of a line of words is the word address; that of a line of bytes is the offset in
    // its region (the EEPROM, the configuration). At least AddrSize digits, never cut.
    std::string DispRec(const HexDataRecord &CurrRec, bool Words, int AddrSize) const;

    HexFileInfo FileInfo() const { return fFileInfo; }
    unsigned ErrorCode() const { return fErrorCode; }
    // Position of the failing record among the file's record lines, counted from 1; 0 without one.
    int ErrorRecord() const { return fErrorRecord; }

    // Display lines of a region as one text, every line ended by CR LF.
    QString DisplayCode() const { return QString::fromLatin1(regions[0].display); }
    QString DisplayData() const { return QString::fromLatin1(regions[1].display); }
    QString DisplayConfig() const { return QString::fromLatin1(regions[2].display); }

private:
    struct RecordList {
        struct Entry {
            uint32_t offset;
            uint32_t length;
            uint16_t upper;  // stored upper address (0 for the layout that goes by 16 bits alone)
        };
        std::string lines;  // the record lines back to back
        std::vector<Entry> entries;
        std::string display;  // one display line per record, each ended by CR LF

        void clear();
    };

    HexDataRecord record(Region region, size_t Index) const;
    // base: the byte address where the region starts.
    void keep(Region region, uint32_t base, std::string_view line, const HexDataRecord &rec, uint16_t storedUpper,
              THexLayout layout);
    // layout: the one the lines are for (Skip and the extended address depend on it).
    static void appendDisplay(std::string &out, const HexDataRecord &rec, bool Words, int AddrSize, THexLayout layout,
                              uint32_t base);
    void clearLists();
    bool finish(bool ok);

    std::array<RecordList, 3> regions;
    // Code list positions by address; empty while the file lists its code in ascending order.
    std::vector<size_t> codeOrder;
    bool codeAscending = true;
    uint32_t lastCodeAddr = 0;
    HexFileInfo fFileInfo;
    unsigned fErrorCode = NOERROR;
    int fErrorRecord = 0;
};

#pragma once
// Holder of the HEX records: owns the reader and turns the records it loaded into write packets
// for a bootloader on the target device. The layout is always the one the file was loaded with.
#include "hex/IntelHexReader.h"

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

// Command bytes of the USB packets, and the first byte of a data-byte packet.
constexpr uint8_t CMD_WRITE_CODE = 0x12;
constexpr uint8_t CMD_WRITE_DATA = 0x13;
constexpr uint8_t CMD_WRITE_CNFG = 0x14;
constexpr uint8_t EEHdrFlag = 0x40;

using TProgArr = std::vector<uint8_t>;

// What the bootloader client knows of its target. The packets read only pBLDStart, the byte
// address at which the bootloader starts.
struct PacketCommand {
    QString pPPIFileName;
    QString pDisplayName;
    bool pPIC18F = false;
    int pFlash = 0;
    int pEEPROM = 0;
    int pBLDStart = 0;
};

class BootloaderPackets {
public:
    IntelHexReader &HexCode() { return fHexCode; }
    const IntelHexReader &HexCode() const { return fHexCode; }

    PacketCommand TargetPIC() const { return fTgtPIC; }
    void SetTargetPIC(const PacketCommand &pTarget) { fTgtPIC = pTarget; }

    // The client positions these before a series of packets and reads them to know its progress.
    int GetRecNum() const { return fRecNum; }
    void SetRecNum(int pRecNum) { fRecNum = pRecNum; }
    int GetByteNum() const { return fByteNum; }
    void SetByteNum(int pByteNum) { fByteNum = pByteNum; }
    int GetByteAddr() const { return fByteAddr; }
    void SetByteAddr(int pByteAddr) { fByteAddr = pByteAddr; }
    void ClearCtrs(bool pRec, bool pByte, bool pAddr);

    static uint8_t HighByte(int Addr) { return uint8_t(Addr >> 8); }
    static uint8_t LowByte(int Addr) { return uint8_t(Addr); }
    // Checksum of a packet: the negated sum of every byte but the last.
    static uint8_t CalcCRC(const TProgArr &packet);

    // One record a packet, without checksum; each advances RecNum.
    TProgArr GetUSBCodeRec();
    TProgArr GetUSBDataRec();
    TProgArr GetUSBCnfgRec();

    // Checksummed packets. The code is sent with pLastRec False until RecNum reaches the code
    // count, then once with pLastRec True, which moves the program's reset code next to the
    // bootloader. RecNum counts the code records upwards by address, whatever order the file
    // lists them in. A record index past its list throws std::out_of_range.
    TProgArr GetCodeRec(bool pLastRec);
    TProgArr GetBlankCodeRec(bool pLastRec);
    TProgArr GetDataRec();
    TProgArr GetCnfgRec();

private:
    // PIC18 devices and the cores above 16: 64-byte packets, byte-addressed data.
    bool wideCore() const
    {
        const THexLayout layout = fHexCode.FileInfo().fLayout;
        return layout == THexLayout::PIC18 || layout == THexLayout::UpperPadded;
    }
    // Packet size of the 14-bit layout: 64 bytes, or what is left of a 256-byte page.
    int midDataCount() const;
    void LoadData(TProgArr &packet, size_t &pos, HexDataRecord &current);
    // The program's first 8 bytes, from every record that holds one; $FF where none does.
    std::array<uint8_t, 8> ResetCode() const;
    void advanceByte(uint8_t len);

    int fRecNum = 0;
    int fByteNum = 0;
    int fByteAddr = 0;  // the whole byte address, so code above 64 KiB keeps its place
    IntelHexReader fHexCode;
    PacketCommand fTgtPIC;
};

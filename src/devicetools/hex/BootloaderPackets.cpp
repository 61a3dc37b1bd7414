/*
 * Turns the records IntelHexReader loaded into packets for a bootloader. The USB packets carry one
 * whole record each. The checksummed code packets instead stream the code by address through the
 * counters fRecNum, fByteNum and fByteAddr, filling gaps with 0xFF, so each call continues where
 * the previous packet stopped. Data and configuration packets carry one byte each and step the
 * counters through advanceByte.
 */
#include "hex/BootloaderPackets.h"

#include <algorithm>

namespace {

constexpr int wideCodeCount = 64;      // data bytes of a code packet for the cores above 16
constexpr int resetCodeBytes = 8;      // the program's reset code, moved next to the bootloader

// GOTO to the bootloader's entry, 8 bytes past its start, in PIC18 instruction form.
void writeGoto(TProgArr &packet, size_t at, int bldStart)
{
    // bldStart / 2 is the start's word address; 4 words on is 8 bytes past it. For example,
    // bldStart 0x7C00 gives target 0x3E04, so low byte 0x04 is written first and 0x3E third.
    const int target = bldStart / 2 + 4;
    packet[at] = BootloaderPackets::LowByte(target);
    packet[at + 1] = 0xEF;
    packet[at + 2] = BootloaderPackets::HighByte(target);
    packet[at + 3] = 0xF0;
}

}  // namespace

void BootloaderPackets::ClearCtrs(bool pRec, bool pByte, bool pAddr)
{
    if (pRec) fRecNum = 0;
    if (pByte) fByteNum = 0;
    if (pAddr) fByteAddr = 0;
}

uint8_t BootloaderPackets::CalcCRC(const TProgArr &packet)
{
    if (packet.size() < 2) return 0;
    unsigned sum = 0;
    // Worked example: bytes 0x10 and 0x20 before the slot sum to 0x30, giving 0xD0, so all bytes
    // including the checksum add up to zero modulo 256.
    for (size_t i = 0; i + 1 < packet.size(); ++i) sum += packet[i];
    return uint8_t(-sum);
}

TProgArr BootloaderPackets::GetUSBCodeRec()
{
    const HexDataRecord rec = fHexCode.CodeRecord(size_t(fRecNum));
    // Seven header bytes come before the data; those not written stay zero, and no checksum byte
    // is added.
    TProgArr packet(rec.fLen + 7u, 0);
    packet[1] = CMD_WRITE_CODE;
    packet[2] = rec.fAddL;
    packet[3] = rec.fAddH;
    packet[4] = uint8_t(rec.fAddU);  // bits 16 to 23
    packet[6] = rec.fLen;
    std::copy_n(rec.fData.begin(), rec.fLen, packet.begin() + 7);
    ++fRecNum;
    return packet;
}

TProgArr BootloaderPackets::GetUSBDataRec()
{
    const HexDataRecord rec = fHexCode.DataRecord(size_t(fRecNum));
    TProgArr packet(rec.fLen + 7u, 0);
    packet[1] = CMD_WRITE_DATA;
    packet[2] = rec.fAddL;
    packet[5] = rec.fLen;
    std::copy_n(rec.fData.begin(), rec.fLen, packet.begin() + 7);
    ++fRecNum;
    return packet;
}

TProgArr BootloaderPackets::GetUSBCnfgRec()
{
    const HexDataRecord rec = fHexCode.ConfigRecord(size_t(fRecNum));
    TProgArr packet(rec.fLen + 7u, 0);
    packet[1] = CMD_WRITE_CNFG;
    packet[2] = rec.fAddL;
    packet[3] = rec.fAddH;
    packet[5] = rec.fLen;
    std::copy_n(rec.fData.begin(), rec.fLen, packet.begin() + 7);
    ++fRecNum;
    return packet;
}

int BootloaderPackets::midDataCount() const
{
    // Only bit 8 of the start and of start + 64 is compared. For example, 0x1E0 against 0x220
    // differs, so the packet takes 256 - 0xE0 = 32 bytes; 0x100 against 0x140 matches, giving 64.
    const bool crossesPage = ((fByteAddr >> 8) & 1) != (((fByteAddr + 64) >> 8) & 1);
    return crossesPage ? 256 - (fByteAddr & 0xFF) : 64;
}

std::array<uint8_t, 8> BootloaderPackets::ResetCode() const
{
    std::array<uint8_t, resetCodeBytes> code;
    code.fill(0xFF);
    // Records are walked in file order, so a later record overwrites an earlier one's bytes at the
    // same address.
    for (int r = 0; r < fHexCode.FileInfo().fCodeLen; ++r) {
        const HexDataRecord rec = fHexCode.CodeRecord(size_t(r));
        for (uint32_t i = 0; i < rec.fLen && rec.fullAddr() + i < resetCodeBytes; ++i)
            code[rec.fullAddr() + i] = rec.fData[i];
    }
    return code;
}

TProgArr BootloaderPackets::GetCodeRec(bool pLastRec)
{
    const int bldStart = fTgtPIC.pBLDStart;
    HexDataRecord current;
    if (pLastRec) {
        fRecNum = 0;
        // The final wide packet starts 56 bytes below the bootloader, so data slot 60 (address
        // offset 56) is bldStart itself.
        fByteAddr = bldStart - 56;
    } else {
        current = fHexCode.CodeRecordByAddress(size_t(fRecNum));
    }

    TProgArr packet;
    size_t pos = 0;
    if (wideCore()) {
        packet.assign(5 + wideCodeCount, 0);
        packet[0] = uint8_t(fByteAddr >> 16);
        packet[1] = HighByte(fByteAddr);
        packet[2] = LowByte(fByteAddr);
        packet[3] = wideCodeCount;
        if (pLastRec) {
            // The reset code lands at the bootloader's start.
            std::fill(packet.begin() + 4, packet.end() - 1, 0xFF);
            const auto resetCode = ResetCode();
            std::copy(resetCode.begin(), resetCode.end(), packet.begin() + 60);
        } else if (fByteAddr == 0) {
            // The reset vector jumps into the bootloader instead of the program's first 4 bytes.
            writeGoto(packet, 4, bldStart);
            fByteAddr = 4;
            pos = 8;
        } else {
            pos = 4;
        }
    } else if (pLastRec) {
        packet.assign(4 + resetCodeBytes, 0);
        // Here fByteAddr holds the word address, which the header takes without halving, unlike
        // the other 14-bit packets.
        fByteAddr = bldStart / 2;
        packet[0] = HighByte(fByteAddr);
        packet[1] = LowByte(fByteAddr);
        packet[2] = resetCodeBytes;
        const auto resetCode = ResetCode();
        std::copy(resetCode.begin(), resetCode.end(), packet.begin() + 3);
    } else {
        // The first 8 bytes go with the final packet: the program starts past them here.
        if (fByteAddr == 0) fByteAddr = resetCodeBytes;
        const int count = midDataCount();
        packet.assign(size_t(count) + 4, 0);
        // These headers carry a word address (half the byte counter) and the byte count; the
        // packet is header, data, checksum.
        packet[0] = HighByte(fByteAddr / 2);
        packet[1] = LowByte(fByteAddr / 2);
        packet[2] = uint8_t(count);
        pos = 3;
    }

    if (!pLastRec) {
        const int codeCount = fHexCode.FileInfo().fCodeLen;
        // Fills until only the checksum slot is left, or stops once every code record has been
        // consumed.
        while (pos < packet.size() - 1) {
            LoadData(packet, pos, current);
            if (fRecNum >= codeCount) break;
        }
    }
    packet.back() = CalcCRC(packet);
    return packet;
}

// One fill step: the gap before the current record's next byte, its bytes, then the gap to the
// next record (or padding after the last). Stops at the checksum slot; the next packet goes on
// from the counters, so neither a record nor a gap loses its place across packets. Bytes below
// the counter are passed over (the reset code the bootloader's jump replaces): every byte sent
// lands at its own address.
void BootloaderPackets::LoadData(TProgArr &packet, size_t &pos, HexDataRecord &current)
{
    const size_t last = packet.size() - 1;
    auto pad = [&](int64_t gap) {
        for (; gap > 0 && pos < last; --gap) {
            packet[pos++] = 0xFF;
            ++fByteAddr;
        }
    };

    // The distance from the counter to the record's next unsent byte. For example, a record at
    // 0x100 with fByteNum 0 and fByteAddr 0xF0 gives 16 bytes of padding. A record at 0 with
    // fByteAddr 4 gives -4, which skips 4 bytes.
    const int64_t ahead = int64_t(current.fullAddr()) + fByteNum - fByteAddr;
    if (ahead < 0)
        fByteNum = int(std::min<int64_t>(current.fLen, fByteNum - ahead));
    pad(ahead);
    while (pos < last && fByteNum < current.fLen) {
        packet[pos++] = current.fData[size_t(fByteNum++)];
        ++fByteAddr;
    }
    // A full packet returns without moving fRecNum, so the next call resumes mid-record or mid-gap
    // from the counters.
    if (pos == last) return;

    ++fRecNum;
    if (fRecNum < fHexCode.FileInfo().fCodeLen) {
        current = fHexCode.CodeRecordByAddress(size_t(fRecNum));
        fByteNum = 0;
        pad(int64_t(current.fullAddr()) - fByteAddr);
    } else {
        // Padding stops at the checksum slot, so this fills whatever remains of the packet.
        pad(64);
    }
}

// Has the same layout and counter updates as GetCodeRec, but every data byte is 0xFF.
TProgArr BootloaderPackets::GetBlankCodeRec(bool pLastRec)
{
    const int bldStart = fTgtPIC.pBLDStart;
    TProgArr packet;
    if (wideCore()) {
        packet.assign(5 + wideCodeCount, 0);
        packet[0] = uint8_t(fByteAddr >> 16);
        packet[1] = HighByte(fByteAddr);
        packet[2] = LowByte(fByteAddr);
        packet[3] = wideCodeCount;
        size_t pos = 4;
        if (!pLastRec && fByteAddr == 0) {
            writeGoto(packet, 4, bldStart);
            fByteAddr = 4;
            pos = 8;
        }
        for (; pos < packet.size() - 1; ++pos) {
            packet[pos] = 0xFF;
            ++fByteAddr;
        }
        if (pLastRec) {
            // A GOTO in the same byte form writeGoto uses, with target 0, placed in the slot the
            // reset code takes in GetCodeRec.
            const uint8_t gotoZero[] = {0x00, 0xEF, 0x00, 0xF0};
            std::copy(std::begin(gotoZero), std::end(gotoZero), packet.begin() + 60);
        }
    } else if (pLastRec) {
        // The 8 data bytes of this final packet stay zero.
        packet.assign(4 + resetCodeBytes, 0);
        fByteAddr = bldStart / 2;
        packet[0] = HighByte(fByteAddr);
        packet[1] = LowByte(fByteAddr);
        packet[2] = resetCodeBytes;
    } else {
        if (fByteAddr == 0) fByteAddr = resetCodeBytes;
        const int count = midDataCount();
        packet.assign(size_t(count) + 4, 0);
        packet[0] = HighByte(fByteAddr / 2);
        packet[1] = LowByte(fByteAddr / 2);
        packet[2] = uint8_t(count);
        for (size_t pos = 3; pos < packet.size() - 1; ++pos) {
            packet[pos] = 0xFF;
            ++fByteAddr;
        }
    }
    packet.back() = CalcCRC(packet);
    return packet;
}

void BootloaderPackets::advanceByte(uint8_t len)
{
    // For example, with len 3 and fByteNum 2, the next byte is the next record's first: fRecNum
    // rises and fByteNum returns to 0.
    if (++fByteNum >= len) {
        ++fRecNum;
        fByteNum = 0;
    }
}

TProgArr BootloaderPackets::GetDataRec()
{
    const HexDataRecord rec = fHexCode.DataRecord(size_t(fRecNum));
    const uint8_t data = rec.fData.at(size_t(fByteNum));
    const int step = wideCore() ? 1 : 2;  // byte-address step of one data byte
    TProgArr packet(5, 0);
    packet[0] = EEHdrFlag;
    // Additions wrap at 8 bits. With fAddL 0x10 and fByteNum 3, the 14-bit layout (step 2) gives
    // address 0x16, data in byte 3 and 1 in byte 2. A wide core (step 1) gives 0x13, data in byte
    // 2 and 0 in byte 3.
    packet[1] = uint8_t(fByteNum * step + rec.fAddL);
    packet[step + 1] = data;
    packet[4 - step] = uint8_t(step - 1);
    packet[4] = CalcCRC(packet);
    advanceByte(rec.fLen);
    return packet;
}

TProgArr BootloaderPackets::GetCnfgRec()
{
    const HexDataRecord rec = fHexCode.ConfigRecord(size_t(fRecNum));
    TProgArr packet(6, 0);
    // Bit 7 is set on the upper address byte; byte 3 is the count of data bytes, always one here.
    packet[0] = uint8_t(rec.fAddU | 0x80);
    packet[1] = rec.fAddH;
    packet[2] = uint8_t(fByteNum + rec.fAddL);
    packet[3] = 1;
    packet[4] = rec.fData.at(size_t(fByteNum));
    packet[5] = CalcCRC(packet);
    advanceByte(rec.fLen);
    return packet;
}

#pragma once
// Random programs written as valid Intel HEX, for tests that check where every byte ends up.
#include <cstdint>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

struct HexTestProgram {
    struct Record {
        uint32_t addr;
        std::vector<uint8_t> bytes;
    };
    std::vector<Record> records;  // ascending, never overlapping, never crossing 64 KiB

    // Records of 1 to 16 bytes separated by no gap, small gaps, or gaps of several packets, up
    // to maxAddr. The first starts at 0 in half the programs, elsewhere within its first
    // packets in the others, so the reset code may be short, split or missing.
    template <class Random>
    static HexTestProgram random(Random &rnd, uint32_t maxAddr)
    {
        auto pick = [&rnd](uint32_t lo, uint32_t hi) { return std::uniform_int_distribution<uint32_t>(lo, hi)(rnd); };
        HexTestProgram program;
        uint32_t addr = pick(0, 1) ? 0 : pick(0, 3) ? pick(1, 12) : pick(13, 300);
        uint32_t len = pick(1, 16);
        while (addr + len <= maxAddr) {
            if ((addr >> 16) != ((addr + len - 1) >> 16)) len = 0x10000 - (addr & 0xFFFF);
            Record rec{addr, {}};
            for (uint32_t i = 0; i < len; ++i) rec.bytes.push_back(uint8_t(pick(0, 255)));
            program.records.push_back(rec);
            addr += len;
            const uint32_t kind = pick(0, 9);
            addr += kind < 5 ? 0 : kind < 8 ? pick(1, 80) : kind < 9 ? pick(100, 700) : pick(1000, 0x6000);
            len = pick(1, 16);
        }
        return program;
    }

    // The file, its records in the given order (ascending when none is given).
    std::string hexText(const std::vector<size_t> &order = {}) const
    {
        std::string text;
        auto line = [&text](uint8_t type, uint16_t addr, const std::vector<uint8_t> &data) {
            unsigned sum = unsigned(data.size()) + (addr >> 8) + (addr & 0xFF) + type;
            char buf[16];
            std::snprintf(buf, sizeof buf, ":%02X%04X%02X", unsigned(data.size()), unsigned(addr), unsigned(type));
            text += buf;
            for (uint8_t b : data) {
                std::snprintf(buf, sizeof buf, "%02X", unsigned(b));
                text += buf;
                sum += b;
            }
            std::snprintf(buf, sizeof buf, "%02X\r\n", (256 - sum % 256) % 256);
            text += buf;
        };
        int upper = -1;
        for (size_t i = 0; i < records.size(); ++i) {
            const Record &rec = records[order.empty() ? i : order[i]];
            if (int(rec.addr >> 16) != upper) {
                upper = int(rec.addr >> 16);
                line(4, 0, {uint8_t(upper >> 8), uint8_t(upper)});
            }
            line(0, uint16_t(rec.addr), rec.bytes);
        }
        line(1, 0, {});
        return text;
    }

    std::map<uint32_t, uint8_t> image() const
    {
        std::map<uint32_t, uint8_t> bytes;
        for (const Record &rec : records)
            for (size_t i = 0; i < rec.bytes.size(); ++i) bytes[rec.addr + uint32_t(i)] = rec.bytes[i];
        return bytes;
    }

    uint32_t end() const { return records.back().addr + uint32_t(records.back().bytes.size()); }

    // The program's first bytes, from address 0, erased ($FF) where it has none.
    std::vector<uint8_t> firstBytes(size_t count) const
    {
        const std::map<uint32_t, uint8_t> bytes = image();
        std::vector<uint8_t> out;
        for (uint32_t a = 0; a < count; ++a) out.push_back(bytes.count(a) ? bytes.at(a) : 0xFF);
        return out;
    }
};

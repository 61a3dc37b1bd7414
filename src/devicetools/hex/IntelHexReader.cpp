#include "hex/IntelHexReader.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>

#include <algorithm>
#include <cstring>
#include <numeric>
#include <optional>
#include <stdexcept>

namespace {

// -1 for anything that is not a hexadecimal digit; either letter case is accepted.
constexpr std::array<int8_t, 256> makeHexValues()
{
    std::array<int8_t, 256> values{};
    for (auto &v : values) v = -1;
    for (int c = '0'; c <= '9'; ++c) values[c] = int8_t(c - '0');
    for (int c = 'A'; c <= 'F'; ++c) values[c] = int8_t(c - 'A' + 10);
    for (int c = 'a'; c <= 'f'; ++c) values[c] = int8_t(c - 'a' + 10);
    return values;
}
constexpr auto hexValues = makeHexValues();
constexpr char hexDigits[] = "0123456789ABCDEF";

// The byte of the two digits at pos, or -1 when either is not a hexadecimal digit.
int hexByte(std::string_view s, size_t pos)
{
    const int hi = hexValues[uint8_t(s[pos])];
    const int lo = hexValues[uint8_t(s[pos + 1])];
    return (hi | lo) < 0 ? -1 : hi << 4 | lo;
}

// The older mid-range files fit in 64 KiB and go by the 16-bit address alone.
bool bySixteenBits(THexLayout layout) { return layout == THexLayout::Mid || layout == THexLayout::None; }

uint32_t addressIn(THexLayout layout, const HexDataRecord &rec)
{
    return bySixteenBits(layout) ? rec.addr16() : rec.fullAddr();
}

struct Placement {
    IntelHexReader::Region region;
    uint32_t base;  // byte address where the region starts; its lines of bytes count from there
};

// The region of a data record; none for a layout that keeps nothing, nor for what is neither
// code, data nor configuration.
std::optional<Placement> placementOf(THexLayout layout, const HexDataRecord &rec)
{
    using Region = IntelHexReader::Region;
    const uint32_t addr = addressIn(layout, rec);
    auto words = [addr](uint32_t first, uint32_t last) { return addr >= 2 * first && addr < 2 * (last + 1); };
    switch (layout) {
    case THexLayout::None:
        return std::nullopt;
    case THexLayout::Mid:
        if (rec.fAddH == 0x40) return Placement{Region::Config, 0x4000};
        if (rec.fAddH == 0x42) return Placement{Region::Data, 0x4200};
        break;
    case THexLayout::EnhancedMid:
        if (words(0x8000, 0x80FF)) return Placement{Region::Config, 2 * 0x8000};
        if (words(0xF000, 0xF0FF)) return Placement{Region::Data, 2 * 0xF000};
        break;
    case THexLayout::UpperPadded:
        if (rec.fAddU == 0x01F0) return Placement{Region::Config, 0x1F00000};
        [[fallthrough]];
    case THexLayout::PIC18:
        if (rec.fAddU == 0x0030) return Placement{Region::Config, 0x300000};
        if (rec.fAddU == 0x00F0) return Placement{Region::Data, 0xF00000};
        // A PIC18's ID locations ($200000-$200007) are no program code: neither shown nor sent
        // as code, where they would stretch the code up to $200000 over the bootloader.
        if (layout == THexLayout::PIC18 && rec.fAddU == 0x0020) return std::nullopt;
        break;
    }
    return Placement{Region::Code, 0};
}

// A part number of four digits or more after the family's "F" or "LF" (12F1822, 16LF1827,
// 16F18877); the older mid-range devices have two or three (16F84A, 16F877A).
bool isEnhancedMidRange(const QString &device)
{
    static const QRegularExpression partNumber(QStringLiteral("^\\d+L?F(\\d+)"),
                                               QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = partNumber.match(device.trimmed());
    return m.hasMatch() && m.capturedLength(1) >= 4;
}

// Once one offset of a region needs more digits than the others, every line takes as many, so
// the bytes of all lines stand in columns.
void alignAddresses(std::string &display)
{
    auto widthAt = [&display](size_t line) { return display.find(' ', line) - line - 1; };  // after the "$"
    size_t widest = 0;
    for (size_t line = 0; line < display.size(); line = display.find("\r\n", line) + 2)
        widest = std::max(widest, widthAt(line));
    std::string aligned;
    aligned.reserve(display.size());
    for (size_t line = 0; line < display.size();) {
        const size_t next = display.find("\r\n", line) + 2;
        aligned.append("$").append(widest - widthAt(line), '0').append(display, line + 1, next - line - 1);
        line = next;
    }
    display.swap(aligned);
}

bool startsWith(std::string_view s, std::string_view prefix)
{
    return s.size() >= prefix.size() && s.substr(0, prefix.size()) == prefix;
}

}  // namespace

THexLayout HexLayoutOf(int core, const QString &device)
{
    switch (core) {
    case 14:
        return isEnhancedMidRange(device) ? THexLayout::EnhancedMid : THexLayout::Mid;
    case 16:
    case 18:
        if (device.trimmed().startsWith(QLatin1String("18"))) return THexLayout::PIC18;
        return core == 18 ? THexLayout::UpperPadded : THexLayout::Mid;
    case 24:
    case 33:
        return THexLayout::UpperPadded;
    default:
        return THexLayout::None;
    }
}

void IntelHexReader::RecordList::clear()
{
    lines.clear();
    entries.clear();
    display.clear();
}

void IntelHexReader::clearLists()
{
    for (auto &list : regions) list.clear();
    codeOrder.clear();
    codeAscending = true;
    lastCodeAddr = 0;
}

bool IntelHexReader::finish(bool ok)
{
    if (!codeAscending) {
        std::vector<uint32_t> addresses;
        for (size_t i = 0; i < regions[0].entries.size(); ++i) addresses.push_back(CodeRecord(i).fullAddr());
        codeOrder.resize(addresses.size());
        std::iota(codeOrder.begin(), codeOrder.end(), size_t(0));
        std::stable_sort(codeOrder.begin(), codeOrder.end(),
                         [&addresses](size_t a, size_t b) { return addresses[a] < addresses[b]; });
    }
    alignAddresses(regions[1].display);
    alignAddresses(regions[2].display);
    fFileInfo.fCodeLen = int(regions[0].entries.size());
    fFileInfo.fDataLen = int(regions[1].entries.size());
    fFileInfo.fCnfgLen = int(regions[2].entries.size());
    fFileInfo.fOK = ok;
    return ok;
}

bool IntelHexReader::LoadHexFile(const QString &pFileName, int pCore, const QString &pDevice)
{
    clearLists();
    fErrorCode = NOERROR;
    fErrorRecord = 0;
    if (!QFileInfo(pFileName).isFile()) return finish(false);

    QFile file(pFileName);
    if (!file.open(QIODevice::ReadOnly)) {
        fErrorCode = LOADFILEERR;
        return finish(false);
    }
    const qint64 size = file.size();
    if (size > 0) {
        // Mapping spares a copy of what may be megabytes of text.
        if (const uchar *mapped = file.map(0, size))
            return LoadHexText(std::string_view(reinterpret_cast<const char *>(mapped), size_t(size)), pCore,
                               pDevice);
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        fErrorCode = LOADFILEERR;
        return finish(false);
    }
    return LoadHexText(std::string_view(bytes.constData(), size_t(bytes.size())), pCore, pDevice);
}

bool IntelHexReader::LoadHexText(std::string_view bytes, int pCore, const QString &pDevice)
{
    clearLists();
    fErrorCode = NOERROR;
    fErrorRecord = 0;

    // Honour a byte-order mark. Record lines are plain ASCII, so UTF-16 text is narrowed to
    // Latin-1: anything else becomes "?" and fails as a non-hex character.
    if (startsWith(bytes, "\xEF\xBB\xBF")) {
        bytes.remove_prefix(3);
    } else if (startsWith(bytes, "\xFF\xFE") || startsWith(bytes, "\xFE\xFF")) {
        QStringDecoder decode(bytes[0] == '\xFF' ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
        const QByteArray narrow = QString(decode(QByteArrayView(bytes.data() + 2, qsizetype(bytes.size() - 2)))).toLatin1();
        return LoadHexText(std::string_view(narrow.constData(), size_t(narrow.size())), pCore, pDevice);
    }

    const THexLayout layout = HexLayoutOf(pCore, pDevice);
    int recordLines = 0;
    bool reading = true;  // until the end record or the first corrupt record
    bool ok = true;
    uint16_t upAddr = 0;

    const char *p = bytes.data();
    const char *const end = p + bytes.size();
    // The next LF and the next CR at or after p; each is looked for again only once p has
    // passed it, so a file without one of them is still read in one pass.
    const char *nextLf = nullptr;
    const char *nextCr = nullptr;
    auto next = [&p, end](const char *&found, char c) {
        if (!found || found < p) {
            found = static_cast<const char *>(std::memchr(p, c, size_t(end - p)));
            if (!found) found = end;
        }
        return found;
    };
    while (p < end) {
        // A line ends at LF, CR LF or a lone CR; the empty piece between CR and LF is dropped
        // below like every other line that does not begin with ":".
        const char *lineEnd = std::min(next(nextLf, '\n'), next(nextCr, '\r'));
        const std::string_view line(p, size_t(lineEnd - p));
        p = lineEnd + 1;
        if (line.empty() || line[0] != ':') continue;

        ++recordLines;
        if (!reading) continue;  // still counted in the file's length

        HexDataRecord rec = StrToRec(line, 0);
        if (!rec.fOK) {
            fErrorCode = RECORDCORRUPT;
            fErrorRecord = recordLines;
            ok = false;
            reading = false;
            continue;
        }
        switch (rec.fType) {
        case ENDREC:
            reading = false;
            break;
        case EXTADDR:
            upAddr = uint16_t(rec.fData[0] << 8 | rec.fData[1]);
            break;
        case DATAREC:
            rec.fAddU = upAddr;
            if (const auto place = placementOf(layout, rec))
                keep(place->region, place->base, line, rec, bySixteenBits(layout) ? 0 : upAddr, layout);
            break;
        default:
            break;  // segment and start address records carry nothing we show or send
        }
    }

    if (recordLines == 0) {
        fFileInfo.fFileLen = 0;
        fErrorCode = INVALIDHEXFILE;
        return finish(false);
    }
    fFileInfo.fFileLen = recordLines;
    fFileInfo.fPICType = pCore;
    fFileInfo.fLayout = layout;
    return finish(ok);
}

void IntelHexReader::keep(Region region, uint32_t base, std::string_view line, const HexDataRecord &rec,
                          uint16_t storedUpper, THexLayout layout)
{
    RecordList &list = regions[size_t(region)];
    list.entries.push_back({uint32_t(list.lines.size()), uint32_t(line.size()), storedUpper});
    list.lines.append(line);
    if (region == Region::Code) {
        const uint32_t addr = uint32_t(storedUpper) << 16 | rec.addr16();
        if (addr < lastCodeAddr) codeAscending = false;
        lastCodeAddr = addr;
        appendDisplay(list.display, rec, true, 5, layout, base);
    } else {
        appendDisplay(list.display, rec, false, 2, layout, base);
    }
    list.display.append("\r\n");
}

HexDataRecord IntelHexReader::StrToRec(std::string_view pInputStr, uint16_t pUAddr)
{
    HexDataRecord rec;
    if (pInputStr.size() <= 10) return rec;
    rec.fAddU = pUAddr;

    uint8_t header[4];
    unsigned sum = 0;
    for (size_t i = 0; i < 4; ++i) {
        const int b = hexByte(pInputStr, 1 + 2 * i);
        if (b < 0) return rec;
        header[i] = uint8_t(b);
        sum += unsigned(b);
    }
    rec.fLen = header[0];
    rec.fAddH = header[1];
    rec.fAddL = header[2];
    rec.fType = header[3];

    // A record longer than its 16 data bytes, or a line too short for its length and checksum,
    // is corrupt: neither is read past its end nor accepted with missing bytes.
    if (rec.fLen > rec.fData.size() || pInputStr.size() < 11 + 2 * size_t(rec.fLen)) return rec;
    for (size_t i = 0; i < rec.fLen; ++i) {
        const int b = hexByte(pInputStr, 9 + 2 * i);
        if (b < 0) {
            rec.fData = {};
            return rec;
        }
        rec.fData[i] = uint8_t(b);
        sum += unsigned(b);
    }
    const int checksum = hexByte(pInputStr, 9 + 2 * size_t(rec.fLen));
    rec.fOK = checksum >= 0 && ((sum + unsigned(checksum)) & 0xFF) == 0;
    return rec;
}

std::string IntelHexReader::DispRec(const HexDataRecord &CurrRec, bool Words, int AddrSize) const
{
    std::string out;
    const auto place = placementOf(fFileInfo.fLayout, CurrRec);
    appendDisplay(out, CurrRec, Words, AddrSize, fFileInfo.fLayout, place ? place->base : 0);
    return out;
}

void IntelHexReader::appendDisplay(std::string &out, const HexDataRecord &rec, bool Words, int AddrSize,
                                   THexLayout layout, uint32_t base)
{
    const unsigned step = Words ? 2 : 1;
    const unsigned skip = (Words || layout != THexLayout::UpperPadded) ? 0 : 1;
    // Where the extended address is meaningful it is part of the address, so code above 64 KiB
    // shows where it lives. An odd byte address rounds up to the next word.
    const uint32_t byteAddr = addressIn(layout, rec);
    const uint32_t addr = Words ? (byteAddr + 1) / 2 : byteAddr - base;

    int digits = std::max(AddrSize, 1);
    while (digits < 8 && addr >> (4 * digits) != 0) ++digits;
    out.push_back('$');
    for (int i = digits - 1; i >= 0; --i) out.push_back(i < 8 ? hexDigits[(addr >> (4 * i)) & 0xF] : '0');
    out.append(" - ");

    const size_t len = std::min<size_t>(rec.fLen, rec.fData.size());
    size_t pos = 0;
    do {  // one item even for an empty record
        out.push_back('$');
        for (size_t k = 0; k < step; ++k) {
            const uint8_t b = pos + k < rec.fData.size() ? rec.fData[pos + k] : 0;
            out.push_back(hexDigits[b >> 4]);
            out.push_back(hexDigits[b & 0xF]);
        }
        out.push_back(' ');
        pos += step + skip;
    } while (pos < len);
}

std::string_view IntelHexReader::RecordLine(Region region, size_t Index) const
{
    const RecordList &list = regions[size_t(region)];
    const auto &entry = list.entries.at(Index);
    return std::string_view(list.lines).substr(entry.offset, entry.length);
}

HexDataRecord IntelHexReader::record(Region region, size_t Index) const
{
    const auto &entry = regions[size_t(region)].entries.at(Index);
    return StrToRec(RecordLine(region, Index), entry.upper);
}

bool IntelHexReader::CheckCodeLength(int StartBLDAddr) const
{
    const auto &code = regions[size_t(Region::Code)].entries;
    if (code.empty()) throw std::out_of_range("CheckCodeLength: no code records");
    return int64_t(CodeRecordByAddress(code.size() - 1).fullAddr()) < StartBLDAddr;
}

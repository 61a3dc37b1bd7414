/*
 * Pulls the file version out of a Windows program's bytes by walking the PE format. readHeaders
 * checks the signatures, collects the section table and locates the resource directory. version
 * then descends the resource tree from the version type to its first name and first language, and
 * fixedInfo reads VS_FIXEDFILEINFO. Every read goes through Reader, and any failed read ends the
 * walk with no version.
 */
#include "PEVersionInfo.h"

#include <QFile>

#include <algorithm>
#include <vector>

namespace {

// The resource type of version information (RT_VERSION) and the signature that opens
// VS_FIXEDFILEINFO; index 2 of the data directories is the resource table.
constexpr std::uint32_t RtVersion = 16;
constexpr std::uint32_t FixedInfoSignature = 0xFEEF04BD;
constexpr int ResourceDirectoryIndex = 2;
// Program files are small; a file far larger than any compiler is not read whole.
constexpr qint64 MaxImageSize = 256 * 1024 * 1024;

// Bounds-checked little-endian reads: every offset in a PE file comes from the file itself.
class Reader {
public:
    explicit Reader(const QByteArray &bytes) : data(bytes) {}
    // The bounds test behind every read; a negative offset or size fails it.
    bool has(qint64 offset, qint64 size) const { return offset >= 0 && size >= 0 && offset + size <= data.size(); }
    std::optional<std::uint32_t> u16(qint64 offset) const
    {
        if (!has(offset, 2))
            return std::nullopt;
        return std::uint32_t(byte(offset)) | std::uint32_t(byte(offset + 1)) << 8;
    }
    std::optional<std::uint32_t> u32(qint64 offset) const
    {
        if (!has(offset, 4))
            return std::nullopt;
        return std::uint32_t(byte(offset)) | std::uint32_t(byte(offset + 1)) << 8 |
               std::uint32_t(byte(offset + 2)) << 16 | std::uint32_t(byte(offset + 3)) << 24;
    }

private:
    unsigned char byte(qint64 offset) const { return static_cast<unsigned char>(data[offset]); }
    // Only a reference is kept, so the bytes given to Image must outlive it, as they do within
    // fileVersion.
    const QByteArray &data;
};

struct Section {
    std::uint32_t virtualAddress, virtualSize, rawOffset, rawSize;
};

class Image {
public:
    explicit Image(const QByteArray &bytes) : r(bytes) {}

    std::optional<FileVersion> version()
    {
        if (!readHeaders())
            return std::nullopt;
        const auto typeDir = entryFor(0, RtVersion);
        if (!typeDir || !isDirectory(*typeDir))
            return std::nullopt;
        // The first name, then its first language: a program carries one version resource.
        const auto nameDir = firstEntry(offsetOf(*typeDir));
        if (!nameDir || !isDirectory(*nameDir))
            return std::nullopt;
        const auto langData = firstEntry(offsetOf(*nameDir));
        if (!langData || isDirectory(*langData))
            return std::nullopt;
        return fixedInfo(offsetOf(*langData));
    }

private:
    bool readHeaders()
    {
        if (r.u16(0) != 0x5A4D)  // "MZ"
            return false;
        const auto peOffset = r.u32(0x3C);
        if (!peOffset || r.u32(*peOffset) != 0x00004550)  // "PE\0\0"
            return false;
        // The COFF header follows the 4-byte signature: the section count is at +2, the optional
        // header size at +16, and the optional header itself at +20.
        const qint64 coff = qint64(*peOffset) + 4;
        const auto sectionCount = r.u16(coff + 2);
        const auto optionalSize = r.u16(coff + 16);
        if (!sectionCount || !optionalSize)
            return false;
        const qint64 optional = coff + 20;
        const auto magic = r.u16(optional);
        qint64 directories;
        // The data directories start 96 bytes into a PE32 optional header (magic 0x10B) and 112
        // bytes into a PE32+ one (0x20B); the directory count is the word just before them.
        if (magic == 0x10B)
            directories = optional + 96;
        else if (magic == 0x20B)
            directories = optional + 112;
        else
            return false;
        const auto directoryCount = r.u32(directories - 4);
        if (!directoryCount || *directoryCount <= ResourceDirectoryIndex)
            return false;
        const qint64 resourceEntry = directories + 8 * ResourceDirectoryIndex;
        // The resource entry must lie inside the declared optional header; past it lies the
        // section table.
        if (resourceEntry + 8 > optional + *optionalSize)
            return false;
        const auto resourceRva = r.u32(resourceEntry);
        if (!resourceRva || *resourceRva == 0)
            return false;

        const qint64 table = optional + *optionalSize;
        for (std::uint32_t i = 0; i < *sectionCount; ++i) {
            // Each section header is 40 bytes long; virtual size, address, raw size and raw offset
            // sit at +8, +12, +16 and +20.
            const qint64 s = table + 40 * qint64(i);
            const auto vsize = r.u32(s + 8), va = r.u32(s + 12), rawSize = r.u32(s + 16), raw = r.u32(s + 20);
            if (!vsize || !va || !rawSize || !raw)
                return false;
            sections.push_back({*va, *vsize, *raw, *rawSize});
        }
        const auto root = fileOffset(*resourceRva);
        if (!root)
            return false;
        resourceRoot = *root;
        return true;
    }

    std::optional<qint64> fileOffset(std::uint32_t rva) const
    {
        for (const Section &s : sections) {
            // An address is matched against the larger of the two sizes, but only the raw part
            // exists in the file. With address 0x1000, raw size 0x200 and virtual size 0x800,
            // address 0x1300 falls in the section yet yields no offset.
            const std::uint32_t size = std::max(s.virtualSize, s.rawSize);
            if (rva >= s.virtualAddress && rva - s.virtualAddress < size) {
                const std::uint32_t delta = rva - s.virtualAddress;
                if (delta >= s.rawSize)
                    return std::nullopt;
                return qint64(s.rawOffset) + delta;
            }
        }
        return std::nullopt;
    }

    // A directory entry: its name or ID and the offset word (high bit: a subdirectory).
    struct Entry {
        std::uint32_t id, target;
    };
    static bool isDirectory(const Entry &e) { return e.target & 0x80000000u; }
    // Entry offsets count from the start of the resource section, not from the start of the file.
    qint64 offsetOf(const Entry &e) const { return resourceRoot + (e.target & 0x7FFFFFFFu); }

    std::optional<Entry> entryAt(qint64 directory, std::uint32_t index) const
    {
        // A directory is a 16-byte header holding the counts of named and numbered entries at +12
        // and +14, followed by 8-byte entries.
        const qint64 at = directory + 16 + 8 * qint64(index);
        const auto id = r.u32(at), target = r.u32(at + 4);
        if (!id || !target)
            return std::nullopt;
        return Entry{*id, *target};
    }
    std::optional<std::uint32_t> entryCount(qint64 directory) const
    {
        const auto named = r.u16(directory + 12), ids = r.u16(directory + 14);
        if (!named || !ids)
            return std::nullopt;
        return *named + *ids;
    }
    std::optional<Entry> entryFor(qint64 directoryOffset, std::uint32_t id) const
    {
        const qint64 directory = resourceRoot + directoryOffset;
        const auto count = entryCount(directory);
        for (std::uint32_t i = 0; count && i < *count; ++i) {
            const auto e = entryAt(directory, i);
            if (!e)
                return std::nullopt;
            // Entries whose ID word has the high bit set are named, not numbered, and are skipped.
            if (!(e->id & 0x80000000u) && e->id == id)
                return e;
        }
        return std::nullopt;
    }
    std::optional<Entry> firstEntry(qint64 directory) const
    {
        const auto count = entryCount(directory);
        if (!count || *count == 0)
            return std::nullopt;
        return entryAt(directory, 0);
    }

    // VS_VERSIONINFO: lengths and type (6 bytes), the key "VS_VERSION_INFO" in UTF-16 with its
    // terminating zero, padding to 32 bits, then VS_FIXEDFILEINFO.
    std::optional<FileVersion> fixedInfo(qint64 dataEntry) const
    {
        // A data entry holds the resource's address and size; the size bounds every later read, so
        // the walk stays inside the resource.
        const auto rva = r.u32(dataEntry), size = r.u32(dataEntry + 4);
        if (!rva || !size)
            return std::nullopt;
        const auto start = fileOffset(*rva);
        if (!start || !r.has(*start, *size))
            return std::nullopt;
        const auto valueLength = r.u16(*start + 2);
        // 52 bytes is the size of VS_FIXEDFILEINFO; a shorter value cannot hold the version.
        if (!valueLength || *valueLength < 52)
            return std::nullopt;
        qint64 at = *start + 6;
        const qint64 end = *start + *size;
        for (;;) {
            const auto ch = r.u16(at);
            if (!ch || at + 2 > end)
                return std::nullopt;
            at += 2;
            if (*ch == 0)
                break;
        }
        // Rounds the distance from the start up to a multiple of 4: after the 6-byte header and
        // the 32-byte key, 38 becomes 40.
        at = *start + ((at - *start + 3) & ~qint64(3));
        if (at + 16 > end || r.u32(at) != FixedInfoSignature)
            return std::nullopt;
        return FileVersion{*r.u32(at + 8), *r.u32(at + 12)};
    }

    Reader r;
    std::vector<Section> sections;
    qint64 resourceRoot = 0;
};

}  // namespace

namespace PEVersionInfo {

std::optional<FileVersion> fileVersion(const QByteArray &image)
{
    return Image(image).version();
}

std::optional<FileVersion> fileVersionOfFile(const QString &path)
{
    // The QFile must stay open while fileVersion reads the mapped bytes, which fromRawData does
    // not copy; it closes only on return.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > MaxImageSize)
        return std::nullopt;
    // Mapped, not read: only the headers and the resource section are looked at, and a file that
    // is no Windows program (the IDE's own, at every start) is left after its first bytes.
    if (const uchar *data = file.size() > 0 ? file.map(0, file.size()) : nullptr)
        return fileVersion(QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(file.size())));
    // The file is read whole when it is empty or cannot be mapped.
    return fileVersion(file.readAll());
}

QString versionText(const FileVersion &version)
{
    // Each 32-bit half holds two 16-bit parts, high part first: MS 0x00010002 and LS 0x00030004
    // give ": 1.2.3 build 4".
    return QString::asprintf(": %d.%d.%d build %d", int(version.MS >> 16), int(version.MS & 0xFFFF),
                             int(version.LS >> 16), int(version.LS & 0xFFFF));
}

}  // namespace PEVersionInfo

#pragma once
// Reads the fixed file version from the version resource of a Windows program file (PE format),
// so the About box can show the compiler programs' versions without running them.
#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

struct FileVersion {
    std::uint32_t MS = 0;  // major in the high 16 bits, minor in the low
    std::uint32_t LS = 0;  // release in the high 16 bits, build in the low
    bool operator==(const FileVersion &) const = default;
};

namespace PEVersionInfo {

// The fixed file version of the image's version resource; nothing when the bytes are not a PE
// image, have no version resource, or any part of the way to it lies outside the bytes.
std::optional<FileVersion> fileVersion(const QByteArray &image);
std::optional<FileVersion> fileVersionOfFile(const QString &path);

// ": major.minor.release build n", the way version labels show it.
QString versionText(const FileVersion &version);

}  // namespace PEVersionInfo

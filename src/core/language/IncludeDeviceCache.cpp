/*
 * Remembers one device answer and hands it back while the include names and the stamps (whether
 * the file exists, its size and its modification time) of the page's file and of every listed
 * include stay the same. Any difference makes Device list, stamp and read everything again.
 */
#include "language/IncludeDeviceCache.h"

#include "TextFile.h"

#include <QFileInfo>

IncludeDeviceCache::Stamp IncludeDeviceCache::StampOf(const QString &path)
{
    const QFileInfo info(path);
    Stamp stamp;
    stamp.Path = path;
    stamp.Exists = info.isFile();
    if (stamp.Exists) {
        stamp.Size = info.size();
        stamp.Modified = info.lastModified();
    }
    return stamp;
}

bool IncludeDeviceCache::Current(const QString &source, const QStringList &names) const
{
    if (!fValid || names != fNames || !(StampOf(source) == fSource))
        return false;
    for (const Stamp &include : fIncludes)
        if (!(StampOf(include.Path) == include))
            return false;
    return true;
}

QString IncludeDeviceCache::Device(const QString &source, const QStringList &names, const IncludeLister &includes,
                                    const DeviceReader &deviceOf)
{
    if (Current(source, names))
        return fDevice;
    ++fReads;
    fNames = names;
    fSource = StampOf(source);
    fIncludes.clear();
    fDevice.clear();
    for (const QString &include : includes()) {
        fIncludes << StampOf(include);
        // Every include gets a stamp, but files are read only until one gives a non-empty device.
        // Later files are watched without being read.
        if (fDevice.isEmpty())
            fDevice = deviceOf(TextFile::loadLines(include));
    }
    fValid = true;
    return fDevice;
}

/*
 * Reads a device's register and bit names from its PPI file, picks the bit names of one register
 * by prefix, and parses the crystal value. It also gathers the per-page word lists from a scan's
 * captures. The overload taking lines only scans them for KeywordFeedCategories and hands the
 * result to the overload taking items.
 */
#include "language/DeviceRegisters.h"

#include "language/CodeAnalyser.h"
#include "PPIFile.h"

#include <climits>

namespace DeviceRegisters {

int Load(const QString &compilerPath, const QString &device, QStringList &sfrs, QStringList &bitNames)
{
    const QString name = device.trimmed();
    // Returns before the clear, so a blank name keeps the caller's previous lists.
    if (name.isEmpty())
        return 0;
    sfrs.clear();
    bitNames.clear();
    const QString path = PPIFile::pathFor(compilerPath, name);
    PPIFile file;
    // A missing path or a failed load returns 0 after the clear, so both lists are left empty.
    if (path.isEmpty() || !file.load(path))
        return 0;
    sfrs = file.registerNames();
    bitNames = file.bitNames();
    return file.core();
}

QStringList BitNamesFor(const QStringList &bitNames, const QString &sfr)
{
    QStringList result;
    for (const QString &name : bitNames)
        if (name.startsWith(sfr, Qt::CaseInsensitive))
            result << name;
    return result;
}

int OscOf(const QString &xtalCaptures)
{
    // Only the first comma-separated capture counts: "20,8" gives "20" and the result 20.
    const QString first = xtalCaptures.section(QLatin1Char(','), 0, 0).trimmed();
    // Digits only: the declaration is decimal, and a sign or a "$" is no crystal value.
    for (QChar c : first)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return 0;
    bool ok = false;
    const qlonglong value = first.toLongLong(&ok, 10);
    // Digits only means no sign, so the value is never negative; a string too long to convert or
    // above INT_MAX gives 0.
    return ok && value <= INT_MAX ? int(value) : 0;
}

}  // namespace DeviceRegisters

namespace {

// Captures as word-list entries; empty captures name nothing.
QStringList words(QStringList captures)
{
    // Drops the empty captures, such as a "Dim" name with nothing after it.
    captures.removeAll(QString());
    return captures;
}

}  // namespace

KeywordFeedLists MakeKeywordFeed(const QStringList &lines, const QString &device, int core, const QStringList &sfrs,
                             const QStringList &bitNames)
{
    return MakeKeywordFeed(ScanItems(lines, KeywordFeedCategories), device, core, sfrs, bitNames);
}

KeywordFeedLists MakeKeywordFeed(const TItemLists &items, const QString &device, int core, const QStringList &sfrs,
                             const QStringList &bitNames)
{
    KeywordFeedLists feed;
    // An empty device name leaves style 1 with no entries rather than one blank entry.
    if (!device.isEmpty())
        feed.Device = {device};
    // value(0) is an empty string when no Xtal line matched, and OscOf turns that into 0.
    feed.Osc = DeviceRegisters::OscOf(items[caXtal].value(0));
    // The seven categories are appended into one list in this order, and duplicates across them
    // stay.
    for (TItemCategory category : {caDeclares, caVariables, caVarArry, caAliases, caLabels, caSubs, caProcedures})
        feed.Identifiers << words(items[category]);
    feed.Defines = words(items[caPreprocessor]);
    // Register and bit names pass only when a description loaded, that is when core is above 0.
    if (core > 0) {
        feed.SFRs = sfrs;
        feed.BitNames = bitNames;
    }
    feed.Constants = words(items[caConstants]);
    return feed;
}

#pragma once
// The device side of a BASIC page as plain text logic: the register and bit names of a device
// read from its description file, the bit names that belong to a register, the crystal value,
// and the per-page word lists the shared styler colours. No widgets, so tests drive it directly.
#include "language/CodeAnalyser.h"

#include <QString>
#include <QStringList>

namespace DeviceRegisters {

// Reads the device description file of the device (name trimmed) under the compiler folder into
// the two lists and returns its core number. An empty name returns 0 and leaves the lists alone;
// otherwise both lists are cleared first, and a missing file gives 0 with empty lists.
int Load(const QString &compilerPath, const QString &device, QStringList &sfrs, QStringList &bitNames);

// Every bit name that begins with the register name, compared without regard to case, in list
// order. A plain prefix test: "PORT" gathers the bits of every port.
QStringList BitNamesFor(const QStringList &bitNames, const QString &sfr);

// The crystal frequency from the joined "Declare Xtal" captures: the first one counts; 0 when
// there is none or it is not a whole number that fits in 32 bits.
int OscOf(const QString &xtalCaptures);

}  // namespace DeviceRegisters

// What a page writes into the shared styler's per-page word lists.
struct KeywordFeedLists {
    QStringList Device;       // style 1
    QStringList Identifiers;  // style 2: declares, variables, arrays, aliases, labels, subs, procedures
    QStringList Defines;      // style 11
    QStringList SFRs;         // style 12, empty without a device description
    QStringList BitNames;     // style 13, empty without a device description
    QStringList Constants;    // style 15
    int Osc = 0;
    bool operator==(const KeywordFeedLists &) const = default;
};

// What the feed reads from a page's text.
inline constexpr ItemCategorySet KeywordFeedCategories{
    caXtal, caDeclares, caVariables, caVarArry, caAliases, caLabels, caSubs, caProcedures, caPreprocessor, caConstants};
// What a page reads from its text after a load or a pause in typing: its device, the names of its
// include files and the feed.
inline constexpr ItemCategorySet PageScanCategories = KeywordFeedCategories | ItemCategorySet{caDevice, caIncludes};

// The feed of a page from what a scan of its text found (at least `KeywordFeedCategories`) and its
// device; `core` 0 means no device description.
KeywordFeedLists MakeKeywordFeed(const TItemLists &items, const QString &device, int core, const QStringList &sfrs,
                             const QStringList &bitNames);
// The same, scanning the lines first.
KeywordFeedLists MakeKeywordFeed(const QStringList &lines, const QString &device, int core, const QStringList &sfrs,
                             const QStringList &bitNames);

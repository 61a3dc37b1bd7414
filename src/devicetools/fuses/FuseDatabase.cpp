/*
 * Reads the configuration registers, fuses and settings of one device into three flat arrays and
 * answers the configurator's queries about them. Each Fuse points into ASettings through
 * SettingsKey and SettingsCount, fuses are stored register by register, and each ConfigRegister
 * counts its fuses in NumFuses. 8-bit devices are cut from the device list, which FindDeviceList
 * only locates and readFoundList reads at the first 8-bit load; DeviceList keeps it as one CR
 * LF-joined text with line offsets. 16-bit devices come from description file lines, which are
 * trimmed, cleaned and sorted in DevPPI before being grouped. setCompilerPath must come first,
 * since every path is built on QMXPath.
 */
#include "fuses/FuseDatabase.h"

#include "DeviceText.h"
#include "PPIFile.h"
#include "Prompter.h"
#include "StringUtils.h"
#include "TextFile.h"
#include "WinPaths.h"

#include <QFile>

#include <algorithm>
#include <utility>
#include <vector>

using namespace DeviceText;

namespace {

// Every device record line starts with this tag: it ends the previous device's registers and marks
// the index run at the top of the list.
const QLatin1String kDeviceLineTag("<PA");

// Field n of an 8-bit record line: "<A><B><C>" has fields "<A", "B" and "C". The record's last
// character closes it; a field number past the end gives the last field.
QString field(const QString &line, int n)
{
    const qsizetype first = std::max<qsizetype>(line.indexOf('<'), 0);
    // The body drops the last character and anything before the first '<'; for "x<A><B>", first is
    // 1, the body is "<A><B" and the fields are "<A" and "B".
    const QString body = line.mid(first, std::max<qsizetype>(line.size() - 1 - first, 0));
    qsizetype start = 0;
    for (int k = 0;; ++k) {
        const qsizetype sep = body.indexOf(QLatin1String("><"), start);
        if (sep < 0)
            return body.mid(start);
        if (k == n)
            return body.mid(start, sep - start);
        start = sep + 2;
    }
}

bool hexField(const QString &line, int n, quint32 &value) { return readHex(field(line, n), value); }

bool isLetterOrDigit(QChar c)
{
    const ushort u = c.unicode();
    // ASCII only; DevIndex uses it to reject a match that runs on into a longer name.
    return (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
}

}  // namespace

void FuseDatabase::setCompilerPath(const QString &compilerFolder)
{
    // The trailing delimiter lets the paths below append "Includes/..." directly.
    QMXPath = WinPaths::includeTrailingDelimiter(compilerFolder);
}

bool FuseDatabase::Is16bitDevice(const QString &name)
{
    const QString n = trimText(name);
    // Trimmed, so leading spaces do not hide the prefix; Device itself is passed untrimmed.
    return n.startsWith(QLatin1String("24")) || n.startsWith(QLatin1String("33"));
}

// ---------------------------------------------------------------------------------------------
// The 8-bit device list

void FuseDatabase::GetDeviceList(const QString &category)
{
    FindDeviceList(category);
    // The list found is read at once, unlike FindDeviceList alone.
    readFoundList();
}

void FuseDatabase::FindDeviceList(const QString &category)
{
    const QString ppiFolder = QMXPath + "Includes/PPI/";
    // A missing PPI folder ends the search before the category test and leaves any list already
    // loaded or pending untouched.
    if (WinPaths::resolveCaseInsensitive(ppiFolder).isEmpty()) {
        showMessage("No PPI files found in " + ppiFolder);
        return;
    }
    const QChar first = category.isEmpty() ? QChar() : QChar(upperAscii(category.left(1))[0]);
    // An empty category gives a null character, which passes only as "All MPUs"; "MPU16" passes on
    // its 'M', while "dsPIC" returns with no message.
    if (first != '1' && first != 'M' && first != 'R' && category != QLatin1String("All MPUs"))
        return;
    const QString folder = QMXPath + "Includes/";
    const QString path = WinPaths::resolveCaseInsensitive(folder + "8bit_device.info");
    if (path.isEmpty()) {
        showMessage("8Bit_device.info not found in " + folder);
        // An empty list replaces any earlier one and drops a pending path, so later 8-bit loads
        // find no device.
        SetDeviceInfo(QStringView());
        return;
    }
    // A list that cannot be opened is said at once, as when it is read.
    if (QFile file(path); !file.open(QIODevice::ReadOnly)) {
        showMessage("8Bit_device.info cannot be read in " + folder + "\r" + file.errorString());
        SetDeviceInfo(QStringView());
        return;
    }
    // Storing the path defers the read to readFoundList.
    fFoundList = path;
    fFoundFolder = folder;
}

void FuseDatabase::readFoundList()
{
    if (fFoundList.isEmpty())
        return;
    QString error;
    // The exchange clears the path before reading, so a failed read is not retried on the next
    // load.
    const QString text = TextFile::loadText(std::exchange(fFoundList, QString()), &error);
    if (!error.isEmpty())
        showMessage("8Bit_device.info cannot be read in " + fFoundFolder + "\r" + error);
    // The text is installed even after an error, possibly empty.
    SetDeviceInfo(text);
}

void FuseDatabase::SetDeviceInfo(const QStringList &lines)
{
    // Clearing the pending path keeps a later load8bitDevice from replacing this list with the
    // found file.
    fFoundList.clear();
    DevInfo = DeviceList(lines);
}

void FuseDatabase::SetDeviceInfo(QStringView text)
{
    fFoundList.clear();
    DevInfo = DeviceList(text);
}

DeviceList::DeviceList(QStringView text)
{
    // The lines: split at CR LF, LF or a lone CR; a final line end adds no empty line.
    std::vector<QStringView> lines;
    // A guess of one line per 32 characters, only to limit regrowth.
    lines.reserve(size_t(text.size() / 32));
    const char16_t *chars = text.utf16();
    const qsizetype n = text.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = chars[i];
        // The first test is a shortcut: any character above CR is neither line end.
        if (c > u'\r' || (c != u'\r' && c != u'\n'))
            continue;
        lines.push_back(text.sliced(start, i - start));
        // CR LF counts as one break; "a\r\nb\n\nc" gives "a", "b", "" and "c".
        if (c == u'\r' && i + 1 < n && chars[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    // A last line without a line end is kept; a final line end leaves start equal to n and adds
    // nothing.
    if (start < n)
        lines.push_back(text.sliced(start));
    assign(std::move(lines));
}

DeviceList::DeviceList(const QStringList &lines)
{
    // The views point into the list's strings, which live until assign has copied them.
    assign(std::vector<QStringView>(lines.begin(), lines.end()));
}

void DeviceList::assign(std::vector<QStringView> lines)
{
    // The file opens with an index of device lines whose last member is the first real device
    // line; the index (all of it but line 0 and that last member) is dropped.
    size_t firstRun = lines.size(), last = 0;
    // firstRun is the first tagged line and last the end of that contiguous run; the scan stops at
    // the first untagged line after it.
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].startsWith(kDeviceLineTag)) {
            if (firstRun == lines.size())
                firstRun = i;
            last = i;
        } else if (firstRun < lines.size()) {
            break;
        }
    }
    if (firstRun < lines.size() && last >= 2)
        lines.erase(lines.begin() + 1, lines.begin() + qsizetype(last));

    // One text, each line followed by CR LF but the last.
    qsizetype size = 0;
    for (QStringView line : lines)
        size += line.size() + 2;
    // For "ab" and "c", size is 7 and the text "ab\r\nc" has length 5; an empty list gives an
    // empty text.
    fText = QString(std::max<qsizetype>(size - 2, 0), Qt::Uninitialized);
    fStarts.reserve(qsizetype(lines.size()));
    // The size matches exactly, so every uninitialized character is written below.
    char16_t *const begin = reinterpret_cast<char16_t *>(fText.data());
    char16_t *out = begin;
    for (QStringView line : lines) {
        if (!fStarts.isEmpty()) {
            *out++ = u'\r';
            *out++ = u'\n';
        }
        // The offset is taken before the copy, so it points at the line's first character.
        fStarts.append(int(out - begin));
        out = std::copy_n(line.utf16(), line.size(), out);
    }
}

QStringView DeviceList::view(qsizetype i) const
{
    // With text "ab\r\nc", fStarts is {0, 4}: view(0) is [0, 2), skipping CR LF, and view(1) is
    // [4, 5). i is not range-checked.
    const qsizetype end = i + 1 < fStarts.size() ? fStarts[i + 1] - 2 : fText.size();
    return QStringView(fText).sliced(fStarts[i], end - fStarts[i]);
}

bool FuseDatabase::LoadNewDevice(const QString &name)
{
    // Cleared first, so a failed load leaves empty arrays rather than the previous device's.
    AFuses.clear();
    ASettings.clear();
    AConfigs.clear();
    // Uppercased because DevIndex searches the list with case-sensitive indexOf.
    Device = upperAscii(name);
    if (Is16bitDevice(Device)) {
        const QString path = PPIFile::pathFor(QMXPath, Device);
        PPIFile file;
        // No description file, or one that fails to load, gives false with the arrays empty.
        if (path.isEmpty() || !file.load(path))
            return false;
        return LoadPPILines(file.lines, path);
    }
    return load8bitDevice(Device);
}

bool FuseDatabase::load8bitDevice(const QString &name)
{
    // Reads the list FindDeviceList found, only on the first 8-bit load after it.
    readFoundList();
    QString deviceLine;
    const int line = DevIndex(name, deviceLine);
    if (line < 0)
        return false;
    SetRegStartValue(deviceLine);
    // The device's registers start on the line after its device line.
    LoadNextReg(line + 1);
    return !ASettings.isEmpty();
}

// Finds the device line of a device; returns its index in DevInfo, or -1.
int FuseDatabase::DevIndex(const QString &name, QString &deviceLine) const
{
    if (name.isEmpty())
        return -1;
    // "16F877" is searched as "PIC16F877"; names starting "MCP" are searched as given.
    const QString key = name.startsWith(QLatin1String("MCP")) ? name : "PIC" + name;
    // Only a whole name counts, so "16F87" never finds the record of "16F877".
    const QString &devInfoText = DevInfo.text();
    qsizetype hit = devInfoText.indexOf(key);
    // For "16F87", a hit on "PIC16F877" is followed by '7' and skipped; a match ending at the
    // text's end is accepted.
    while (hit >= 0 && hit + key.size() < devInfoText.size() && isLetterOrDigit(devInfoText[hit + key.size()]))
        hit = devInfoText.indexOf(key, hit + 1);
    if (hit < 0)
        return -1;

    // The device line is cut from a window of 96 characters starting 24 before the name.
    const qsizetype from = std::max<qsizetype>(hit - 24, 0);
    // The window runs from 24 characters before the hit to 72 after it, clipped at both ends of
    // the text.
    const QString window = devInfoText.mid(from, std::min<qsizetype>(hit + 72, devInfoText.size()) - from);
    const qsizetype open = window.indexOf('<');
    const qsizetype close = window.lastIndexOf('\r');
    if (open < 0 || close <= open)
        return -1;
    // The line runs from the window's first '<' up to its last CR, which is excluded.
    deviceLine = window.mid(open, close - open);

    // A linear scan turns the cut line into its line index, compared with sameText.
    for (int i = 0; i < DevInfo.size(); ++i)
        if (sameText(DevInfo.view(i), deviceLine))
            return i;
    return -1;
}

void FuseDatabase::SetRegStartValue(const QString &deviceLine)
{
    quint32 code = 0;
    if (!hexField(deviceLine, 8, code))
        code = 0;
    // Any other code, including 0, gives 0.
    RegStartVal = code == 0x1F ? 0x0FFF : (code == 0x5F || code == 0x7F) ? 0x3FFF : 0;
}

// Reads the device's registers from their first line on. A field that is not hexadecimal ends
// the device there; a fuse cut short keeps only the settings actually read.
void FuseDatabase::LoadNextReg(int line)
{
    const int n = int(DevInfo.size());
    // A device ends at the list's end or at the next tagged line.
    auto deviceEnds = [&](int i) { return i >= n || DevInfo.view(i).startsWith(kDeviceLineTag); };

    auto appendFuse = [&](Fuse &fuse, int regIndex, bool anyDefault) {
        // The fuse's settings are those appended since SettingsKey; with none the fuse is dropped
        // and the register count stays.
        fuse.SettingsCount = int(ASettings.size()) - fuse.SettingsKey;
        if (fuse.SettingsCount == 0)
            return;
        if (!anyDefault)
            ASettings.last().IsDef = true;
        AFuses.append(fuse);
        // The register was appended by value before its fuses, so the count goes to the stored
        // copy, not to reg.
        ++AConfigs[regIndex].NumFuses;
    };

    int i = line;
    while (i < n) {
        const QString regLine = DevInfo.at(i);
        quint32 defl, fuseCount, address;
        // Register fields: 3 default value, 4 fuse count, 1 address; a tagged line or a non-hex
        // field ends the device.
        if (regLine.startsWith(kDeviceLineTag) || !hexField(regLine, 3, defl) || !hexField(regLine, 4, fuseCount) || !hexField(regLine, 1, address))
            return;
        ConfigRegister reg;
        reg.DeflVal = int(defl);
        reg.Address = int(address & 0xFFFFFF);
        // Appended before its fuses, so regIndex is known; the register stays even if its fuses
        // fail to read.
        AConfigs.append(reg);
        const int regIndex = int(AConfigs.size()) - 1;
        ++i;
        // A register with no fuses ends the device only at its end; otherwise the next line is
        // read as a register.
        if (fuseCount == 0 && deviceEnds(i))
            return;

        // A count never reaches into the next device's records, however large it reads.
        for (quint32 f = 0; f < fuseCount; ++f) {
            if (deviceEnds(i))
                return;
            const QString fuseLine = DevInfo.at(i);
            quint32 settingCount, mask;
            // Fuse fields: 4 setting count, 3 mask.
            if (!hexField(fuseLine, 4, settingCount) || !hexField(fuseLine, 3, mask))
                return;
            Fuse fuse;
            fuse.FuseName = field(fuseLine, 1);
            fuse.FuseDesc = field(fuseLine, 2);
            fuse.FuseMask = quint16(mask);
            fuse.RegAddr = reg.Address;
            fuse.SettingsKey = int(ASettings.size());
            ++i;

            bool anyDefault = false;
            for (quint32 s = 0; s < settingCount; ++s) {
                quint32 bits;
                if (deviceEnds(i)) {
                    appendFuse(fuse, regIndex, anyDefault);
                    return;
                }
                const QString settingLine = DevInfo.at(i);
                if (!hexField(settingLine, 3, bits)) {
                    appendFuse(fuse, regIndex, anyDefault);
                    return;
                }
                FuseValue setting;
                setting.Value = field(settingLine, 1);
                setting.Descr = field(settingLine, 2);
                setting.RegValue = quint16(bits);
                // With mask 0x0C and default 0x3FF4 the masked default is 0x04, so a setting with
                // bits 0x04 is default and one with 0x0C is not; settings with equal bits are all
                // marked.
                setting.IsDef = (fuse.FuseMask & defl) == (bits & 0xFFFF);
                anyDefault = anyDefault || setting.IsDef;
                ASettings.append(setting);
                ++i;
            }
            appendFuse(fuse, regIndex, anyDefault);
            // After a fuse the device may end; otherwise the next fuse, or the next register,
            // follows.
            if (deviceEnds(i))
                return;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// 16-bit devices

bool FuseDatabase::LoadPPILines(const QStringList &lines, const QString &source)
{
    AFuses.clear();
    ASettings.clear();
    AConfigs.clear();
    DevPPI = lines;

    const int fuseStart = PPIFile(DevPPI).findMarker("[FuseStart]");
    if (fuseStart < 0)
        return false;
    // Everything before the fuse marker is dropped, so later indices count from it.
    DevPPI.erase(DevPPI.begin(), DevPPI.begin() + fuseStart);

    PPIFile file(DevPPI);
    const int configStart = file.findMarker("[CONFIGSTART]");
    // The end marker is only looked for after the start; a missing marker returns false.
    int configEnd = configStart < 0 ? -1 : file.findMarker("[CONFIGEND]", configStart + 1);
    if (configEnd < 0)
        return false;

    // An empty line carries nothing; dropping it keeps the line kinds (";" or setting) clean.
    for (int i = configEnd - 1; i > configStart; --i)
        if (trimText(DevPPI[i]).isEmpty()) {
            DevPPI.removeAt(i);
            --configEnd;
        }

    // Sort each group so the lines of one fuse stand together, in a fixed order; a group's
    // leading ";" line stays first.
    for (int i = configStart + 2; i < configEnd;) {
        int j = i + 1;
        while (j < configEnd && !DevPPI[j].startsWith(';'))
            ++j;
        const int from = DevPPI[i].startsWith(';') ? i + 1 : i;
        // Stable, so lines that collate equal keep their order; bringing a fuse's lines together
        // is what LoadRegValues's grouping of adjacent lines needs.
        std::stable_sort(DevPPI.begin() + from, DevPPI.begin() + j,
                         [](const QString &a, const QString &b) { return compareCollated(a, b) < 0; });
        i = j;
    }

    // The register names are read from the cleaned, sorted copy.
    file.lines = DevPPI;
    const QStringList regNames = file.configRegisterNames();
    QStringList defaults;
    // A failed GetDefaultsList returns false with the arrays still empty.
    if (UseCompDefs)
        defaults = file.compilerDefaults();
    else if (!GetDefaultsList(configStart, configEnd, defaults, source))
        return false;
    LoadRegValues(regNames, defaults, configStart, configEnd);
    return !ASettings.isEmpty();
}

// The device maker's defaults: per fuse, the setting with the largest number (the first on ties).
bool FuseDatabase::GetDefaultsList(int configStart, int configEnd, QStringList &defaults, const QString &source)
{
    int i = configStart + 2;
    while (i < configEnd) {
        while (i < configEnd && DevPPI[i].startsWith(';'))
            ++i;
        if (i >= configEnd)
            break;
        const QString text = before(DevPPI[i], ';');
        // A line with nothing before its ';' ends the whole list, without an error.
        if (text.isEmpty())
            break;
        // The run is the lines of this very fuse: a fuse whose name merely begins with this one's
        // (ABC and ABCD) has a default of its own instead of losing it to this one.
        const QString prefix = before(text, '_');
        int best = i;
        quint32 bestNumber = 0;
        int j = i;
        for (; j < configEnd; ++j) {
            const QString lineText = before(DevPPI[j], ';');
            // The run also ends at a ';' line, whose text before ';' is empty.
            if (j > i && (lineText.isEmpty() || !sameText(before(lineText, '_'), prefix)))
                break;
            quint32 number;
            QString numberText;
            // One line without a valid number aborts all defaults with an error naming source.
            if (!PPIFile::settingNumber(DevPPI[j], number, &numberText)) {
                showError("'" + numberText + "' is not a valid hexadecimal number\rin " + source);
                return false;
            }
            // Strict comparison keeps the first on ties, and all-zero runs keep the first line;
            // numbers 2, 5, 5 pick the second line.
            if (number > bestNumber) {
                best = j;
                bestNumber = number;
            }
        }
        // The default's name, the trimmed text before '=', is matched against settingName in
        // LoadRegValues.
        defaults << trimText(before(DevPPI[best], '='));
        i = j;
    }
    return true;
}

void FuseDatabase::LoadRegValues(const QStringList &regNames, const QStringList &defaults, int configStart,
                                 int configEnd)
{
    // Starts at configStart + 1, unlike the two loops above.
    int i = configStart + 1;
    auto isSettingLine = [&](int k) { return k < configEnd && !DevPPI[k].startsWith(';'); };
    // Register names are matched in order to blocks of setting lines separated by ';' lines; names
    // left over when the lines run out get no register.
    for (const QString &regName : regNames) {
        while (i < configEnd && DevPPI[i].startsWith(';'))
            ++i;
        if (i >= configEnd)
            return;
        ConfigRegister reg;
        reg.RegName = regName;
        while (isSettingLine(i)) {
            Fuse fuse;
            fuse.FuseName = PPIFile::fuseNameOf(DevPPI[i]);
            fuse.FuseDesc = fuse.FuseName;
            fuse.SettingsKey = int(ASettings.size());
            bool anyDefault = false;
            // A fuse is a run of adjacent lines with the same fuse name, compared without regard
            // to case.
            while (isSettingLine(i) && sameText(PPIFile::fuseNameOf(DevPPI[i]), fuse.FuseName)) {
                const PPISettingLine line = PPIFile::parseSettingLine(DevPPI[i]);
                FuseValue setting;
                setting.Value = line.value;
                setting.Descr = line.description;
                // QStringList::contains compares with case.
                setting.IsDef = defaults.contains(line.settingName);
                anyDefault = anyDefault || setting.IsDef;
                ASettings.append(setting);
                ++i;
            }
            if (!anyDefault)
                ASettings[fuse.SettingsKey].IsDef = true;
            fuse.SettingsCount = int(ASettings.size()) - fuse.SettingsKey;
            AFuses.append(fuse);
            ++reg.NumFuses;
        }
        // Appended after its fuses, with NumFuses already counted on reg.
        AConfigs.append(reg);
    }
}

// ---------------------------------------------------------------------------------------------
// Queries

bool FuseDatabase::GetAllFuses(QStringList &list) const
{
    list.clear();
    for (const Fuse &fuse : AFuses)
        list << fuse.FuseName;
    return !list.isEmpty();
}

bool FuseDatabase::GetAllDefaults(QStringList &values, QStringList &descriptions) const
{
    values.clear();
    descriptions.clear();
    // Every marked setting in storage order; a fuse with several marked settings gives several
    // items, so items need not match fuses one to one.
    for (const FuseValue &setting : ASettings)
        if (setting.IsDef) {
            values << setting.Value;
            descriptions << setting.Descr;
        }
    return !values.isEmpty();
}

int FuseDatabase::FuseIndex(const QString &name) const
{
    // Without regard to case: names come back from configuration lines the user may have typed
    // in any case, and the compiler reads them so.
    for (int i = 0; i < AFuses.size(); ++i)
        if (sameText(AFuses[i].FuseName, name))
            return i;
    return -1;
}

bool FuseDatabase::GetFuse(const QString &name, Fuse &fuse) const
{
    const int index = FuseIndex(name);
    if (index < 0)
        return false;
    // The first fuse whose name matches without regard to case.
    fuse = AFuses[index];
    return true;
}

void FuseDatabase::GetFuseByIndex(int index, Fuse &fuse) const
{
    // An out-of-range index leaves fuse unchanged.
    if (validFuse(index))
        fuse = AFuses[index];
}

bool FuseDatabase::listByIndex(int fuseIndex, QStringList &list, QList<int> *keys, bool descriptions) const
{
    // An invalid index returns false with list and keys untouched.
    if (!validFuse(fuseIndex))
        return false;
    list.clear();
    if (keys)
        keys->clear();
    const Fuse &fuse = AFuses[fuseIndex];
    const int end = fuse.SettingsKey + fuse.SettingsCount;
    for (int k = fuse.SettingsKey; k < end && k < ASettings.size(); ++k) {
        list << (descriptions ? ASettings[k].Descr : ASettings[k].Value);
        if (keys)
            *keys << k;
    }
    // A range overrunning ASettings returns false after listing the settings that exist.
    return fuse.SettingsKey >= 0 && end <= ASettings.size();
}

bool FuseDatabase::GetSettingsByIndex(int fuseIndex, QStringList &list, QList<int> *keys) const
{
    return listByIndex(fuseIndex, list, keys, false);
}

bool FuseDatabase::GetDescriptionsByIndex(int fuseIndex, QStringList &list, QList<int> *keys) const
{
    return listByIndex(fuseIndex, list, keys, true);
}

bool FuseDatabase::GetSettings(const QString &fuseName, QStringList &list, QList<int> *keys) const
{
    const int index = FuseIndex(fuseName);
    // An unknown name returns false with list untouched.
    return index >= 0 && GetSettingsByIndex(index, list, keys);
}

bool FuseDatabase::GetDescriptions(const QString &fuseName, QStringList &list, QList<int> *keys) const
{
    const int index = FuseIndex(fuseName);
    return index >= 0 && GetDescriptionsByIndex(index, list, keys);
}

void FuseDatabase::GetSetting(int fuseIndex, const QString &value, FuseValue &setting) const
{
    if (!validFuse(fuseIndex))
        return;
    const Fuse &fuse = AFuses[fuseIndex];
    for (int k = fuse.SettingsKey; k < fuse.SettingsKey + fuse.SettingsCount && k < ASettings.size(); ++k)
        if (ASettings[k].Value == value) {
            setting = ASettings[k];
            return;
        }
}

void FuseDatabase::GetSettingByIndex(int index, FuseValue &setting) const
{
    // An out-of-range index leaves setting unchanged.
    if (index >= 0 && index < ASettings.size())
        setting = ASettings[index];
}

int FuseDatabase::DefaultOffset(int fuseIndex) const
{
    if (!validFuse(fuseIndex))
        return 0;
    const Fuse &fuse = AFuses[fuseIndex];
    // 0 is also returned when none is marked, the same as a default first setting.
    for (int k = 0; k < fuse.SettingsCount && fuse.SettingsKey + k < ASettings.size(); ++k)
        if (ASettings[fuse.SettingsKey + k].IsDef)
            return k;
    return 0;
}

QString FuseDatabase::GetHintByIndex(int fuseIndex) const
{
    if (!validFuse(fuseIndex))
        return {};
    const Fuse &fuse = AFuses[fuseIndex];
    // Texts are HTML-escaped so a '<' in a description cannot break the markup.
    QString hint = QStringLiteral("<font color = \"white\"><p style = \"background-color:#77AAff\"><b>")
                   + fuse.FuseDesc.toHtmlEscaped() + "</b></p></font>";
    for (int k = fuse.SettingsKey; k < fuse.SettingsKey + fuse.SettingsCount && k < ASettings.size(); ++k) {
        const FuseValue &setting = ASettings[k];
        // The setting found in the page is shaded only when HintPrevVal is on.
        hint += (HintPrevVal && setting.IsSet) ? QStringLiteral("<p style = \"background-color:#DDDDDD\">")
                                               : QStringLiteral("<p>");
        // Default settings are shown in bold.
        if (setting.IsDef)
            hint += "<b>";
        hint += setting.Value.toHtmlEscaped() + "&nbsp;&nbsp;<font color = \"blue\"><i>"
                + setting.Descr.toHtmlEscaped() + "</i></font>";
        if (setting.IsDef)
            hint += "</b>";
        hint += "</p>";
    }
    return hint;
}

/*
 * Reads a device description file as a list of lines and answers questions about its marked
 * sections. The static helpers build a device's file path and list the devices of a compiler
 * folder without loading anything. load fills `lines`, and every reader then works on those lines
 * through findMarker and section, which match whole-line markers without regard to case. The
 * static line rules parse a single configuration setting line and need no loaded file.
 */
#include "PPIFile.h"

#include "DeviceText.h"
#include "StringUtils.h"
#include "TextFile.h"
#include "WinPaths.h"

#include <QDir>

using namespace DeviceText;

QString PPIFile::pathFor(const QString &compilerFolder, const QString &device)
{
    return WinPaths::resolveCaseInsensitive(WinPaths::includeTrailingDelimiter(compilerFolder)
                                            + "Includes/PPI/P" + device + ".ppi");
}

QStringList PPIFile::deviceNames(const QString &compilerFolder)
{
    const QString folder =
        WinPaths::resolveCaseInsensitive(WinPaths::includeTrailingDelimiter(compilerFolder) + "Includes/PPI");
    // An empty resolved path means the folder was not found, so there are no device names.
    if (folder.isEmpty())
        return {};
    QStringList names;
    const QStringList files = QDir(folder).entryList(QDir::Files, QDir::Name);
    for (const QString &file : files) {
        if (!file.endsWith(".ppi", Qt::CaseInsensitive))
            continue;
        // Drops the four-character ".ppi" extension. For example, "P16F877.ppi" becomes "P16F877",
        // and then "16F877" once the leading "P" is removed. That check is case-sensitive, so a
        // lower-case "p" stays.
        QString name = file.left(file.size() - 4);
        if (name.startsWith('P'))
            name.remove(0, 1);
        names << name;
    }
    sortText(names);
    return names;
}

bool PPIFile::load(const QString &path)
{
    const TextLoadResult result = TextFile::load(path);
    // `lines` takes whatever the reader returned, whether or not the load succeeded. Only the
    // return value tells the caller about failure.
    lines = result.lines;
    return result.ok;
}

int PPIFile::findMarker(const QString &marker, int from) const
{
    // A negative `from` is treated as 0.
    for (int i = qMax(from, 0); i < lines.size(); ++i)
        if (sameText(lines[i], marker))
            return i;
    return -1;
}

QStringList PPIFile::section(const QString &startMarker, const QString &endMarker, bool notOnFirstLine) const
{
    const int start = findMarker(startMarker);
    if (start < 0 || (notOnFirstLine && start == 0))
        return {};
    const int end = findMarker(endMarker, start + 1);
    if (end < 0)
        return {};
    return lines.mid(start + 1, end - start - 1);
}

int PPIFile::core() const
{
    for (const QString &line : lines) {
        const qsizetype eq = line.indexOf('=');
        // The key before "=" is compared without regard to case. For "CORE=14", at most four
        // characters after "=" are taken ("14"), trimmed and read as 14.
        if (eq >= 0 && sameText(line.left(eq), QStringLiteral("CORE")))
            return strToIntDef(trimText(line.mid(eq + 1, 4)), 0);
    }
    return 0;
}

QStringList PPIFile::registerNames() const
{
    QStringList names;
    for (const QString &line : section("[REGSTART]", "[REGEND]", true))
        names << trimText(line.contains('=') ? before(line, '=') : before(line, ' '));
    return names;
}

QStringList PPIFile::bitNames() const
{
    QStringList names;
    QString prefix = QStringLiteral("bits_");
    for (const QString &line : section("[BITSTART]", "[BITEND]", true)) {
        // A ";" line starts a new register group. For ";STATUS bits" the first blank from index 2
        // is at 7, so mid(1, 6) gives "STATUS" and the prefix "STATUSbits_". A following "C=0"
        // then yields "STATUSbits_C". A comment line with no blank leaves the prefix as just
        // "bits_".
        if (line.startsWith(';')) {
            const qsizetype blank = line.indexOf(' ', 2);
            prefix = (blank < 0 ? QString() : trimText(line.mid(1, blank - 1))) + "bits_";
        } else {
            names << prefix + trimText(before(line, '='));
        }
    }
    return names;
}

QStringList PPIFile::interruptNames(bool *found) const
{
    const int start = findMarker("[ISRSTART]");
    if (found)
        *found = start >= 0;
    QStringList names;
    if (start < 0)
        return names;
    // Lines are taken untrimmed, and blank lines are taken as well.
    for (int i = start + 1; i < lines.size() && lines[i] != QLatin1String("[ISREND]"); ++i)
        names << lines[i];
    return names;
}

QStringList PPIFile::configRegisterNames() const
{
    return section("[FuseStart]", "[FuseEnd]");
}

QStringList PPIFile::compilerDefaults() const
{
    QStringList names;
    for (const QString &line : section("[DefConfigStart]", "[DefConfigEnd]")) {
        if (!line.startsWith(QLatin1String("__")))
            continue;
        // The list starts after the first blank that follows the first ".". When the line has no
        // ".", indexOf returns -1, so the search begins at 0 and the list starts after the line's
        // first blank.
        const qsizetype blank = line.indexOf(' ', line.indexOf('.') + 1);
        if (blank < 0)
            continue;
        // Items are split only on " & " with blanks on both sides. Empty items left after trimming
        // are dropped.
        for (const QString &item : line.mid(blank + 1).split(QStringLiteral(" & "))) {
            const QString name = trimText(item);
            if (!name.isEmpty())
                names << name;
        }
    }
    return names;
}

QString PPIFile::fuseNameOf(const QString &line)
{
    return before(trimText(line), '_');
}

PPISettingLine PPIFile::parseSettingLine(const QString &line)
{
    PPISettingLine s;
    s.fuseName = fuseNameOf(line);
    // For "FOSC_HS = 0x3FFE ; HS osc", fuseName is "FOSC", settingName is "FOSC_HS", value is "HS"
    // and description is " HS osc".
    s.settingName = trimText(before(line, '='));
    s.value = after(s.settingName, '_');
    s.description = after(after(line, '='), ';');
    return s;
}

bool PPIFile::settingNumber(const QString &line, quint32 &number, QString *text)
{
    QString s = before(line, ';');
    s.remove(' ');
    // Blanks are removed first, so "= 0x3F FE ;" becomes "=0x3FFE". The text after "=" and then
    // after the lower-case "x" is "3FFE", which readHex reads.
    s = after(after(s, '='), 'x');
    if (text)
        *text = s;
    return readHex(s, number);
}

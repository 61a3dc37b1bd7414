/*
 * Reads a device's pin definition file. Each line splits at its first apostrophe into a name and a
 * value, and a line is a definition when its name starts with "$define". Parse drops everything up
 * to the header line, then reads three runs of definition lines (pins, inputs, outputs). Each
 * peripheral keeps its identifier, its display text cut out of the value, and its line index in
 * the whole file.
 */
#include "wizards/PinDefinitions.h"

#include "StringUtils.h"
#include "WinPaths.h"

namespace PinDefinitions {

namespace {
const QString HeaderLine = QStringLiteral("'[Remappable Peripheral Inputs]");
const QString DefineWord = QStringLiteral("$define");
// Input values carry "Input: " before the name and a 28-character register note after it;
// output values carry "Output Func " before it.
constexpr int InputLead = 7;
constexpr int InputTail = 28;
constexpr int OutputLead = 12;

Peripheral peripheral(const QStringList &lines, int index, int offset, const QString &text)
{
    // The run index plus the offset of the dropped header part gives the line's index in the whole
    // file.
    return {text, IdentifierOf(lines[index]), index + offset};
}
}  // namespace

bool SupportsPPS(const QString &device)
{
    return device.startsWith(QLatin1String("24")) || device.startsWith(QLatin1String("33"));
}

bool MenuEnabled(int coreNumber)
{
    return coreNumber > 14;
}

QString WithoutLeadingP(const QString &device)
{
    return device.startsWith('P') ? device.mid(1) : device;
}

QString PathFor(const QString &compilerFolder, const QString &device)
{
    return WinPaths::resolveOrSame(WinPaths::includeTrailingDelimiter(compilerFolder) + "includes/Defs/" +
                                   device + ".def");
}

QString NameOf(const QString &line)
{
    const qsizetype quote = line.indexOf('\'');
    return quote < 0 ? QString() : line.left(quote);
}

QString ValueOf(const QString &line)
{
    const qsizetype quote = line.indexOf('\'');
    return quote < 0 ? QString() : line.mid(quote + 1);
}

bool IsDefinition(const QString &line)
{
    return NameOf(line).startsWith(DefineWord, Qt::CaseInsensitive);
}

QString IdentifierOf(const QString &line)
{
    // Skips "$define" and the one character after it. For example, a name of "$define ABC 1" gives
    // "ABC".
    const QString rest = NameOf(line).mid(DefineWord.size() + 1);
    const qsizetype blank = rest.indexOf(' ');
    return blank < 0 ? QString() : rest.left(blank);
}

DevicePins Parse(const QStringList &all)
{
    int offset = 0;
    for (int i = 0; i < all.size(); ++i)
        if (sameText(all[i], HeaderLine)) {
            // Without a header line the offset stays 0 and the whole file is read.
            offset = i + 1;
            break;
        }
    const QStringList lines = all.mid(offset);
    const int n = int(lines.size());
    auto def = [&](int i) { return i < n && IsDefinition(lines[i]); };

    DevicePins result;
    // Starts at 1: the line right after the header is passed over.
    int i = 1;
    for (; def(i); ++i)
        result.Pins << QStringLiteral("RP%1").arg(result.Pins.size());
    // Passes over the one line between the pin run and the input run.
    ++i;
    for (; def(i); ++i) {
        const QString value = ValueOf(lines[i]);
        // For example, a 40-character value keeps 5 characters from position 7. A value of 35
        // characters or fewer gives empty text.
        const qsizetype keep = value.size() - InputLead - InputTail;
        result.Inputs << peripheral(lines, i, offset, keep > 0 ? value.mid(InputLead, keep) : QString());
    }
    // Everything up to the next definition line lies between the inputs and the outputs.
    while (i < n && !def(i))
        ++i;
    for (; def(i); ++i)
        result.Outputs << peripheral(lines, i, offset, ValueOf(lines[i]).mid(OutputLead));
    return result;
}

}  // namespace PinDefinitions

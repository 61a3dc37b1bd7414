#include "explorers/CodeExplorerDatabase.h"

#include "language/CodeAnalyser.h"
#include "StringUtils.h"

#include <algorithm>
#include <vector>

const std::array<QString, CodeExplorerDatabase::CategoryCount> CodeExplorerDatabase::Items = {
    "Device",    "Includes", "Declares",    "Constants",  "Variables",    "VarArrays",
    "Aliases",   "Labels",   "Subroutines", "Procedures", "Preprocessor", "Code Data",
};

namespace {

// The length of a line in the UTF-8 the analyser searches (a lone surrogate becomes the
// three-byte replacement character, as QString::toUtf8 makes it).
qsizetype utf8Length(const QString &line)
{
    qsizetype n = 0;
    const qsizetype size = line.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = line[i].unicode();
        if (c < 0x80)
            n += 1;
        else if (c < 0x800)
            n += 2;
        else if (QChar::isHighSurrogate(c) && i + 1 < size && QChar::isLowSurrogate(line[i + 1].unicode())) {
            n += 4;
            ++i;
        } else
            n += 3;
    }
    return n;
}

}  // namespace

void CodeExplorerDatabase::Clear()
{
    fL0.clear();
    fL1.clear();
}

int CodeExplorerDatabase::BuildDatabase(const QString &Device, const QStringList &Registers,
                                         const QStringList &Lines, bool Sorted)
{
    Clear();
    fL0.resize(CategoryCount);

    // The register lists of a device that is no longer declared must not show.
    const QStringList &registers = Device.isEmpty() ? QStringList() : Registers;
    // Without a device the node still needs a name to be seen and clicked.
    fL0[caDevice] = {caDevice, Device.isEmpty() ? Items[caDevice] : Device, ciCategory, int(registers.size()), 0};
    fL1.reserve(registers.size());
    for (int i = 0; i < registers.size(); ++i)
        fL1.append({caDevice, registers[i], ciRegister, 0, i});

    AddDeclarations(Lines);

    if (Sorted) {
        for (const ItemRecord &category : std::as_const(fL0)) {
            const auto first = fL1.begin() + category.Key;
            std::stable_sort(first, first + category.ChildCount, [](const ItemRecord &a, const ItemRecord &b) {
                return compareText(a.Caption, b.Caption) < 0;
            });
        }
    }
    return int(fL0.size());
}

// Each expression runs once over the whole text rather than once per line: the expressions
// match within one line only and only from a line start, so every match belongs to exactly one
// line, and the rebuild costs one pass of matching per category however long the page is.
void CodeExplorerDatabase::AddDeclarations(const QStringList &Lines)
{
    std::vector<qsizetype> lineStarts;
    lineStarts.reserve(Lines.size());
    qsizetype offset = 0;
    for (const QString &line : Lines) {
        lineStarts.push_back(offset);
        offset += utf8Length(line) + 2;  // CR LF
    }
    QString joined = Lines.join(QLatin1String("\r\n"));
    if (!Lines.isEmpty())
        joined += QLatin1String("\r\n");
    const SearchText text(joined);
    const ItemExpressions &expressions = SharedItemExpressions();

    for (int c = caIncludes; c <= caData; ++c) {
        const auto category = TItemCategory(c);
        const int first = int(fL1.size());
        size_t line = 0;
        int lastLine = -1;
        bool lastAppended = false;
        for (const CompiledExpression::Capture &capture : expressions.expression(category).captures(text)) {
            while (line + 1 < lineStarts.size() && lineStarts[line + 1] <= capture.start)
                ++line;
            // A line gives its last match only, as the analyser answers for one line.
            if (int(line) == lastLine && lastAppended)
                fL1.removeLast();
            lastLine = int(line);
            lastAppended = capture.length > 0;
            if (lastAppended)
                fL1.append({category, CompiledExpression::captured(text, capture), c, -1, int(line)});
        }
        fL0[c] = {category, Items[c], ciCategory, int(fL1.size()) - first, first};
    }
}

QStringList BitNamesForRegister(const QStringList &BitNames, const QString &Register)
{
    QStringList names;
    if (Register.isEmpty())  // no register: the device node of a device without registers
        return names;
    for (const QString &name : BitNames)
        if (name.size() >= Register.size() && sameText(name.left(Register.size()), Register))
            names << name;
    return names;
}

int CentredTopLine(int line, int visibleLines, int lineCount)
{
    const int top = line - visibleLines / 2;
    return std::clamp(top, 0, std::max(0, lineCount - 1));
}

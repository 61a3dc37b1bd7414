/*
 * Holds the options dialog's widget-free rules as lookup tables and pure functions. The colour
 * grid maps each row, through GridRows, to a caption and a pointer to a FontDetail member of
 * HighlightStyle, so GetFontInfo can reach the field a row edits. Colour and style helpers convert
 * between stored values and cell text. The header builders frame the ticked items between an
 * opening and a closing line that are both RightMargin characters wide. The font size helpers
 * check the size box's text against MinEditorFontSize and MaxEditorFontSize.
 */
#include "options/OptionsRules.h"

#include "IniFile.h"
#include "explorers/SearchPathEntries.h"

#include <algorithm>
#include <iterator>

namespace {

struct GridRow {
    const char *Caption;
    // Pointer to the HighlightStyle member this row edits; GetFontInfo applies it to a given
    // HighLighter.
    FontDetail HighlightStyle::*Item;
};

// The grid's own row order, which is not the record's.
const GridRow GridRows[] = {
    {"Comment", &HighlightStyle::Comment},
    {"Declare", &HighlightStyle::Declare},
    {"DeviceName", &HighlightStyle::DeviceName},
    {"Identifier", &HighlightStyle::Identifier},
    {"InternalVar", &HighlightStyle::InternalVar},
    {"Keyword(ASM)", &HighlightStyle::KeywordASM},
    {"Keyword(Important)", &HighlightStyle::KeywordImportant},
    {"Keyword(Macro)", &HighlightStyle::KeywordMacro},
    {"Keyword(Tavrin)", &HighlightStyle::KeywordTavrin},
    {"Keyword(User)", &HighlightStyle::KeywordUser},
    {"Parenthesis", &HighlightStyle::Parenthesis},
    {"PreProcessor", &HighlightStyle::PreProcessor},
    {"PreProcessor Define", &HighlightStyle::PreProcessorDefine},
    {"SFR", &HighlightStyle::SFR},
    {"SFRBitName", &HighlightStyle::SFRBitName},
    {"String", &HighlightStyle::fString},
    {"Symbol", &HighlightStyle::Symbol},
    {"Delimiters", &HighlightStyle::Delimiters},
    {"Number", &HighlightStyle::Number},
};

const GridRow *gridRow(int Row)
{
    // Row 0 holds the titles, so grid row n reads entry n - 1: row 1 gives Comment and row 19
    // gives Number. Row 0, negative rows and rows from ColourGridRows up return nullptr.
    return Row >= 1 && Row < ColourGridRows ? &GridRows[Row - 1] : nullptr;
}

struct StyleWord {
    TFontStyle Style;
    const char *Word;
};
const StyleWord StyleWords[] = {
    {fsBold, "Bold"}, {fsItalic, "Italic"}, {fsUnderline, "Underline"}, {fsStrikeOut, "Strikeout"}};

QString headerItemLine(const QString &Label, const QString &Value, bool HasValue)
{
    return "* " + Label.leftJustified(10, ' ') + ":" + (HasValue ? "  " + Value : QString());
}

QStringList closeHeader(QStringList Lines, int RightMargin, bool EmptyLineAfter)
{
    // Only the opening line is present, so no item was ticked and the whole header is dropped.
    if (Lines.size() < 2)
        return {};
    // RightMargin - 2 stars plus "*)" make the closing line RightMargin wide, the same as the
    // opening line: with a margin of 10 this gives eight stars and then "*)".
    Lines << QString(qMax(0, RightMargin - 2), '*') + "*)";
    if (EmptyLineAfter)
        Lines << QString();
    return Lines;
}

QString openingLine(int RightMargin)
{
    return "(*" + QString(qMax(0, RightMargin - 2), '*');
}

}  // namespace

const QList<NamedColour> &PickerColours()
{
    static const QList<NamedColour> colours = {
        {0x000000, "Black"},   {0x000080, "Maroon"},     {0x008000, "Green"},   {0x008080, "Olive"},
        {0x800000, "Navy"},    {0x800080, "Purple"},     {0x808000, "Teal"},    {0x808080, "Gray"},
        {0xC0C0C0, "Silver"},  {0x0000FF, "Red"},        {0x00FF00, "Lime"},    {0x00FFFF, "Yellow"},
        {0xFF0000, "Blue"},    {0xFF00FF, "Fuchsia"},    {0xFFFF00, "Aqua"},    {0xFFFFFF, "White"},
        {0xC0DCC0, "MoneyGreen"}, {0xF0CAA6, "SkyBlue"}, {0xF0FBFF, "Cream"},   {0xA4A0A0, "MedGray"},
    };
    return colours;
}

// Named colours are matched by exact value only; any other value falls back to hex digits.
QString ColourCellText(TColorRef Colour)
{
    if (Colour == clNone)
        return QStringLiteral("None");
    for (const NamedColour &c : PickerColours())
        if (c.Value == Colour)
            return c.Name;
    // "$" and eight digits, less the first two characters.
    return QString::number(quint32(Colour), 16).toUpper().rightJustified(8, '0').mid(1);
}

TColorRef InvertFontColor(TColorRef Colour)
{
    // Adds the three colour bytes, each 0 to 255. Gray 0x808080 sums to 384 and gets white text;
    // Silver 0xC0C0C0 sums to 576 and gets black.
    const int sum = (Colour & 0xFF) + ((Colour >> 8) & 0xFF) + ((Colour >> 16) & 0xFF);
    return sum <= 384 ? 0x00FFFFFF : 0;
}

QString StyleToString(TFontStyles Style)
{
    QString text;
    for (const StyleWord &w : StyleWords)
        if (Style.testFlag(w.Style))
            text += '|' + QLatin1String(w.Word);
    // Each set flag adds "|word", so Bold and Italic give "|Bold|Italic"; dropping the first
    // character removes the leading bar, and the plain style stays empty.
    return text.mid(1);
}

TFontStyles StringToFontStyles(const QString &Text)
{
    TFontStyles style;
    for (const StyleWord &w : StyleWords)
        if (Text.contains(QLatin1String(w.Word), Qt::CaseInsensitive))
            style |= w.Style;
    return style;
}

const QStringList &StyleChoices()
{
    static const QStringList choices = {QString(), "Bold", "Italic", "Bold|Italic", "Underline"};
    return choices;
}

QString ColourRowCaption(int Row)
{
    const GridRow *row = gridRow(Row);
    return row ? QString::fromLatin1(row->Caption) : QString();
}

FontDetail *GetFontInfo(HighlightStyle &HighLighter, int Row)
{
    const GridRow *row = gridRow(Row);
    // The pointer is into HighLighter itself, so it is valid only as long as that object lives.
    return row ? &(HighLighter.*row->Item) : nullptr;
}

const FontDetail *GetFontInfo(const HighlightStyle &HighLighter, int Row)
{
    const GridRow *row = gridRow(Row);
    return row ? &(HighLighter.*row->Item) : nullptr;
}

const QStringList FileHeaderItems = {"File Name", "Author", "Copyright", "Version", "Version History", "Notes"};
const QStringList RoutineHeaderItems = {"Title", "Input", "Output", "Notes"};

QString PadToRightMargin(const QString &Line, int RightMargin)
{
    // Pads to RightMargin - 1 and then adds the star: a 6-character line with a margin of 10 gets
    // 3 blanks. A line at or past the margin gets no blanks, only the star.
    return Line + QString(qMax(0, RightMargin - int(Line.size()) - 1), ' ') + '*';
}

QStringList MakeFileHeaderLines(int Checked, const QString &Author, const QString &Copyright, int RightMargin)
{
    // Only the first four items carry a value; History and Notes end at their colon.
    const QString items[][2] = {{"Name", "<FileName>"}, {"Author", Author},     {"Copyright", Copyright},
                                {"Version", "<VerNo>"}, {"History", QString()}, {"Notes", QString()}};
    QStringList lines{openingLine(RightMargin)};
    for (int i = 0; i < int(std::size(items)); ++i)
        if (IsChecked(i, Checked))
            lines << PadToRightMargin(headerItemLine(items[i][0], items[i][1], i < 4), RightMargin);
    return closeHeader(lines, RightMargin, true);
}

QStringList MakeRoutineHeaderLines(int Checked, int RightMargin)
{
    const QString items[][2] = {{"Title", "<RoutineName>"},
                                {"Input", "<InputParams>"},
                                {"Output", "<OutputParams>"},
                                {"Notes", "<RoutineNotes>"}};
    QStringList lines{openingLine(RightMargin)};
    for (int i = 0; i < int(std::size(items)); ++i)
        if (IsChecked(i, Checked))
            lines << PadToRightMargin(headerItemLine(items[i][0], items[i][1], true), RightMargin);
    return closeHeader(lines, RightMargin, false);
}

ProgrammerTool PreconfiguredProgrammer(const IniFile &List, const QString &Section)
{
    ProgrammerTool info;
    info.DisplayName = List.ReadString(Section, "Display");
    info.FileName = List.ReadString(Section, "Filename");
    info.ParamString = List.ReadString(Section, "Params");
    // Entries read from the list file are marked not editable.
    info.CanEdit = false;
    return info;
}

int FontSizeFromText(const QString &Text, int StoredSize)
{
    bool ok = false;
    const int size = Text.trimmed().toInt(&ok, 10);
    // "  12 " gives 12. "100", "2" or non-numeric text keeps StoredSize.
    return ok && size >= MinEditorFontSize && size <= MaxEditorFontSize ? size : StoredSize;
}

bool FontSizeTypable(const QString &Text)
{
    // Any character that is not a digit, including a sign or a blank, is refused.
    if (!std::all_of(Text.begin(), Text.end(), [](QChar c) { return c >= '0' && c <= '9'; }))
        return false;
    bool ok = false;
    // Empty text is allowed so the box can be cleared. A digit string too long for an int fails
    // the ok check. "7" passes even though it is below the minimum, and "80" fails.
    return Text.isEmpty() || (Text.toInt(&ok) <= MaxEditorFontSize && ok);
}

#pragma once
// The rules behind the options dialog that need no widgets: colour names and styles of the
// colour grid, which highlight item each grid row edits, the generated header comments, the
// pre-configured programmers of the programmer list file and the font size box.
#include "settings/Settings.h"

#include <QList>
#include <QString>
#include <QStringList>

class IniFile;

// ---- Colours ------------------------------------------------------------------------------------
struct NamedColour {
    TColorRef Value;
    QString Name;  // without the "cl" prefix
};
// The colour picker's list: the sixteen standard colours, then MoneyGreen, SkyBlue, Cream, MedGray.
const QList<NamedColour> &PickerColours();
// "Navy" for 0x00800000, "None" for the no-colour value, the hexadecimal digits without the
// leading "$0" for a colour without a name ("0123456").
QString ColourCellText(TColorRef Colour);
// The text colour that stays readable on Colour: white up to a byte sum of 384, black above.
TColorRef InvertFontColor(TColorRef Colour);

// ---- Font styles ----------------------------------------------------------------------------------
// "Bold", "Italic", "Underline", "Strikeout" joined with "|"; empty for the plain style.
QString StyleToString(TFontStyles Style);
// Every style word the text holds anywhere, without regard to case.
TFontStyles StringToFontStyles(const QString &Text);
// What the style list offers: the plain style, "Bold", "Italic", "Bold|Italic", "Underline".
const QStringList &StyleChoices();

// ---- Colour grid rows -----------------------------------------------------------------------------
constexpr int ColourGridRows = 20;  // row 0 holds the titles
constexpr int ColourGridColumns = 4;
QString ColourRowCaption(int Row);  // column 0 of rows 1 to 19
// The highlight item a grid row edits; nullptr outside rows 1 to 19.
FontDetail *GetFontInfo(HighlightStyle &HighLighter, int Row);
const FontDetail *GetFontInfo(const HighlightStyle &HighLighter, int Row);
// Rows 2 to 18 are the styler's element styles row - 2; row 1 is the comment, row 19 the number.
constexpr int CommentRow = 1;
constexpr int NumberRow = 19;
constexpr int ParenthesisRow = 11;

// ---- Header comments ------------------------------------------------------------------------------
extern const QStringList FileHeaderItems;     // "File Name" ... "Notes"
extern const QStringList RoutineHeaderItems;  // "Title" ... "Notes"
// The line padded with blanks to column RightMargin - 1 and closed with "*".
QString PadToRightMargin(const QString &Line, int RightMargin);
// The file header for the ticked items (bit i: item i); no line at all when none is ticked.
QStringList MakeFileHeaderLines(int Checked, const QString &Author, const QString &Copyright, int RightMargin);
// The routine header the same way, without the empty line at its end.
QStringList MakeRoutineHeaderLines(int Checked, int RightMargin);

// ---- Programmers ------------------------------------------------------------------------------------
// The tool a section of the programmer list file describes; a missing key leaves its field empty.
ProgrammerTool PreconfiguredProgrammer(const IniFile &List, const QString &Section);

// ---- Editor preferences ---------------------------------------------------------------------------
// The font sizes the editor shows: a larger one leaves the page blank.
constexpr int MinEditorFontSize = 4;
constexpr int MaxEditorFontSize = 72;
// The size box's text as a font size; the stored size when it is no size the editor shows.
int FontSizeFromText(const QString &Text, int StoredSize);
// What the size box lets the user type or paste: digits only, never more than the largest size
// (a smaller number may still grow into a size).
bool FontSizeTypable(const QString &Text);

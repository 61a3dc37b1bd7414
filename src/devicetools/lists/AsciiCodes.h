#pragma once
// The texts of the ASCII table: the names and descriptions of the control characters, the
// number forms of a code, and the symbol constants it inserts into a page.
#include <QString>
#include <QStringList>

// The Size lowest bits of Value as "0" and "1", most significant first.
QString IntToBin(int Value, int Size);

namespace AsciiCodes {

constexpr int ControlCount = 32;  // codes 0 to 31
constexpr int LastShown = 126;    // the table ends before DEL

QString ControlName(int code);         // "NUL" .. "US"; empty outside 0 to 31
QString ControlDescription(int code);  // "Null" .. "Unit separator"; empty outside 0 to 31

// The cells of one code's row: name or character, decimal, "$" + two hex digits, "%" + 8 bits,
// description.
QStringList Row(int code);

// "Symbol NUL=$00" .. "Symbol US =$1F" and "Symbol DEL=$7F": names padded to three
// characters so every "=" stands in the same column.
QStringList SymbolConstants();

}  // namespace AsciiCodes

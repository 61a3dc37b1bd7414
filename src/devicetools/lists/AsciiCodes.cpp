/*
 * Builds the cell texts for the ASCII table and its constants list from two 32-entry tables
 * indexed by code: the short name and the description of each control character. Row joins a name,
 * or the character itself, with its decimal, hexadecimal and 8-bit binary forms. SymbolConstants
 * turns the names into one constant line per control code, plus one for DEL.
 */
#include "lists/AsciiCodes.h"

#include <array>

QString IntToBin(int Value, int Size)
{
    QString bits;
    for (int bit = Size - 1; bit >= 0; --bit)
        bits += (bit < 32 && (unsigned(Value) >> bit) & 1u) ? '1' : '0';
    return bits;
}

namespace AsciiCodes {

namespace {
const std::array<const char *, ControlCount> Names = {
    "NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "BEL", "BS",  "HT",  "LF",  "VT",  "FF",  "CR",  "SO",  "SI",
    "DLE", "DC1", "DC2", "DC3", "DC4", "NAK", "SYN", "ETB", "CAN", "EM",  "SUB", "ESC", "FS",  "GS",  "RS",  "US"};

const std::array<const char *, ControlCount> Descriptions = {
    "Null", "Start of header", "Start of text", "End of text", "End of transmission", "Enquiry", "Acknowledge",
    "Bell", "Backspace",
    "Horizontal\u00A0tab",  // the original joins these two words with a no-break space
    "Line feed", "Vertical tab", "Form feed", "Enter/carriage return", "Shift out", "Shift in", "Data link escape",
    "Device control 1", "Device control 2", "Device control 3", "Device control 4", "Negative acknowledge",
    "Synchronize", "End of trans. block", "Cancel", "End of medium", "Substitute", "Escape", "File separator",
    "Group separator", "Record separator", "Unit separator"};

QString hex2(int code)
{
    // Two digits, zero-padded, in base 16 and upper case: 10 gives "0A" and 127 gives "7F".
    return QStringLiteral("%1").arg(code, 2, 16, QChar('0')).toUpper();
}
}  // namespace

QString ControlName(int code)
{
    return code >= 0 && code < ControlCount ? QString::fromLatin1(Names[code]) : QString();
}

QString ControlDescription(int code)
{
    return code >= 0 && code < ControlCount ? QString::fromUtf8(Descriptions[code]) : QString();
}

QStringList Row(int code)
{
    // Row(65) gives {"A", "65", "$41", "%01000001", ""}, because the description is empty outside
    // 0 to 31.
    const bool control = code < ControlCount;
    return {control ? ControlName(code) : QString(QChar(code)), QString::number(code), "$" + hex2(code),
            "%" + IntToBin(code, 8), ControlDescription(code)};
}

QStringList SymbolConstants()
{
    QStringList lines;
    auto add = [&](const QString &name, int code) {
        // Padding makes "BS" into "BS ", so the line reads "Symbol BS =$08".
        lines << "Symbol " + name.leftJustified(3, ' ') + "=$" + hex2(code);
    };
    for (int code = 0; code < ControlCount; ++code)
        add(ControlName(code), code);
    add(QStringLiteral("DEL"), 127);
    return lines;
}

}  // namespace AsciiCodes

/*
 * Small text helpers shared by the device readers: splitting at a separator, upper-casing ASCII
 * letters only, and strict hexadecimal parsing.
 */
#include "DeviceText.h"

namespace DeviceText {

QString before(const QString &s, QChar sep)
{
    const qsizetype p = s.indexOf(sep);
    return p < 0 ? QString() : s.left(p);
}

QString after(const QString &s, QChar sep)
{
    // When sep is absent, indexOf gives -1, so mid(0) returns the whole text.
    return s.mid(s.indexOf(sep) + 1);
}

QString upperAscii(const QString &s)
{
    QString out = s;
    for (QChar &c : out)
        if (c >= 'a' && c <= 'z')
            c = QChar(c.unicode() - 32);
    return out;
}

bool readHex(const QString &s, quint32 &value)
{
    if (s.isEmpty() || s.size() > 8)
        return false;
    quint32 v = 0;
    for (QChar c : s) {
        const ushort u = c.unicode();
        int d;
        if (u >= '0' && u <= '9')
            d = u - '0';
        else if (u >= 'a' && u <= 'f')
            d = u - 'a' + 10;
        else if (u >= 'A' && u <= 'F')
            d = u - 'A' + 10;
        else
            return false;
        // The 8-digit limit keeps the shifts within 32 bits; "1F" gives 1, then 16 + 15 = 31.
        v = (v << 4) | quint32(d);
    }
    value = v;
    return true;
}

}  // namespace DeviceText

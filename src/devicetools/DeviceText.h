#pragma once
// Text rules of the device files and configuration code, as their readers apply them.
#include <QString>
#include <QtGlobal>

namespace DeviceText {
// Text before the first `sep`; empty when `sep` is absent.
QString before(const QString &s, QChar sep);
// Text after the first `sep`; the whole text when `sep` is absent.
QString after(const QString &s, QChar sep);
// Upper case of ASCII letters only, as the stored formats compare.
QString upperAscii(const QString &s);
// 1 to 8 hexadecimal digits and nothing else.
bool readHex(const QString &s, quint32 &value);
}  // namespace DeviceText

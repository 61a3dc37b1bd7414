#pragma once
// A long BASIC source as the page benchmarks read it: a device line, then procedures with a
// declaration, a statement with a string holding a Windows-1252 letter, and their ends.
#include <QByteArray>
#include <QFile>
#include <QString>

inline void writeLargeSource(const QString &path, int lines)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write("Device = 18F452\r\n");
    for (int i = 1; i < lines; ++i) {
        switch (i % 4) {
        case 0: f.write("Proc Worker" + QByteArray::number(i) + "(pA As Byte)\r\n"); break;
        case 1: f.write("\tDim counter" + QByteArray::number(i) + " As Word   ' a counter\r\n"); break;
        case 2: f.write("\tcounter = counter + $FF : HRSOut \"caf\xE9\", 13\r\n"); break;
        default: f.write("EndProc\r\n"); break;
        }
    }
}

// How font styles and the search path list are written into registry values.
#include "settings/Settings.h"

#include "StringUtils.h"

QString GetStyleString(TFontStyles style)
{
    QString text;
    if (style & fsBold)
        text += 'B';
    if (style & fsItalic)
        text += 'I';
    if (style & fsUnderline)
        text += 'U';
    return text;
}

TFontStyles GetStyle(const QString &text)
{
    TFontStyles style;
    if (text.contains('B', Qt::CaseInsensitive))
        style |= fsBold;
    if (text.contains('I', Qt::CaseInsensitive))
        style |= fsItalic;
    if (text.contains('U', Qt::CaseInsensitive))
        style |= fsUnderline;
    return style;
}

QString EncodeSearchPaths(const QStringList &paths)
{
    // A lone empty entry must still read back as one entry, not as an empty list.
    if (paths.size() == 1 && paths[0].isEmpty())
        return QStringLiteral("\"\"");
    return toDelimitedText(paths, '|', '"');
}

QStringList DecodeSearchPaths(const QString &text)
{
    QStringList paths = fromDelimitedText(text, '|', '"');
    // An entry whose own text was quoted loses those quotes; one that merely starts with a quote
    // is a real name and stays whole.
    for (QString &p : paths)
        if (p.size() >= 2 && p.startsWith('"') && p.endsWith('"'))
            p = p.mid(1, p.size() - 2);
    return paths;
}

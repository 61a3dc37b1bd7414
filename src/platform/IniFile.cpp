/*
 * Reads a whole ini file once, in the constructor, into an ordered list of sections with their
 * entries. Every Read call then searches that list by case-insensitive name through findSection
 * and sameText, so nothing touches the disk after construction.
 */
#include "IniFile.h"

#include "StringUtils.h"
#include "TextFile.h"

#include <QFileInfo>

IniFile::IniFile(const QString &fileName) : fileName(fileName)
{
    // An empty name, or a path that is not a regular file, leaves the object empty with exists()
    // false, and every read returns its fallback.
    if (fileName.isEmpty() || !QFileInfo(fileName).isFile())
        return;
    const TextLoadResult text = TextFile::load(fileName);
    if (!text.ok)
        return;
    loaded = true;
    Section *current = nullptr;
    for (const QString &raw : text.lines) {
        const QString line = trimText(raw);
        if (line.isEmpty() || line.startsWith(';'))
            continue;
        if (line.startsWith('[')) {
            const qsizetype close = line.indexOf(']');
            // A header without "]" takes the rest of the line, so "[Main" names the section
            // "Main".
            const QString name = trimText(line.mid(1, close < 0 ? -1 : close - 1));
            // A section written twice is one section, as Windows reads it.
            current = const_cast<Section *>(findSection(name));
            if (!current) {
                sections.append({name, {}});
                // The pointer is taken after the append because appending may move the list's
                // elements; it stays valid until the next new section reassigns it.
                current = &sections.last();
            }
            continue;
        }
        const qsizetype eq = line.indexOf('=');
        // Lines before any section are dropped, as are lines with no "=" or with an empty key such
        // as "=x".
        if (!current || eq <= 0)
            continue;
        const QString key = trimText(line.left(eq));
        QString value = trimText(line.mid(eq + 1));
        // Only one pair of matching outer quotes is removed, so a value written in double quotes
        // loses them; a lone quote character is kept.
        if (value.size() >= 2 && ((value.startsWith('"') && value.endsWith('"'))
                                  || (value.startsWith('\'') && value.endsWith('\''))))
            value = value.mid(1, value.size() - 2);
        bool known = false;
        for (const Entry &e : current->entries)
            known = known || sameText(e.key, key);
        if (!known)  // the first of two equal keys wins
            current->entries.append({key, value});
    }
}

const IniFile::Section *IniFile::findSection(const QString &section) const
{
    for (const Section &s : sections)
        if (sameText(s.name, section))
            return &s;
    return nullptr;
}

QStringList IniFile::ReadSections() const
{
    QStringList names;
    for (const Section &s : sections)
        names << s.name;
    return names;
}

QStringList IniFile::ReadSection(const QString &section) const
{
    QStringList keys;
    if (const Section *s = findSection(section))
        for (const Entry &e : s->entries)
            keys << e.key;
    return keys;
}

bool IniFile::SectionExists(const QString &section) const
{
    return findSection(section) != nullptr;
}

bool IniFile::ValueExists(const QString &section, const QString &key) const
{
    return ReadSection(section).contains(key, Qt::CaseInsensitive);
}

QString IniFile::ReadString(const QString &section, const QString &key, const QString &fallback) const
{
    if (const Section *s = findSection(section))
        for (const Entry &e : s->entries)
            if (sameText(e.key, key))
                return e.value;
    return fallback;
}

int IniFile::ReadInteger(const QString &section, const QString &key, int fallback) const
{
    return strToIntDef(ReadString(section, key), fallback);
}

bool IniFile::ReadBool(const QString &section, const QString &key, bool fallback) const
{
    // True for any non-zero integer; the fallback passes through ReadInteger as 1 or 0.
    return ReadInteger(section, key, fallback ? 1 : 0) != 0;
}

#pragma once
// A read-only ini file as Windows reads them: sections and keys found without regard to
// letter case, sections listed in file order. A missing file reads as empty.
#include <QList>
#include <QString>
#include <QStringList>

class IniFile {
public:
    explicit IniFile(const QString &fileName = QString());

    QString FileName() const { return fileName; }
    bool exists() const { return loaded; }

    QStringList ReadSections() const;
    QStringList ReadSection(const QString &section) const;  // key names in file order
    bool SectionExists(const QString &section) const;
    bool ValueExists(const QString &section, const QString &key) const;
    QString ReadString(const QString &section, const QString &key, const QString &fallback = QString()) const;
    int ReadInteger(const QString &section, const QString &key, int fallback) const;
    bool ReadBool(const QString &section, const QString &key, bool fallback) const;

private:
    struct Entry {
        QString key;
        QString value;
    };
    struct Section {
        QString name;
        QList<Entry> entries;
    };
    const Section *findSection(const QString &section) const;

    QString fileName;
    bool loaded = false;
    QList<Section> sections;
};

#pragma once
// The registry's file form, in Wine's syntax: a tree of keys with typed, ordered values, read
// from and written to text. Kinds of values the IDE does not use are kept as they were read.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace RegistryFile {

enum class ValueKind { String, Integer, Other };

struct Value {
    QString name;  // empty for the key's default value ("@")
    ValueKind kind = ValueKind::String;
    QString text;      // String
    qint32 number = 0; // Integer
    QString raw;       // Other: everything after "=", continuation lines included
};

struct Key {
    QString name;
    QString suffix;     // what followed the section's "]" (Wine writes a time stamp there)
    QStringList meta;   // "#..." lines of the section
    std::vector<Value> values;
    std::vector<Key> children;

    Key *child(const QString &childName);  // without regard to case; null when missing
    const Key *child(const QString &childName) const;
    Value *value(const QString &valueName);
    const Value *value(const QString &valueName) const;
};

struct Tree {
    QStringList header;  // lines between the first line and the first section
    Key root;
};

// Splits "\A\B\" into its names; empty names are dropped.
QStringList splitPath(const QString &path);
// The key at the path below root, created with its parents when missing.
Key &ensureKey(Key &root, const QStringList &names);

// False, with the reason, when the text is not a complete registry file.
bool parse(const QByteArray &bytes, Tree &tree, QString *error);
QByteArray serialize(const Tree &tree);

}  // namespace RegistryFile

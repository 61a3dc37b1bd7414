#pragma once
// The current user's registry: typed, ordered values under case-insensitive key paths, kept in
// a Wine-syntax file. Changes stay in memory until flush(), which merges them into the file as
// it is on disk at that moment, so another instance's changes to other values survive.
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class RegistryStore {
public:
    // The process's store: $XDG_CONFIG_HOME/TavrinStudio/user.reg, with the older IDE's tree
    // falling back to $WINEPREFIX/user.reg. Loaded on first use.
    static RegistryStore &instance();
    // Drops the process's store; the next instance() loads afresh from the current environment.
    static void resetInstance();

    // A store on the given file; legacyFile (may be empty) supplies the older IDE's tree when the
    // store itself has none.
    explicit RegistryStore(const QString &file, const QString &legacyFile = QString());
    ~RegistryStore();
    RegistryStore(const RegistryStore &) = delete;
    RegistryStore &operator=(const RegistryStore &) = delete;

    QString fileName() const;
    // Why the file could not be read at loading, empty when it could (or did not exist).
    QString loadProblem() const;

    // Paths like "\Software\A\B": case-insensitive, a leading "\" ignored.
    bool keyExists(const QString &key) const;
    bool createKey(const QString &key);  // false under a read-only tree
    bool deleteKey(const QString &key);  // with everything below it
    QStringList subKeyNames(const QString &key) const;
    QStringList valueNames(const QString &key) const;  // in stored order

    bool valueExists(const QString &key, const QString &name) const;
    // A missing value, or one of another type, gives nothing.
    std::optional<QString> readString(const QString &key, const QString &name) const;
    std::optional<int> readInteger(const QString &key, const QString &name) const;
    // Creates the key when needed; false under a read-only tree.
    bool writeString(const QString &key, const QString &name, const QString &value);
    bool writeInteger(const QString &key, const QString &name, int value);
    bool deleteValue(const QString &key, const QString &name);
    // Removes every value of the key, also those another instance writes there before this
    // one flushes; false under a read-only tree.
    bool clearValues(const QString &key);

    // Writes this instance's changes to the file: under a lock, merged into the file as it is
    // now, through a temporary file and a rename. False, with the reason, when it fails.
    bool flush(QString *error = nullptr);
    bool hasPendingChanges() const;

    // The older IDE's tree, never written.
    static const QString LegacyRoot;  // "Software\VostrelleUK\TavrinIDE"

    struct Impl;

private:
    std::unique_ptr<Impl> d;
};

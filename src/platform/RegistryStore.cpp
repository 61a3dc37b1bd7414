#include "RegistryStore.h"

const QString RegistryStore::LegacyRoot = QStringLiteral("Software\\VostrelleUK\\TavrinIDE");

struct RegistryStore::Impl {
    QString file;
    QString legacyFile;
};

RegistryStore &RegistryStore::instance()
{
    static RegistryStore store{QString()};
    return store;
}

void RegistryStore::resetInstance() {}

RegistryStore::RegistryStore(const QString &file, const QString &legacyFile) : d(new Impl{file, legacyFile}) {}
RegistryStore::~RegistryStore() = default;
QString RegistryStore::fileName() const { return d->file; }
QString RegistryStore::loadProblem() const { return {}; }
bool RegistryStore::keyExists(const QString &) const { return false; }
bool RegistryStore::createKey(const QString &) { return false; }
bool RegistryStore::deleteKey(const QString &) { return false; }
QStringList RegistryStore::subKeyNames(const QString &) const { return {}; }
QStringList RegistryStore::valueNames(const QString &) const { return {}; }
bool RegistryStore::valueExists(const QString &, const QString &) const { return false; }
std::optional<QString> RegistryStore::readString(const QString &, const QString &) const { return {}; }
std::optional<int> RegistryStore::readInteger(const QString &, const QString &) const { return {}; }
bool RegistryStore::writeString(const QString &, const QString &, const QString &) { return false; }
bool RegistryStore::writeInteger(const QString &, const QString &, int) { return false; }
bool RegistryStore::deleteValue(const QString &, const QString &) { return false; }
bool RegistryStore::flush(QString *) { return false; }
bool RegistryStore::hasPendingChanges() const { return false; }

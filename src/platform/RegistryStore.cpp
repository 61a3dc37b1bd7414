#include "RegistryStore.h"

#include "Prompter.h"
#include "RegistryFile.h"
#include "StringUtils.h"
#include "TextFile.h"
#include "WinPaths.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

using namespace RegistryFile;

const QString RegistryStore::LegacyRoot = QStringLiteral("Software\\VostrelleUK\\TavrinIDE");

namespace {

// One change of this instance, replayed onto the file as it is on disk at flush time.
struct Change {
    enum Kind { CreateKey, DeleteKey, SetValue, DeleteValue, ClearValues } kind;
    QStringList path;
    Value value;  // SetValue: the value; DeleteValue: its name
};

bool startsWithPath(const QStringList &path, const QStringList &prefix)
{
    if (path.size() < prefix.size())
        return false;
    for (qsizetype i = 0; i < prefix.size(); ++i)
        if (!sameText(path[i], prefix[i]))
            return false;
    return true;
}

Key *findKey(Key &root, const QStringList &path)
{
    Key *k = &root;
    for (const QString &n : path) {
        k = k->child(n);
        if (!k)
            return nullptr;
    }
    return k;
}

void apply(Tree &tree, const Change &change)
{
    switch (change.kind) {
    case Change::CreateKey: ensureKey(tree.root, change.path); break;
    case Change::SetValue: {
        Key &key = ensureKey(tree.root, change.path);
        if (Value *old = key.value(change.value.name)) {
            // Rewritten in place: the value keeps its position and its first spelling.
            const QString spelling = old->name;
            *old = change.value;
            old->name = spelling;
        } else {
            key.values.push_back(change.value);
        }
        break;
    }
    case Change::DeleteValue:
        if (Key *key = findKey(tree.root, change.path))
            std::erase_if(key->values, [&](const Value &v) { return sameText(v.name, change.value.name); });
        break;
    case Change::ClearValues:
        if (Key *key = findKey(tree.root, change.path))
            key->values.clear();
        break;
    case Change::DeleteKey: {
        Key *parent = findKey(tree.root, change.path.mid(0, change.path.size() - 1));
        if (parent && !change.path.isEmpty())
            std::erase_if(parent->children, [&](const Key &k) { return sameText(k.name, change.path.last()); });
        break;
    }
    }
}

// Why the lock file beside the settings could not be made. Qt tells a lock held by another
// program from the rest, but not the system's reason for the rest (a full disk, a folder that
// takes no files): writing a file of a lock's size there, as a source is saved, gives it.
QString whyNotLocked(const QLockFile &lock, const QString &lockPath, const QString &file)
{
    if (lock.error() == QLockFile::LockFailedError)
        return QStringLiteral("%1 is locked by another program").arg(file);
    const QString probe = QStringLiteral("%1.%2").arg(lockPath).arg(QCoreApplication::applicationPid());
    QString why;
    if (TextFile::writeAtomically(probe, QByteArray(256, '\n'), &why))
        QFile::remove(probe);
    return QStringLiteral("the lock file %1 could not be made: %2")
        .arg(lockPath, why.isEmpty() ? QStringLiteral("the system gave no reason") : why);
}

std::unique_ptr<RegistryStore> &processStore()
{
    static std::unique_ptr<RegistryStore> store;
    return store;
}

}  // namespace

struct RegistryStore::Impl {
    QString file;
    QString legacyFile;
    QString problem;
    Tree tree;
    QList<Change> changes;
    bool legacyLoaded = false;
    Tree legacy;

    // Reads the file into `into`. A file that cannot be read is moved aside, so nothing of it is
    // lost, and `into` is left empty: false, with why in `why` and where it went in `aside`
    // (empty when it could not be moved).
    bool readFile(Tree &into, QString &why, QString &aside)
    {
        into = Tree{};
        QFile f(file);
        if (!f.exists())
            return true;
        if (!f.open(QIODevice::ReadOnly))
            why = f.errorString();
        else if (parse(f.readAll(), into, &why))
            return true;
        f.close();
        into = Tree{};
        aside = file + ".bad-" + QDateTime::currentDateTime().toString("yyyyMMdd-HHmmss");
        if (!QFile::rename(file, aside))
            aside.clear();
        return false;
    }

    // At the start: the store starts empty, and the user is told.
    void load()
    {
        QString why, aside;
        if (readFile(tree, why, aside))
            return;
        problem = why;
        Prompter::instance().message(
            MsgKind::Warning,
            !aside.isEmpty()
                ? QStringLiteral("The settings file %1 could not be read (%2).\rIt has been moved to %3, "
                                 "and Tavrin Studio starts with its default settings.")
                      .arg(QDir::toNativeSeparators(file), why, QDir::toNativeSeparators(aside))
                : QStringLiteral("The settings file %1 could not be read (%2), nor moved aside.\r"
                                 "Tavrin Studio starts with its default settings.")
                      .arg(QDir::toNativeSeparators(file), why),
            mbOK);
    }

    bool isLegacy(const QStringList &path) const { return startsWithPath(path, splitPath(LegacyRoot)); }

    // The tree that answers for a path: the older IDE's tree comes from the store when the store
    // holds it, else from the Wine prefix's registry.
    const Tree &treeFor(const QStringList &path)
    {
        if (!isLegacy(path) || findKey(tree.root, splitPath(LegacyRoot)))
            return tree;
        if (!legacyLoaded) {
            legacyLoaded = true;
            QFile f(legacyFile);
            QString ignored;
            if (legacyFile.isEmpty() || !f.open(QIODevice::ReadOnly) || !parse(f.readAll(), legacy, &ignored))
                legacy = Tree{};
        }
        return legacy;
    }

    const Key *key(const QString &path)
    {
        const QStringList names = splitPath(path);
        return findKey(const_cast<Key &>(treeFor(names).root), names);
    }

    const Value *value(const QString &path, const QString &name)
    {
        const Key *k = key(path);
        return k ? k->value(name) : nullptr;
    }

    bool change(Change c)
    {
        if (isLegacy(c.path))
            return false;
        apply(tree, c);
        changes << c;
        return true;
    }
};

RegistryStore &RegistryStore::instance()
{
    auto &store = processStore();
    if (!store)
        store = std::make_unique<RegistryStore>(WinPaths::configFolder() + "/user.reg",
                                                WinPaths::winePrefix() + "/user.reg");
    return *store;
}

void RegistryStore::resetInstance()
{
    processStore().reset();
}

RegistryStore::RegistryStore(const QString &file, const QString &legacyFile) : d(new Impl)
{
    d->file = file;
    d->legacyFile = legacyFile;
    d->load();
}

RegistryStore::~RegistryStore() = default;

QString RegistryStore::fileName() const { return d->file; }
QString RegistryStore::loadProblem() const { return d->problem; }

bool RegistryStore::keyExists(const QString &key) const
{
    return splitPath(key).isEmpty() || d->key(key) != nullptr;
}

bool RegistryStore::createKey(const QString &key)
{
    return d->change({Change::CreateKey, splitPath(key), {}});
}

bool RegistryStore::deleteKey(const QString &key)
{
    const QStringList path = splitPath(key);
    return !path.isEmpty() && d->change({Change::DeleteKey, path, {}});
}

QStringList RegistryStore::subKeyNames(const QString &key) const
{
    QStringList names;
    if (const Key *k = d->key(key))
        for (const Key &c : k->children)
            names << c.name;
    return names;
}

QStringList RegistryStore::valueNames(const QString &key) const
{
    QStringList names;
    if (const Key *k = d->key(key))
        for (const Value &v : k->values)
            names << v.name;
    return names;
}

bool RegistryStore::valueExists(const QString &key, const QString &name) const
{
    return d->value(key, name) != nullptr;
}

std::optional<QString> RegistryStore::readString(const QString &key, const QString &name) const
{
    const Value *v = d->value(key, name);
    if (!v || v->kind != ValueKind::String)
        return std::nullopt;
    return v->text;
}

std::optional<int> RegistryStore::readInteger(const QString &key, const QString &name) const
{
    const Value *v = d->value(key, name);
    if (!v || v->kind != ValueKind::Integer)
        return std::nullopt;
    return v->number;
}

bool RegistryStore::writeString(const QString &key, const QString &name, const QString &value)
{
    Value v;
    v.name = name;
    v.kind = ValueKind::String;
    v.text = value;
    return d->change({Change::SetValue, splitPath(key), v});
}

bool RegistryStore::writeInteger(const QString &key, const QString &name, int value)
{
    Value v;
    v.name = name;
    v.kind = ValueKind::Integer;
    v.number = value;
    return d->change({Change::SetValue, splitPath(key), v});
}

bool RegistryStore::deleteValue(const QString &key, const QString &name)
{
    if (!d->value(key, name))
        return false;
    Value v;
    v.name = name;
    return d->change({Change::DeleteValue, splitPath(key), v});
}

bool RegistryStore::clearValues(const QString &key)
{
    return d->change({Change::ClearValues, splitPath(key), {}});
}

bool RegistryStore::hasPendingChanges() const { return !d->changes.isEmpty(); }

bool RegistryStore::flush(QString *error)
{
    if (d->changes.isEmpty())
        return true;
    auto fail = [&](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    if (!QDir().mkpath(QFileInfo(d->file).absolutePath()))
        return fail(QStringLiteral("cannot create the folder of %1").arg(d->file));
    const QString lockPath = d->file + ".lock";
    // A folder there would take the whole wait and then pass for another program's lock.
    if (QFileInfo(lockPath).isDir())
        return fail(QStringLiteral("the lock file %1 could not be made: a folder of that name is in the way")
                        .arg(lockPath));
    QLockFile lock(lockPath);
    lock.setStaleLockTime(30000);
    if (!lock.tryLock(10000))
        return fail(whyNotLocked(lock, lockPath, d->file));
    // What another instance wrote since we loaded is kept: our changes go on top of the file as it
    // is now. A file damaged meanwhile is kept aside, and everything this instance knows is written.
    Tree merged;
    QString damage, aside;
    const bool readable = d->readFile(merged, damage, aside);
    if (readable) {
        for (const Change &c : std::as_const(d->changes))
            apply(merged, c);
    } else {
        merged = d->tree;
    }
    const QString keptAside = aside.isEmpty() ? QStringLiteral("could not be moved aside")
                                              : "was kept as " + QDir::toNativeSeparators(aside);
    QString why;
    if (!TextFile::writeAtomically(d->file, serialize(merged), &why)) {
        if (!readable)
            why += QStringLiteral("\rThe settings file was damaged (%1); it %2.").arg(damage, keptAside);
        return fail(why);
    }
    d->tree = std::move(merged);
    d->changes.clear();
    // Another instance saving while the message is open must not find the file locked.
    lock.unlock();
    if (!readable)
        Prompter::instance().message(
            MsgKind::Warning,
            QStringLiteral("The settings file %1 was found damaged (%2) as the settings were saved.\r"
                           "The damaged file %3, and the settings were written to %1.")
                .arg(QDir::toNativeSeparators(d->file), damage, keptAside),
            mbOK);
    return true;
}

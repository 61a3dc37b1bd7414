#pragma once
// Points HOME, XDG_CONFIG_HOME and WINEPREFIX at a fresh temporary folder for the life of the
// object, so a test never reads or writes the user's own files.
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

class TestEnvironment {
public:
    TestEnvironment();
    ~TestEnvironment();

    QString root() const { return dir.path(); }
    QString home() const { return dir.path() + "/home"; }
    QString configHome() const { return dir.path() + "/config"; }
    QString winePrefix() const { return dir.path() + "/wine"; }
    // Writes a file (creating its folders) and returns its path.
    QString writeFile(const QString &relativePath, const QByteArray &bytes) const;
    QByteArray readFile(const QString &path) const;
    // Makes a file that exists but that no user, root included, can read: a link to a write-only
    // file of the system. Returns its path, or an empty string when the system has no such file.
    QString makeUnreadableFile(const QString &relativePath) const;
    // Makes the Wine prefix as Wine does: drive_c, and the dosdevices links c: (to ../drive_c)
    // and z: (to the root). Returns the folder of drive C: as the file system names it.
    QString makeWinePrefix() const;

    static QString fixtures();             // tests/fixtures
    static QString fixtureCompiler();      // tests/fixtures/compiler

private:
    QString pathOf(const QString &relativePath) const;  // below root() unless absolute

    QTemporaryDir dir;
    QByteArray savedHome, savedConfig, savedWine;
};

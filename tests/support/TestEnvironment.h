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

    static QString fixtures();             // tests/fixtures
    static QString fixtureCompiler();      // tests/fixtures/compiler

private:
    QTemporaryDir dir;
    QByteArray savedHome, savedConfig, savedWine;
};

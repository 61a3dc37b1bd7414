#pragma once
// A stand-in for LibreOffice, alone on PATH for the life of the object, with the document cache
// in the test's folder. It "converts" a document by copying a PDF manual of the fixture
// installation, logs each run, and can wait for the test's go-ahead or never finish. As
// LibreOffice does, it leaves the waiting to a process of its own that it starts.
#include "TestEnvironment.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>


class FakeOffice {
public:
    enum class Pace {
        AtOnce,
        WhenAllowed,  // waits for allow(); gives up unconverted after about ten seconds
        Never,        // runs until it is ended
    };

    FakeOffice(const TestEnvironment &env, Pace pace)
        : env(env), savedPath(qgetenv("PATH")), savedCache(qgetenv("XDG_CACHE_HOME"))
    {
        const QString root = env.root();
        const QString manual = TestEnvironment::fixtureCompiler() + "/Docs/1 - Tavrin Compiler Manual.pdf";
        QString wait = ":";
        if (pace == Pace::WhenAllowed)
            wait = "i=0; while [ ! -f '" + root + "/office.go' ]; do sleep 0.05; i=\\$((i+1)); "
                   "[ \\$i -ge 200 ] && exit 1; done";
        else if (pace == Pace::Never)
            wait = "while :; do sleep 0.05; done";
        // Like LibreOffice, the program starts the process that does the work, and waits for it.
        // Each run is logged before it shows as running, so a test that waits for it finds it counted.
        const QString script = env.writeFile(
            "office-bin/soffice",
            ("#!/bin/sh\nPATH=/usr/bin:/bin\necho \"$@\" >> '" + root + "/office.log'\necho $$ > '" + root +
             "/office.pid'\nsh -c \"" + wait + "; exit 0\" &\necho $! > '" + root + "/office-worker.pid'\n"
             "wait $! || exit 1\n"
             "while [ $# -gt 1 ]; do [ \"$1\" = --outdir ] && out=\"$2\"; shift; done\n"
             "name=$(basename \"$1\"); mkdir -p \"$out\"; cp '" + manual + "' \"$out/${name%.*}.pdf\"\n")
                .toUtf8());
        QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("PATH", QFileInfo(script).path().toUtf8());
        qputenv("XDG_CACHE_HOME", (root + "/cache").toUtf8());
    }
    ~FakeOffice()
    {
        qputenv("PATH", savedPath);
        qputenv("XDG_CACHE_HOME", savedCache);
    }
    FakeOffice(const FakeOffice &) = delete;
    FakeOffice &operator=(const FakeOffice &) = delete;

    void allow() const { env.writeFile("office.go", ""); }
    int runs() const { return env.readFile(env.root() + "/office.log").count('\n'); }
    // Whether the last run, or the process it started, is still going (a process that has ended,
    // reaped or not, is gone).
    bool running() const { return alive("office.pid") || alive("office-worker.pid"); }

private:
    bool alive(const QString &pidFile) const
    {
        const QByteArray pid = env.readFile(env.root() + "/" + pidFile).trimmed();
        if (pid.toInt() <= 0)
            return false;
        // The state follows the name in parentheses: "Z" for a process that has ended.
        const QByteArray stat = env.readFile("/proc/" + QString::fromLatin1(pid) + "/stat");
        const qsizetype state = stat.lastIndexOf(')') + 2;
        return state >= 2 && state < stat.size() && stat[state] != 'Z';
    }

    const TestEnvironment &env;
    QByteArray savedPath, savedCache;
};

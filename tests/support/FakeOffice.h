#pragma once
// A stand-in for LibreOffice, alone on PATH for the life of the object, with the document cache
// in the test's folder. It "converts" a document by copying a PDF manual of the fixture
// installation, logs each run, and can wait for the test's go-ahead or never finish.
#include "TestEnvironment.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>

#include <csignal>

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
        QString wait;
        if (pace == Pace::WhenAllowed)
            wait = "i=0; while [ ! -f '" + root + "/office.go' ]; do sleep 0.05; i=$((i+1)); "
                   "[ $i -ge 200 ] && exit 1; done\n";
        else if (pace == Pace::Never)
            wait = "while :; do sleep 0.05; done\n";
        const QString script = env.writeFile(
            "office-bin/soffice",
            ("#!/bin/sh\nPATH=/usr/bin:/bin\necho $$ > '" + root + "/office.pid'\necho \"$@\" >> '" + root +
             "/office.log'\n" + wait +
             "while [ $# -gt 1 ]; do [ \"$1\" = --outdir ] && out=\"$2\"; shift; done\n"
             "name=$(basename \"$1\"); cp '" + manual + "' \"$out/${name%.*}.pdf\"\n")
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
    // Whether the last run is still going (a run that has ended and been reaped is gone).
    bool running() const
    {
        const int pid = env.readFile(env.root() + "/office.pid").trimmed().toInt();
        return pid > 0 && ::kill(pid, 0) == 0;
    }

private:
    const TestEnvironment &env;
    QByteArray savedPath, savedCache;
};

#pragma once
// The real LibreOffice for the tests of document pages, for the life of the object: on PATH as
// the machine has it, with the document cache and the system's temporary folder (TMPDIR) in the
// test's folder, so what a conversion leaves behind can be seen. Its documents are made by
// LibreOffice itself, from HTML and RTF, once for the test program.
#include "TestEnvironment.h"

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

// PATH as the machine has it, before any test puts a folder of its own there.
inline const QByteArray MachinePath = qgetenv("PATH");

class RealOffice {
public:
    // Pages of the long document: LibreOffice works on it for seconds, long enough to be stopped.
    static constexpr int LongPages = 3000;

    explicit RealOffice(const TestEnvironment &env)
        : env(env), savedPath(qgetenv("PATH")), savedCache(qgetenv("XDG_CACHE_HOME")), savedTemp(qgetenv("TMPDIR")),
          pipesBefore(officePipes())
    {
        qputenv("PATH", MachinePath);
        qputenv("XDG_CACHE_HOME", (env.root() + "/cache").toUtf8());
        QDir().mkpath(systemTemp());
        qputenv("TMPDIR", systemTemp().toUtf8());
    }
    ~RealOffice()
    {
        qputenv("PATH", savedPath);
        qputenv("XDG_CACHE_HOME", savedCache);
        if (savedTemp.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", savedTemp);
    }
    RealOffice(const RealOffice &) = delete;
    RealOffice &operator=(const RealOffice &) = delete;

    // Makes the documents (once for the test program); false, with the reason in `why`, when
    // LibreOffice is missing or fails.
    static bool prepare(QString &why)
    {
        static QString failure = makeDocuments();
        why = failure;
        return failure.isEmpty();
    }

    // A copy of a made document at relativePath in the test's folder: "one.docx", "two.docx",
    // "three.docx" (a page with the word One, Two or Three), "pages.docx" (eight pages),
    // "long.docx" (LongPages pages), "notes.doc" (a page with the word Notes), "drawing.wmf" and
    // "drawing.emf" (a picture with the word Drawing).
    QString document(const QString &made, const QString &relativePath) const
    {
        const QString target = env.root() + "/" + relativePath;
        QDir().mkpath(QFileInfo(target).path());
        QFile::remove(target);
        QFile::copy(documents().path() + "/" + made, target);
        return target;
    }

    QString systemTemp() const { return env.root() + "/system-temp"; }
    QString cache() const { return env.root() + "/cache/TavrinStudio"; }

    // Whether LibreOffice is at work on a conversion of this test: its temporary folder is there.
    // It can go for a moment while LibreOffice starts again in a new profile: wait for it to be
    // there (QTest::qWaitFor), not for it to be there twice in a row (QTRY_VERIFY).
    bool working() const { return !lu(env.root()).isEmpty(); }
    // Whether a LibreOffice of this test, whose profile lies in the test's folder, still runs.
    bool running() const
    {
        const QByteArray root = env.root().toUtf8();
        for (const QString &pid : QDir("/proc").entryList(QDir::Dirs)) {
            QFile cmdline("/proc/" + pid + "/cmdline");
            if (pid.toInt() > 0 && cmdline.open(QIODevice::ReadOnly) && cmdline.readAll().contains(root))
                return true;
        }
        return false;
    }
    // What the conversions left outside the cache: anything in the system's temporary folder,
    // and pipes of LibreOffice no program listens on.
    QStringList leftOutside() const
    {
        QStringList left = QDir(systemTemp()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        for (const QString &pipe : officePipes() - pipesBefore)
            if (!listenedOn(pipe))
                left << pipe;
        return left;
    }
    // The folders of the cache: conversions under way, and converted documents (with a path
    // that names no PDF when the folder has none).
    QStringList conversionFolders() const { return folders(cache() + "/conversions"); }
    QStringList documentEntries() const
    {
        QStringList entries;
        for (const QString &entry : folders(cache() + "/documents")) {
            const QStringList pdfs = QDir(entry).entryList({"*.pdf"}, QDir::Files);
            entries << (pdfs.isEmpty() ? entry + " (no PDF)" : entry + "/" + pdfs.first());
        }
        return entries;
    }

private:
    static QTemporaryDir &documents()
    {
        static QTemporaryDir dir;
        return dir;
    }
    static QStringList lu(const QString &folder)
    {
        QStringList found;
        QDirIterator it(folder, {"lu*.tmp"}, QDir::Dirs | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            found << it.next();
        return found;
    }
    static QStringList folders(const QString &folder)
    {
        QStringList out;
        for (const QString &name : QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden))
            out << folder + "/" + name;
        return out;
    }
    static bool listenedOn(const QString &pipe)
    {
        const QByteArray path = QFile::encodeName(pipe);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (size_t(path.size()) >= sizeof address.sun_path)
            return false;
        memcpy(address.sun_path, path.constData(), size_t(path.size()));
        const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
        const bool connected = ::connect(socket, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
        ::close(socket);
        return connected;
    }
    static QSet<QString> officePipes()
    {
        QSet<QString> pipes;
        const QString prefix = "OSL_PIPE_" + QString::number(::getuid()) + "_SingleOfficeIPC_";
        for (const QString &folder : {QStringLiteral("/tmp"), QStringLiteral("/var/tmp")})
            for (const QString &name : QDir(folder).entryList({prefix + "*"}, QDir::System | QDir::Files))
                pipes << folder + "/" + name;
        return pipes;
    }

    static QString convert(const QString &format, const QStringList &sources)
    {
        const QString office = QStandardPaths::findExecutable("soffice", QString::fromLocal8Bit(MachinePath).split(':'));
        if (office.isEmpty())
            return "LibreOffice (soffice) is not installed: install libreoffice-writer-nogui";
        const QString folder = documents().path();
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("TMPDIR", folder);
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(folder);
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(office, QStringList{"--headless", "-env:UserInstallation=file://" + folder + "/profile",
                                          "--convert-to", format, "--outdir", folder} +
                                  sources);
        if (!process.waitForFinished(180000))
            return "LibreOffice did not make the test documents in time";
        return QString();
    }
    static QString makeDocuments()
    {
        const QString folder = documents().path();
        const auto write = [&folder](const QString &name, const QByteArray &bytes) {
            QFile file(folder + "/" + name);
            file.open(QIODevice::WriteOnly);
            file.write(bytes);
            return file.fileName();
        };
        const auto html = [](const QByteArray &word) {
            return "<html><body><h1>" + word + "</h1><p>The page of " + word + ".</p></body></html>";
        };
        const auto rtf = [](int pages) {
            QByteArray text = "{\\rtf1\\ansi{\\fonttbl\\f0 Times;}\\f0\\fs24 ";
            for (int page = 1; page <= pages; ++page)
                text += "Page " + QByteArray::number(page) + ". " + QByteArray("Some words on the page. ").repeated(40) +
                        (page < pages ? "\\page " : "");
            return text + "}";
        };
        QString failure = convert("docx:MS Word 2007 XML", {write("one.html", html("One")), write("two.html", html("Two")),
                                                             write("three.html", html("Three")),
                                                             write("pages.rtf", rtf(8)), write("long.rtf", rtf(LongPages))});
        if (failure.isEmpty())
            failure = convert("doc:MS Word 97", {write("notes.html", html("Notes"))});
        const QByteArray svg = "<svg xmlns='http://www.w3.org/2000/svg' width='300' height='100'><rect x='5' y='5' "
                               "width='290' height='90' fill='yellow'/><text x='20' y='60' font-size='30'>Drawing"
                               "</text></svg>";
        if (failure.isEmpty())
            failure = convert("wmf", {write("drawing.svg", svg)});
        if (failure.isEmpty())
            failure = convert("emf", {folder + "/drawing.svg"});
        for (const char *made :
             {"one.docx", "two.docx", "three.docx", "pages.docx", "long.docx", "notes.doc", "drawing.wmf", "drawing.emf"})
            if (failure.isEmpty() && !QFileInfo(folder + "/" + made).isFile())
                failure = "LibreOffice did not make " + QString(made);
        QDir(folder + "/profile").removeRecursively();
        return failure;
    }

    const TestEnvironment &env;
    QByteArray savedPath, savedCache, savedTemp;
    QSet<QString> pipesBefore;
};

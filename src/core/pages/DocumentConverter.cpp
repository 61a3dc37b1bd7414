/*
 * Converts documents to PDF with LibreOffice and keeps the results in a per-user cache. A cache
 * entry is a folder named by the SHA-1 of the source's absolute path. It holds the PDF and a
 * version file recording size and modification time; cachedPdf accepts an entry only when that
 * record matches the file as it is now. A DocumentConversion checks the cache, runs LibreOffice in
 * a temporary folder with its own profile, moves the output in with storeConverted, and reports
 * through Done. The file-scope waiting list and placesTaken counter are shared by all conversions
 * and cap how many run at once; EndWork hands a freed place to the oldest waiter.
 */
#include "pages/DocumentConverter.h"

#include "ProcessRunner.h"
#include "WinPaths.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include <utility>

#include <unistd.h>

namespace DocumentConverter {

namespace {

// The entry's record of the file version its PDF was made from; its change time is the entry's
// last use.
const QString VersionFile = QStringLiteral("version");
// Size and modification time in milliseconds, separated by a space: a 1234-byte file changed 5000
// ms after the epoch gives "1234 5000". A change to either one makes the cached PDF stale.
QByteArray versionOf(const QFileInfo &source)
{
    return QByteArray::number(source.size()) + ' ' + QByteArray::number(source.lastModified().toMSecsSinceEpoch());
}

// completeBaseName drops only the last extension, so "report.v2.docx" gives "report.v2.pdf", the
// same name Ended expects LibreOffice to write.
QString pdfName(const QFileInfo &source) { return source.completeBaseName() + ".pdf"; }

// Deletes each subfolder of folder last used before limit, hidden ones included. Last use is the
// stamp file's modification time when stampName is given and the stamp exists, else the folder's
// own. A missing folder lists no entries, so nothing is removed.
void removeOlderThan(const QString &folder, const QDateTime &limit, const QString &stampName)
{
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QFileInfo &entry : entries) {
        const QFileInfo stamp(entry.absoluteFilePath() + "/" + stampName);
        const QDateTime used = !stampName.isEmpty() && stamp.exists() ? stamp.lastModified() : entry.lastModified();
        if (used < limit)
            QDir(entry.absoluteFilePath()).removeRecursively();
    }
}

}  // namespace

QString cacheFolder()
{
    QString base = qEnvironmentVariable("XDG_CACHE_HOME");
    // An unset or empty XDG_CACHE_HOME falls back to ~/.cache.
    if (base.isEmpty())
        base = QDir::homePath() + "/.cache";
    return base + "/TavrinStudio";
}

QString officeProgram()
{
    // soffice is tried first, and the first name found on PATH wins.
    for (const char *name : {"soffice", "libreoffice"}) {
        const QString found = QStandardPaths::findExecutable(name);
        if (!found.isEmpty())
            return found;
    }
    return QString();
}

QString conversionsFolder() { return cacheFolder() + "/conversions"; }

QString cacheEntry(const QString &source)
{
    // The absolute path is hashed, so a relative path to the same file finds the same entry. A
    // moved or renamed file gets a new entry, and the old one is left for pruneCache.
    const QByteArray path = QFileInfo(source).absoluteFilePath().toUtf8();
    return cacheFolder() + "/documents/" + QCryptographicHash::hash(path, QCryptographicHash::Sha1).toHex();
}

QString cachedPdf(const QString &source)
{
    const QFileInfo info(source);
    const QString entry = cacheEntry(source);
    QFile version(entry + "/" + VersionFile);
    // A missing entry, or a version record that differs from the file now, gives empty, so the
    // caller converts again. The file is opened for writing too, so its time can be set below.
    if (!version.open(QIODevice::ReadWrite) || version.readAll() != versionOf(info))
        return QString();
    const QString pdf = entry + "/" + pdfName(info);
    if (!QFileInfo(pdf).isFile())
        return QString();
    // Touching the version file marks the entry as used, so pruneCache keeps it another
    // UnusedDays.
    version.setFileTime(QDateTime::currentDateTime(), QFileDevice::FileModificationTime);
    return pdf;
}

QString storeConverted(const QString &source, const QString &pdf)
{
    const QFileInfo info(source);
    const QString entry = cacheEntry(source);
    // The entry is cleared first, so a PDF left under an earlier base name cannot remain beside
    // the new one.
    QDir(entry).removeRecursively();
    const QString stored = entry + "/" + pdfName(info);
    QFile version(entry + "/" + VersionFile);
    // The steps run in order and stop at the first failure. Any failure removes the whole entry,
    // so a stored PDF never lacks its version record, and cachedPdf then finds nothing.
    if (!QDir().mkpath(entry) || !QFile::rename(pdf, stored) || !version.open(QIODevice::WriteOnly) ||
        version.write(versionOf(info)) < 0 || !version.flush()) {
        QDir(entry).removeRecursively();
        return QString();
    }
    return stored;
}

void pruneCache()
{
    const QDateTime now = QDateTime::currentDateTime();
    // An entry counts as used when its version file was last written or touched, by storeConverted
    // or by cachedPdf.
    removeOlderThan(cacheFolder() + "/documents", now.addDays(-UnusedDays), VersionFile);
    // No conversion runs for long: what is a day old was left by a program that did not end normally.
    removeOlderThan(conversionsFolder(), now.addDays(-1), QString());
}

QString inputFilter(const QString &source)
{
    static const QList<std::pair<QString, QString>> byExtension = {
        {".docx", "MS Word 2007 XML"},
        {".doc", "MS Word 97"},
        {".wmf", "WMF - MS Windows Metafile"},
        {".emf", "EMF - MS Windows Metafile"},
    };
    static const QList<std::pair<QString, QString>> byContent = {
        {"application/vnd.openxmlformats-officedocument.wordprocessingml.document", "MS Word 2007 XML"},
        {"application/msword", "MS Word 97"},
        {"application/x-ole-storage", "MS Word 97"},
        {"image/wmf", "WMF - MS Windows Metafile"},
        {"image/x-wmf", "WMF - MS Windows Metafile"},
        {"image/emf", "EMF - MS Windows Metafile"},
        {"image/x-emf", "EMF - MS Windows Metafile"},
    };
    // The extension decides first, compared in lower case, so "Report.DOCX" gets the Word 2007
    // filter without the file being read.
    const QString ext = WinPaths::extractFileExt(source).toLower();
    for (const auto &[extension, filter] : byExtension)
        if (ext == extension)
            return filter;
    // Reached only when no extension matched. inherits also accepts subtypes of the listed types,
    // and when nothing matches the result is empty.
    const QMimeType mime = QMimeDatabase().mimeTypeForFile(source, QMimeDatabase::MatchContent);
    for (const auto &[type, filter] : byContent)
        if (mime.inherits(type))
            return filter;
    return QString();
}

QStringList conversionArguments(const QString &source, const QString &outDir, const QString &profile)
{
    // The profile folder is given as a file URL, and the source comes last.
    return {"--headless",
            "-env:UserInstallation=" + QUrl::fromLocalFile(profile).toString(QUrl::FullyEncoded),
            "--infilter=" + inputFilter(source),
            "--convert-to",
            "pdf",
            "--outdir",
            outDir,
            source};
}

QStringList officePipes(const QString &profile)
{
    // Named after the profile: the MD5 of its URL in UTF-16, each byte in hex without leading
    // zeros, in the first of /tmp and /var/tmp that may be written.
    const QString url = QUrl::fromLocalFile(profile).toString(QUrl::FullyEncoded);
    // The URL's UTF-16 code units are hashed as raw bytes, two per character, in the machine's
    // byte order.
    const QByteArray digest = QCryptographicHash::hash(
        QByteArray(reinterpret_cast<const char *>(url.utf16()), url.size() * 2), QCryptographicHash::Md5);
    QString name = "OSL_PIPE_" + QString::number(::getuid()) + "_SingleOfficeIPC_";
    for (const char byte : digest)
        name += QString::number(uchar(byte), 16);
    return {"/tmp/" + name, "/var/tmp/" + name};
}

}  // namespace DocumentConverter

namespace {
// Conversions waiting for a place, in the order they were asked for, and the places taken.
QList<DocumentConversion *> waiting;
int placesTaken = 0;
}  // namespace

DocumentConversion::DocumentConversion(QObject *parent) : QObject(parent) {}

// A waiting conversion leaves the queue before anything else, so a freed place is never handed to
// a deleted object. A running one gives its place on through EndWork.
DocumentConversion::~DocumentConversion()
{
    waiting.removeOne(this);
    EndWork();
}

// A cache hit and each failure are reported through a zero-delay timer, so Done arrives after
// Start has returned and the caller has connected to it.
void DocumentConversion::Start(const QString &source)
{
    fSource = source;
    const QFileInfo info(source);
    const QString cached = DocumentConverter::cachedPdf(source);
    if (!cached.isEmpty())
        return QTimer::singleShot(0, this, [this, cached] { emit Done(cached, QString()); });
    if (info.size() == 0)
        return Fail("The file " + info.fileName() + " is empty, so there is nothing to show.");
    fProgram = DocumentConverter::officeProgram();
    if (fProgram.isEmpty())
        return Fail("LibreOffice is needed to show this document, but the program \"soffice\" is not installed.");
    // The limit is read now, so changing TimeLimitMs later leaves this conversion and its timeout
    // message unchanged.
    fTimeLimitMs = TimeLimitMs;
    // Fewer than MostAtOnce places taken means it launches at once. Otherwise it queues: with
    // MostAtOnce 4, a fifth request waits until one of the four ends.
    if (placesTaken < MostAtOnce)
        Launch();
    else
        waiting.append(this);
}

void DocumentConversion::Launch()
{
    // The place is counted before anything can fail, and fHasPlace lets EndWork release it exactly
    // once, also when the folder cannot be made.
    ++placesTaken;
    fHasPlace = true;
    const QString conversions = DocumentConverter::conversionsFolder();
    QDir().mkpath(conversions);
    // QTemporaryDir fills XXXXXX with random characters, so conversions running side by side get
    // distinct folders, and it removes its folder when it is reset.
    fWork = std::make_unique<QTemporaryDir>(conversions + "/XXXXXX");
    const QString work = fWork->path();
    // Only tmp is made here; out and profile are only named in the arguments.
    if (!fWork->isValid() || !QDir().mkpath(work + "/tmp")) {
        // Frees the place before failing, which may launch the next waiter.
        EndWork();
        return Fail("The folder " + conversions + " cannot be made.");
    }
    fRun = new BackgroundRun(this);
    connect(fRun, &BackgroundRun::Finished, this, &DocumentConversion::Ended);
    fRun->SetTemporaryFolder(work + "/tmp");
    // The time limit counts from here: the wait for a place is no work of LibreOffice's.
    fRun->Start(fProgram, DocumentConverter::conversionArguments(fSource, work + "/out", work + "/profile"),
                fTimeLimitMs);
}

void DocumentConversion::Ended(const RunResult &result, bool timedOut)
{
    const QString name = QFileInfo(fSource).fileName();
    // LibreOffice names its output after the source without its last extension.
    const QString converted = fWork->path() + "/out/" + QFileInfo(fSource).completeBaseName() + ".pdf";
    // The PDF is stored only when the run started, ended in time and left its output. Otherwise
    // pdf stays empty and the checks below choose the message.
    const QString pdf = result.started && !timedOut && QFileInfo(converted).isFile()
                            ? DocumentConverter::storeConverted(fSource, converted)
                            : QString();
    fRun->deleteLater();  // it is reporting: it goes once it has done so
    fRun = nullptr;
    // The work folder goes only after storeConverted has moved the PDF out of it.
    EndWork();
    if (!result.started)
        return Fail("LibreOffice could not be started: " + result.error);
    if (timedOut)
        return Fail("LibreOffice did not convert " + name + " to PDF within " + QString::number(fTimeLimitMs / 1000.0) +
                    " seconds, so it was stopped. Open the document again to try once more.");
    if (pdf.isEmpty())
        return Fail("LibreOffice could not convert " + name + " to PDF.");
    emit Done(pdf, QString());
}

void DocumentConversion::Fail(const QString &error)
{
    // The timer runs in this object's context, so a conversion deleted before it fires emits
    // nothing.
    QTimer::singleShot(0, this, [this, error] { emit Done(QString(), error); });
}

// A second call does nothing: fWork is already reset and fHasPlace is already false, so the folder
// and the place are each released once.
void DocumentConversion::EndWork()
{
    if (fWork) {
        delete fRun;  // ends LibreOffice, if it still runs, with what it started
        fRun = nullptr;
        // The pipes lie in /tmp or /var/tmp, outside the work folder, so they are removed by name.
        for (const QString &pipe : DocumentConverter::officePipes(fWork->path() + "/profile"))
            QFile::remove(pipe);
        fWork.reset();
    }
    if (!std::exchange(fHasPlace, false))
        return;
    --placesTaken;
    // The oldest waiter takes the place in Launch. If its Launch fails, it calls EndWork and
    // passes the place on in turn.
    if (!waiting.isEmpty())
        waiting.takeFirst()->Launch();
}

#include "pages/DocumentConverter.h"

#include "ProcessRunner.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

namespace DocumentConverter {

QString cacheFolder()
{
    QString base = qEnvironmentVariable("XDG_CACHE_HOME");
    if (base.isEmpty())
        base = QDir::homePath() + "/.cache";
    return base + "/TavrinStudio";
}

QString officeProgram()
{
    for (const char *name : {"soffice", "libreoffice"}) {
        const QString found = QStandardPaths::findExecutable(name);
        if (!found.isEmpty())
            return found;
    }
    return QString();
}

QString cachedPdf(const QString &source)
{
    const QFileInfo info(source);
    const QByteArray identity = (info.absoluteFilePath() + '\n' + QString::number(info.size()) + '\n' +
                                 QString::number(info.lastModified().toMSecsSinceEpoch()))
                                    .toUtf8();
    const QString folder = QCryptographicHash::hash(identity, QCryptographicHash::Sha1).toHex();
    // LibreOffice names its output after the source without its last extension.
    return cacheFolder() + "/documents/" + folder + "/" + info.completeBaseName() + ".pdf";
}

QStringList conversionArguments(const QString &source, const QString &outDir)
{
    const QString profile = QUrl::fromLocalFile(cacheFolder() + "/libreoffice-profile").toString();
    return {"--headless", "-env:UserInstallation=" + profile, "--convert-to", "pdf", "--outdir", outDir, source};
}

}  // namespace DocumentConverter

DocumentConversion::DocumentConversion(QObject *parent) : QObject(parent) {}

void DocumentConversion::Start(const QString &source)
{
    fSource = source;
    fPdf = DocumentConverter::cachedPdf(source);
    if (QFileInfo(fPdf).isFile())
        return QTimer::singleShot(0, this, [this] { emit Done(fPdf, QString()); });
    const QString program = DocumentConverter::officeProgram();
    if (program.isEmpty())
        return Fail("LibreOffice is needed to show this document, but the program \"soffice\" is not installed.");
    const QString outDir = QFileInfo(fPdf).path();
    if (!QDir().mkpath(outDir))
        return Fail("The folder " + outDir + " cannot be made.");
    fRun = new BackgroundRun(this);
    connect(fRun, &BackgroundRun::Finished, this, &DocumentConversion::Ended);
    fTimeLimitMs = TimeLimitMs;
    fRun->Start(program, DocumentConverter::conversionArguments(fSource, outDir), fTimeLimitMs);
}

void DocumentConversion::Ended(const RunResult &result, bool timedOut)
{
    const QString name = QFileInfo(fSource).fileName();
    if (!result.started)
        return Fail("LibreOffice could not be started: " + result.error);
    if (timedOut) {
        QFile::remove(fPdf);  // what a stopped conversion left is no document
        return Fail("LibreOffice did not convert " + name + " to PDF within " + QString::number(fTimeLimitMs / 1000.0) +
                    " seconds, so it was stopped. Open the document again to try once more.");
    }
    if (!QFileInfo(fPdf).isFile())
        return Fail("LibreOffice could not convert " + name + " to PDF.");
    emit Done(fPdf, QString());
}

void DocumentConversion::Fail(const QString &error)
{
    QTimer::singleShot(0, this, [this, error] { emit Done(QString(), error); });
}

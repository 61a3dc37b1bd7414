#include "pages/DocumentConverter.h"

#include "ProcessRunner.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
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

DocumentConversion toPdf(const QString &source)
{
    const QString pdf = cachedPdf(source);
    if (QFileInfo(pdf).isFile())
        return {pdf, QString()};
    const QString program = officeProgram();
    if (program.isEmpty())
        return {QString(), "LibreOffice is needed to show this document, but the program \"soffice\" is not "
                           "installed."};
    const QString outDir = QFileInfo(pdf).path();
    if (!QDir().mkpath(outDir))
        return {QString(), "The folder " + outDir + " cannot be made."};
    const RunResult run = DoExecuteModal(program, conversionArguments(source, outDir));
    if (!run.started)
        return {QString(), "LibreOffice could not be started: " + run.error};
    if (!QFileInfo(pdf).isFile())
        return {QString(), "LibreOffice could not convert " + QFileInfo(source).fileName() + " to PDF."};
    return {pdf, QString()};
}

}  // namespace DocumentConverter

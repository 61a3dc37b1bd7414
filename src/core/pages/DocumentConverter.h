#pragma once
// Word-processor documents and Windows metafiles are shown as PDF: LibreOffice converts them
// once into a cache folder, where a later showing of the same unchanged file finds them. The
// conversion runs beside the program, never holding it up, and is ended when it overruns.
#include <QObject>
#include <QString>
#include <QStringList>

class BackgroundRun;
struct RunResult;

namespace DocumentConverter {

// $XDG_CACHE_HOME/TavrinStudio, or ~/.cache/TavrinStudio.
QString cacheFolder();
// The LibreOffice program found on PATH ("soffice", else "libreoffice"); empty when none.
QString officeProgram();
// Where the PDF of this file lies: one folder per file path, size and change time.
QString cachedPdf(const QString &source);
// The arguments that convert source into the folder outDir, with a profile of our own so a
// running LibreOffice of the user is neither needed nor disturbed.
QStringList conversionArguments(const QString &source, const QString &outDir);

}  // namespace DocumentConverter

// One conversion of one document. Deleting it ends a conversion still running.
class DocumentConversion : public QObject {
    Q_OBJECT
public:
    // How long LibreOffice may take (its first start makes its profile, which takes a while).
    static inline int TimeLimitMs = 60000;

    explicit DocumentConversion(QObject *parent = nullptr);

    // Starts converting source; Done follows after Start has returned.
    void Start(const QString &source);

signals:
    // pdf: the converted file; empty when there is none, and error says why.
    void Done(const QString &pdf, const QString &error);

private:
    void Ended(const RunResult &result, bool timedOut);
    void Fail(const QString &error);

    QString fSource, fPdf;
    int fTimeLimitMs = TimeLimitMs;
    BackgroundRun *fRun = nullptr;
};

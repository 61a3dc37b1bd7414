#pragma once
// Word-processor documents and Windows metafiles are shown as PDF: LibreOffice converts them
// into a cache folder, where a later showing of the same unchanged file finds them. Each
// conversion runs beside the program, never holding it up, in a folder of its own with a
// LibreOffice profile of its own, so conversions side by side neither wait for nor disturb each
// other (a fresh profile starts as quickly as a used one); the folder goes when the conversion
// ends, however it ends.
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class BackgroundRun;
class QTemporaryDir;
struct RunResult;

namespace DocumentConverter {

// Entries of documents not shown for this long leave the cache.
constexpr int UnusedDays = 30;

// $XDG_CACHE_HOME/TavrinStudio, or ~/.cache/TavrinStudio.
QString cacheFolder();
// The LibreOffice program found on PATH ("soffice", else "libreoffice"); empty when none.
QString officeProgram();
// Where conversions under way work, each in a folder of its own.
QString conversionsFolder();
// The cache entry of a file: one folder per file path, holding the PDF of its latest version.
QString cacheEntry(const QString &source);
// The PDF of the file as it is now, counted as used; empty when the cache has none.
QString cachedPdf(const QString &source);
// Moves a fresh conversion of source into its entry, in place of what the entry held; returns
// where it lies now, or empty when it cannot be kept.
QString storeConverted(const QString &source, const QString &pdf);
// Removes the entries not used for UnusedDays, and what conversions cut short by the end of the
// program left behind.
void pruneCache();
// The import filter LibreOffice is to read the file with, by its extension, else by what it
// holds: without one LibreOffice reads any file it does not recognise as plain text.
QString inputFilter(const QString &source);
// The arguments that convert source into the folder outDir, with the LibreOffice profile in
// the folder profile, so a running LibreOffice of the user is neither needed nor disturbed.
QStringList conversionArguments(const QString &source, const QString &outDir, const QString &profile);
// Where LibreOffice keeps the pipe of the profile's running instance; a LibreOffice that is
// killed leaves it there.
QStringList officePipes(const QString &profile);

}  // namespace DocumentConverter

// One conversion of one document. Deleting it ends a conversion still running. A few convert at
// once (each LibreOffice takes some 200 MB while it works); the others wait their turn.
class DocumentConversion : public QObject {
    Q_OBJECT
public:
    // How long LibreOffice may take for one document, counted from its start.
    static inline int TimeLimitMs = 60000;
    static constexpr int MostAtOnce = 4;

    explicit DocumentConversion(QObject *parent = nullptr);
    ~DocumentConversion() override;

    // Starts converting source; Done follows after Start has returned.
    void Start(const QString &source);

signals:
    // pdf: the converted file; empty when there is none, and error says why.
    void Done(const QString &pdf, const QString &error);

private:
    // Starts LibreOffice in a place of those MostAtOnce.
    void Launch();
    void Ended(const RunResult &result, bool timedOut);
    void Fail(const QString &error);
    // Ends LibreOffice, if it still runs, removes the conversion's folder and hands its place on.
    void EndWork();

    QString fSource, fProgram;
    int fTimeLimitMs = TimeLimitMs;
    bool fHasPlace = false;
    BackgroundRun *fRun = nullptr;
    std::unique_ptr<QTemporaryDir> fWork;
};

#pragma once
// Word-processor documents and Windows metafiles are shown as PDF: LibreOffice converts them
// once into a cache folder, where a later showing of the same unchanged file finds them.
#include <QString>
#include <QStringList>

struct DocumentConversion {
    QString pdf;    // the converted file; empty when the conversion failed
    QString error;  // what the page tells the user instead
};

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
// Converts (or finds the earlier conversion) and says why when it cannot.
DocumentConversion toPdf(const QString &source);

}  // namespace DocumentConverter

#pragma once
// The metadata file kept beside a BASIC source or include file: active line, version numbers,
// notes, bookmarked lines and user folds. Text in, values out; no widgets.
#include "CoreTypes.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

struct MetaFold {
    int Start = 0;
    int End = 0;
    bool operator==(const MetaFold &) const = default;
};

struct MetaData {
    int ActiveLine = -1;        // -1: none given (or not a line of the text)
    VersionNumbers Version;
    QString Notes;              // line breaks as LF
    QList<int> Bookmarks;       // in file order when read; any order when written
    QList<MetaFold> Folds;     // user folds
};

namespace MetaDataFile {

// The page's path with its extension replaced by ".mta": x.bas and x.inc share x.mta.
QString MetaDataPath(const QString &FileName);
// Only BASIC sources and include files keep one; any other page would overwrite theirs.
bool KeepsMetaData(const QString &FileName);

// The file's bytes: CR LF line ends, the ANSI code page, or UTF-8 with a byte-order mark when
// the notes or the file name hold a character the code page cannot, or when the code page's
// bytes would be read back as UTF-8.
QByteArray Format(const QString &FileName, const MetaData &Data);

// Reads what is valid for a text of LineCount lines and nothing else: bookmarks and fold lines
// must be whole numbers of lines of the text, folds need start < end, at most ten bookmarks,
// each section stops at its end marker or at the end of the file.
MetaData Parse(const QStringList &Lines, int LineCount);

bool Write(const QString &FileName, const MetaData &Data, QString *Error);
// An unreadable or missing file gives nothing read.
MetaData Read(const QString &MetaFileName, int LineCount);

}  // namespace MetaDataFile

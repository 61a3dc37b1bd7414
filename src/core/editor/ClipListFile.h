#pragma once
// The clip list's blocks and their file (".XVClips"): a header, then each block's image index,
// line count and lines verbatim, then "[End]". The counts, not the text, delimit the blocks, so
// a line may hold anything but a line break, "[End]" included.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

struct CodeBlock {
    QStringList Lines;
    int ImageIndex = 0;
    bool operator==(const CodeBlock &) const = default;
};

struct ClipFileResult {
    bool ok = false;
    QList<CodeBlock> blocks;
    QString error;
};

namespace ClipListFile {

inline const QString Extension = QStringLiteral(".XVClips");

// Text dragged onto the list cut into lines at CR LF, LF or a lone CR; a last piece without a
// line break is the last line, and an empty text gives no lines.
QStringList SplitClipText(const QString &Text);

QByteArray Format(const QList<CodeBlock> &Blocks);
// The whole file is checked before anything is returned: a damaged file gives no blocks.
ClipFileResult Parse(const QByteArray &Bytes);

ClipFileResult Read(const QString &FileName);
// Written through a temporary file, so a failed write leaves the old file as it was.
bool Write(const QString &FileName, const QList<CodeBlock> &Blocks, QString *Error = nullptr);

}  // namespace ClipListFile

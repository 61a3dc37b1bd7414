#pragma once
// The one reader and writer of text files: encoding detection on load, the same encoding and
// CR LF line ends on save, written through a temporary file so a failed save loses nothing.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

enum class TextEncoding { Ansi, Utf8, Utf8Bom, Utf16LE, Utf16BE };

// A file as the program last saw it. Another program that writes it changes its size or its
// modification time; a rewrite also changes its change time, and a replacement its inode, even
// when the content stays the same.
struct FileStamp {
    bool exists = false;
    qint64 inode = 0, size = 0, modifiedNs = 0, changedNs = 0;  // times in nanoseconds
    bool operator==(const FileStamp &) const = default;
    bool sameSizeAndTime(const FileStamp &other) const
    {
        return exists == other.exists && size == other.size && modifiedNs == other.modifiedNs;
    }
    // The file as it is now; `exists` false for an empty path or no file.
    static FileStamp of(const QString &path);
};

struct TextLoadResult {
    bool ok = false;
    QString error;                      // why the file could not be read
    QStringList lines;
    TextEncoding encoding = TextEncoding::Ansi;
    FileStamp stamp;                    // the file as it was read
};

struct TextSaveResult {
    bool ok = false;
    bool cancelled = false;             // the user declined the encoding question
    QString error;                      // why the file could not be written
    TextEncoding encoding = TextEncoding::Ansi;  // the encoding actually written
    FileStamp stamp;                    // the file as it was written
};

namespace TextFile {

// Byte-order mark first; else valid UTF-8 holding a non-ASCII byte is UTF-8; else Windows-1252.
QString decode(const QByteArray &bytes, TextEncoding *detected = nullptr);
// UTF-8 in which a byte that is no part of a valid sequence stands for the character of its own
// number, as in Latin-1 (and as Wine reads its registry files): nothing read is lost. A byte-order
// mark at the start is no part of the text.
QString decodeUtf8OrLatin1(const QByteArray &bytes);
QByteArray encode(const QString &text, TextEncoding encoding);  // with the byte-order mark
bool canEncode(const QString &text, TextEncoding encoding);
// Whether the text, written in the encoding, is read back as the same text: the encoding holds
// every character, and the bytes are not taken for another encoding (code-page bytes that happen
// to form UTF-8, a byte-order mark at the start of a text without one).
bool readsBackSame(const QString &text, TextEncoding encoding);
// Where the first CR or LF of the text is, or the text's size without one.
qsizetype lineEndIn(QStringView text);
// Calls `visit` with every line of the text, split at CR LF, LF or a lone CR, without copying;
// a text that ends in a line end ends in an empty line here.
template <typename Visit>
void forEachLine(QStringView text, Visit visit)
{
    for (;;) {
        const qsizetype end = lineEndIn(text);
        visit(text.first(end));
        if (end == text.size())
            return;
        text = text.sliced(end + (text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n' ? 2 : 1));
    }
}
// Splits at CR LF, LF or a lone CR; a final line end adds no empty line.
QStringList splitLines(const QString &text);
// The lines of the bytes as `splitLines(decode(bytes))` gives them, without the decoded whole.
QStringList decodeLines(const QByteArray &bytes, TextEncoding *detected = nullptr);

TextLoadResult load(const QString &path);
// Reads the whole file as lines; an unreadable file gives an empty list.
QStringList loadLines(const QString &path);
// Reads the whole file as one text, its line ends as they are; an unreadable file gives an empty
// text, and the system's reason in `error`. For a large file read once and kept whole, without a
// string per line.
QString loadText(const QString &path, QString *error = nullptr);

// Every line followed by CR LF. A text the encoding cannot hold is never saved lossily: the
// user is asked to save it as UTF-8 with a byte-order mark instead, or to cancel.
TextSaveResult save(const QString &path, const QStringList &lines, TextEncoding encoding);

// Writes bytes through a temporary file in the same folder and a rename, keeping the
// permissions of a file that already exists. A device is written as it is, never replaced, and
// so is an existing file beside which no temporary file can be made (a folder that takes no new
// files). False, with the system's reason, when any byte was not written.
bool writeAtomically(const QString &path, const QByteArray &bytes, QString *error);

QString encodingName(TextEncoding encoding);

}  // namespace TextFile

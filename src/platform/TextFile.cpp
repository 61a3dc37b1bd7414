#include "TextFile.h"
#include "Prompter.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <iconv.h>
#include <sys/stat.h>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace TextFile {

namespace {

// Windows-1252 as a table, built once through iconv. Bytes the code page leaves undefined map to
// the control character of the same number, as Windows does, so every byte survives a round trip.
struct Cp1252 {
    std::array<char16_t, 256> toUnicode{};
    QHash<char16_t, uchar> fromUnicode;

    Cp1252()
    {
        iconv_t cd = iconv_open("UTF-16LE", "WINDOWS-1252");
        for (int b = 0; b < 256; ++b) {
            char16_t out = char16_t(b);
            if (b >= 0x80 && cd != iconv_t(-1)) {
                char in = char(b);
                char *inPtr = &in;
                size_t inLeft = 1;
                char16_t buffer = 0;
                char *outPtr = reinterpret_cast<char *>(&buffer);
                size_t outLeft = sizeof buffer;
                if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != size_t(-1) && outLeft == 0)
                    out = buffer;
                iconv(cd, nullptr, nullptr, nullptr, nullptr);
            }
            toUnicode[b] = out;
            fromUnicode.insert(out, uchar(b));
        }
        if (cd != iconv_t(-1))
            iconv_close(cd);
    }
};

const Cp1252 &cp1252()
{
    static const Cp1252 table;
    return table;
}

// The length of the valid UTF-8 sequence that starts with the non-ASCII byte p[i], 0 when none does.
int utf8SequenceAt(const uchar *p, qsizetype i, qsizetype n)
{
    const uchar c = p[i];
    int extra;
    uint cp;
    if (c >= 0xC2 && c <= 0xDF) { extra = 1; cp = c & 0x1F; }
    else if (c >= 0xE0 && c <= 0xEF) { extra = 2; cp = c & 0x0F; }
    else if (c >= 0xF0 && c <= 0xF4) { extra = 3; cp = c & 0x07; }
    else return 0;
    if (i + extra >= n)
        return 0;
    for (int k = 1; k <= extra; ++k) {
        const uchar cc = p[i + k];
        if ((cc & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (cc & 0x3F);
    }
    if ((extra == 2 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) || (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF)))
        return 0;
    return extra + 1;
}

bool isValidUtf8(const QByteArray &bytes, bool *hasNonAscii)
{
    *hasNonAscii = false;
    const auto *p = reinterpret_cast<const uchar *>(bytes.constData());
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n;) {
        // Source files are mostly ASCII: pass over eight such bytes at a time.
        if (quint64 word; i + 8 <= n && (std::memcpy(&word, p + i, 8), (word & 0x8080808080808080ULL) == 0)) {
            i += 8;
            continue;
        }
        if (p[i] < 0x80) {
            ++i;
            continue;
        }
        *hasNonAscii = true;
        const int length = utf8SequenceAt(p, i, n);
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

// A UTF-8 decoder that takes U+FEFF at the start of what it decodes for a character: the caller
// has taken off the byte-order mark, if the text had one.
QStringDecoder utf8AsItIs()
{
    return QStringDecoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
}

QString decodeAnsi(const char *data, qsizetype n)
{
    const auto &table = cp1252().toUnicode;
    QString s(n, Qt::Uninitialized);
    QChar *out = s.data();
    qsizetype i = 0;
#ifdef __SSE2__
    // ASCII bytes stand for themselves: widen sixteen such bytes at a time.
    const __m128i zero = _mm_setzero_si128();
    for (; i + 16 <= n; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(data + i));
        if (_mm_movemask_epi8(v)) {
            for (qsizetype k = i; k < i + 16; ++k)
                out[k] = QChar(table[uchar(data[k])]);
            continue;
        }
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + i), _mm_unpacklo_epi8(v, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + i + 8), _mm_unpackhi_epi8(v, zero));
    }
#endif
    for (; i < n; ++i)
        out[i] = QChar(table[uchar(data[i])]);
    return s;
}

QString decodeUtf16(const QByteArray &bytes, qsizetype start, bool bigEndian)
{
    const qsizetype count = (bytes.size() - start) / 2;
    QString s(count, Qt::Uninitialized);
    const auto *p = reinterpret_cast<const uchar *>(bytes.constData()) + start;
    for (qsizetype i = 0; i < count; ++i)
        s[i] = QChar(bigEndian ? char16_t((p[2 * i] << 8) | p[2 * i + 1]) : char16_t(p[2 * i] | (p[2 * i + 1] << 8)));
    return s;
}

QByteArray encodeUtf16(const QString &text, bool bigEndian)
{
    QByteArray out;
    out.reserve(2 + text.size() * 2);
    out.append(bigEndian ? "\xFE\xFF" : "\xFF\xFE", 2);
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (bigEndian) {
            out.append(char(u >> 8));
            out.append(char(u & 0xFF));
        } else {
            out.append(char(u & 0xFF));
            out.append(char(u >> 8));
        }
    }
    return out;
}

// Splits text in an encoding whose CR and LF bytes are always line ends (Windows-1252, valid
// UTF-8) at CR LF, LF or a lone CR, decoding each line on its own: a large file is never held
// as one decoded string besides its lines. A final line end adds no empty line.
template <typename Decode>
QStringList splitBytes(const char *data, qsizetype n, Decode decode)
{
    QStringList lines;
    if (n == 0)
        return lines;
    lines.reserve(std::count(data, data + n, '\n') + 1);
    qsizetype start = 0;
    for (;;) {
        const auto *lf = static_cast<const char *>(std::memchr(data + start, '\n', size_t(n - start)));
        const qsizetype end = lf ? lf - data : n;
        // A CR just before the LF belongs to it; any other CR ends a line of its own.
        const qsizetype pieceEnd = lf && end > start && data[end - 1] == '\r' ? end - 1 : end;
        qsizetype from = start;
        while (const auto *cr = static_cast<const char *>(std::memchr(data + from, '\r', size_t(pieceEnd - from)))) {
            lines << decode(data + from, cr - data - from);
            from = cr - data + 1;
        }
        lines << decode(data + from, pieceEnd - from);
        if (!lf)
            break;
        start = end + 1;
    }
    if (data[n - 1] == '\n' || data[n - 1] == '\r')
        lines.removeLast();
    return lines;
}

FileStamp stampFrom(const struct stat &info)
{
    return {true, qint64(info.st_ino), qint64(info.st_size),
            qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec,
            qint64(info.st_ctim.tv_sec) * 1000000000 + info.st_ctim.tv_nsec};
}

void setError(QString *error, const QString &why)
{
    if (error)
        *error = why;
}

// Writes every byte, or fails with the system's reason. A full disk shows first as a short
// write; only the next write carries the reason. The file must be unbuffered: a failure that
// waits for the close is not reported by a temporary file's commit, which then puts an empty
// file in the target's place.
bool writeAll(QFileDevice &file, const QByteArray &bytes, QString *error)
{
    for (qint64 done = 0; done < bytes.size();) {
        const qint64 written = file.write(bytes.constData() + done, bytes.size() - done);
        if (written <= 0) {
            setError(error, file.errorString());
            return false;
        }
        done += written;
    }
    return true;
}

// Over the file itself. The room is claimed before the first byte is written, so a full disk
// leaves a regular file as it was.
bool writeInPlace(const QString &path, const QByteArray &bytes, QString *error)
{
    const bool regular = QFileInfo(path).isFile();
    QFile file(path);
    // A regular file is cut to its new size after the write, not emptied before it.
    if (!file.open((regular ? QIODevice::ReadWrite : QIODevice::WriteOnly) | QIODevice::Unbuffered)) {
        setError(error, file.errorString());
        return false;
    }
    if (regular && bytes.size() > file.size()) {
        const int failed = posix_fallocate(file.handle(), 0, bytes.size());
        if (failed == ENOSPC || failed == EDQUOT || failed == EFBIG) {
            setError(error, QString::fromLocal8Bit(std::strerror(failed)));
            return false;
        }
    }
    if (!writeAll(file, bytes, error))
        return false;
    if (regular && !file.resize(bytes.size())) {
        setError(error, file.errorString());
        return false;
    }
    return true;
}

}  // namespace

QString decode(const QByteArray &bytes, TextEncoding *detected)
{
    TextEncoding enc;
    QString text;
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        enc = TextEncoding::Utf8Bom;
        text = utf8AsItIs().decode(QByteArrayView(bytes).sliced(3));
    } else if (bytes.startsWith("\xFF\xFE")) {
        enc = TextEncoding::Utf16LE;
        text = decodeUtf16(bytes, 2, false);
    } else if (bytes.startsWith("\xFE\xFF")) {
        enc = TextEncoding::Utf16BE;
        text = decodeUtf16(bytes, 2, true);
    } else {
        bool nonAscii = false;
        if (isValidUtf8(bytes, &nonAscii) && nonAscii) {
            enc = TextEncoding::Utf8;
            text = QString::fromUtf8(bytes);
        } else {
            enc = TextEncoding::Ansi;
            text = decodeAnsi(bytes.constData(), bytes.size());
        }
    }
    if (detected)
        *detected = enc;
    return text;
}

QString decodeUtf8OrLatin1(const QByteArray &bytes)
{
    const qsizetype start = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    QStringDecoder utf8 = utf8AsItIs();
    const auto *p = reinterpret_cast<const uchar *>(bytes.constData());
    const qsizetype n = bytes.size();
    QString text;
    text.reserve(n - start);
    qsizetype validFrom = start;  // where the valid UTF-8 not yet taken begins
    for (qsizetype i = start; i < n;) {
        const int length = p[i] < 0x80 ? 1 : utf8SequenceAt(p, i, n);
        if (length > 0) {
            i += length;
            continue;
        }
        text += utf8.decode(QByteArrayView(p + validFrom, i - validFrom));
        text += QChar(p[i]);
        validFrom = ++i;
    }
    return text + utf8.decode(QByteArrayView(p + validFrom, n - validFrom));
}

bool canEncode(const QString &text, TextEncoding encoding)
{
    if (encoding != TextEncoding::Ansi) {
        // Unpaired surrogates cannot be written in any Unicode form either.
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text[i];
            if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
                ++i;
            else if (c.isSurrogate())
                return false;
        }
        return true;
    }
    const auto &from = cp1252().fromUnicode;
    for (QChar c : text)
        if (c.unicode() >= 0x80 && !from.contains(c.unicode()))
            return false;
    return true;
}

QByteArray encode(const QString &text, TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Utf8:
        return text.toUtf8();
    case TextEncoding::Utf8Bom:
        return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    case TextEncoding::Utf16LE:
        return encodeUtf16(text, false);
    case TextEncoding::Utf16BE:
        return encodeUtf16(text, true);
    case TextEncoding::Ansi:
        break;
    }
    const auto &from = cp1252().fromUnicode;
    QByteArray out(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        out[i] = char(u < 0x80 ? u : from.value(u, '?'));
    }
    return out;
}

bool readsBackSame(const QString &text, TextEncoding encoding)
{
    return canEncode(text, encoding) && decode(encode(text, encoding)) == text;
}

qsizetype lineEndIn(QStringView text)
{
    const auto *p = reinterpret_cast<const char16_t *>(text.data());
    const qsizetype n = text.size();
    qsizetype i = 0;
#ifdef __SSE2__
    // Eight characters at a time: every line of every page passes through here.
    const __m128i cr = _mm_set1_epi16(u'\r');
    const __m128i lf = _mm_set1_epi16(u'\n');
    for (; i + 8 <= n; i += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + i));
        const int found = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi16(v, cr), _mm_cmpeq_epi16(v, lf)));
        if (found)
            return i + std::countr_zero(unsigned(found)) / 2;
    }
#endif
    for (; i < n; ++i)
        if (p[i] == u'\r' || p[i] == u'\n')
            return i;
    return n;
}

QStringList splitLines(const QString &text)
{
    QStringList lines;
    if (text.isEmpty())
        return lines;
    forEachLine(text, [&lines](QStringView line) { lines << line.toString(); });
    if (text.back() == u'\n' || text.back() == u'\r')
        lines.removeLast();
    return lines;
}

QStringList decodeLines(const QByteArray &bytes, TextEncoding *detected)
{
    TextEncoding encoding = TextEncoding::Ansi;
    QStringList lines;
    bool nonAscii = false;
    if (bytes.startsWith("\xEF\xBB\xBF") || bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        lines = splitLines(decode(bytes, &encoding));
    } else if (!isValidUtf8(bytes, &nonAscii)) {
        lines = splitBytes(bytes.constData(), bytes.size(), decodeAnsi);
    } else if (nonAscii) {
        encoding = TextEncoding::Utf8;
        // A line may begin with U+FEFF; only the start of a file holds a byte-order mark.
        QStringDecoder utf8 = utf8AsItIs();
        lines = splitBytes(bytes.constData(), bytes.size(), [&utf8](const char *data, qsizetype n) {
            return QString(utf8.decode(QByteArrayView(data, n)));
        });
    } else {
        // Plain ASCII reads the same in every encoding.
        lines = splitBytes(bytes.constData(), bytes.size(),
                           [](const char *data, qsizetype n) { return QString::fromLatin1(data, n); });
    }
    if (detected)
        *detected = encoding;
    return lines;
}

namespace {

// The whole file's bytes; false with the system's reason when it cannot be opened or read.
bool readWhole(QFile &file, QByteArray &bytes, QString &error)
{
    if (!file.open(QIODevice::ReadOnly)) {
        error = file.errorString();
        return false;
    }
    bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        error = file.errorString();
        return false;
    }
    return true;
}

}  // namespace

TextLoadResult load(const QString &path)
{
    TextLoadResult result;
    QFile file(path);
    QByteArray bytes;
    if (!readWhole(file, bytes, result.error))
        return result;
    if (struct stat info; ::fstat(file.handle(), &info) == 0)
        result.stamp = stampFrom(info);
    result.lines = decodeLines(bytes, &result.encoding);
    result.ok = true;
    return result;
}

QStringList loadLines(const QString &path) { return load(path).lines; }

QString loadText(const QString &path, QString *error)
{
    QFile file(path);
    QByteArray bytes;
    QString reason;
    if (readWhole(file, bytes, reason))
        return decode(bytes);
    if (error)
        *error = reason;
    return {};
}

bool writeAtomically(const QString &path, const QByteArray &bytes, QString *error)
{
    const QFileInfo existing(path);
    if (existing.exists() && !existing.isFile() && !existing.isDir())
        return writeInPlace(path, bytes, error);
    const bool keepPermissions = existing.isFile();
    const QFileDevice::Permissions permissions = keepPermissions ? existing.permissions() : QFileDevice::Permissions();
    // QSaveFile writes a temporary file beside the target and renames it over the target on
    // commit. Where it cannot make or name one (a name at the length limit has no room for a
    // temporary name beside it), an existing file is written in place.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        if (existing.isFile())
            return writeInPlace(path, bytes, error);
        setError(error, file.errorString());
        return false;
    }
    if (!writeAll(file, bytes, error)) {
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        if (existing.isFile())
            return writeInPlace(path, bytes, error);
        setError(error, file.errorString());
        return false;
    }
    if (keepPermissions)
        QFile::setPermissions(path, permissions);
    return true;
}

TextSaveResult save(const QString &path, const QStringList &lines, TextEncoding encoding)
{
    TextSaveResult result;
    QString text;
    qsizetype total = 0;
    for (const QString &l : lines)
        total += l.size() + 2;
    text.reserve(total);
    for (const QString &l : lines) {
        text += l;
        text += QLatin1String("\r\n");
    }
    if (!canEncode(text, encoding)) {
        const MsgButton answer = askQuestion(
            path + " holds characters that cannot be saved as " + encodingName(encoding) +
                ".\rSave it as UTF-8 with a byte-order mark instead?",
            mbYes | mbCancel);
        if (answer != mbYes) {
            result.cancelled = true;
            result.error = "Saving was cancelled";
            return result;
        }
        encoding = TextEncoding::Utf8Bom;
    }
    result.encoding = encoding;
    result.ok = writeAtomically(path, encode(text, encoding), &result.error);
    if (result.ok)
        result.stamp = FileStamp::of(path);
    return result;
}

QString encodingName(TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Ansi: return "Windows-1252";
    case TextEncoding::Utf8: return "UTF-8";
    case TextEncoding::Utf8Bom: return "UTF-8 with a byte-order mark";
    case TextEncoding::Utf16LE: return "UTF-16 LE";
    case TextEncoding::Utf16BE: return "UTF-16 BE";
    }
    return {};
}

}  // namespace TextFile

FileStamp FileStamp::of(const QString &path)
{
    struct stat info;
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    return TextFile::stampFrom(info);
}

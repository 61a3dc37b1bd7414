#include "CodeEditor.h"

#include "DroppedFiles.h"
#include "EditorAccessibility.h"

#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>
#include <Qsci/qscilexer.h>

#include <QAction>
#include <QDropEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QMetaObject>
#include <QPainter>
#include <QPrinter>

#include <algorithm>
#include <cstring>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

// Marker numbers: 0-9 are the bookmark slots; the fold margin owns 25-31.
constexpr int ChangeMarker = 10;
constexpr int FoldStartMarker = 11;  // invisible: they only carry user fold lines through edits
constexpr int FoldEndMarker = 12;
constexpr int BreakMarker = 13;  // in no margin: it shades its whole line
constexpr int UrlIndicator = 21;
constexpr unsigned BookmarkMask = (1u << CodeEditor::BookmarkSlots) - 1;
constexpr unsigned ChangeMask = 1u << ChangeMarker;

// Margins: line numbers, bookmarks, folding (QScintilla's default), change bar.
constexpr int LineNumberMargin = 0;  // not "NumberMargin": inside the class that names QsciScintilla's margin type (1)
constexpr int BookmarkMargin = 1;
constexpr int FoldMargin = 2;
constexpr int ChangeMargin = 3;

// A slot's mark: its digit on a framed yellow tag. Drawn as an image, since QScintilla's
// character markers measure the digit too narrow and clip it to a sliver.
QImage bookmarkImage(int slot)
{
    QImage image(14, 14, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setPen(QColor(0x80, 0x60, 0x00));
    painter.setBrush(QColor(0xFF, 0xE0, 0x60));
    painter.drawRect(0, 0, 13, 13);
    QFont font = painter.font();
    font.setPixelSize(11);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRect(0, 0, 14, 14), Qt::AlignCenter, QString::number(slot));
    return image;
}

// Copies the leading characters that are ASCII and no tab as bytes, eight at a time where the
// processor allows, and returns how many it copied.
qsizetype copyPlainAscii(const QChar *p, qsizetype n, char *&o)
{
    qsizetype i = 0;
#ifdef __SSE2__
    const __m128i notAscii = _mm_set1_epi16(short(0xFF80));
    const __m128i tab = _mm_set1_epi16(u'\t');
    const __m128i zero = _mm_setzero_si128();
    for (; i + 8 <= n; i += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + i));
        const __m128i special = _mm_or_si128(_mm_cmpeq_epi16(v, tab),
                                             _mm_xor_si128(_mm_cmpeq_epi16(_mm_and_si128(v, notAscii), zero),
                                                           _mm_set1_epi16(-1)));
        if (_mm_movemask_epi8(special))
            break;
        _mm_storel_epi64(reinterpret_cast<__m128i *>(o), _mm_packus_epi16(v, v));
        o += 8;
    }
#endif
    for (; i < n && p[i].unicode() < 0x80 && p[i] != u'\t'; ++i)
        *o++ = char(p[i].unicode());
    return i;
}

// Every tab of a loaded text becomes this many blanks (the same count each, not up to a tab stop).
int blanksPerTab(int tabWidth) { return tabWidth < 1 ? 4 : tabWidth; }

// The lines joined with LF as the control's UTF-8, every tab turned into `blanks` blanks, in one
// pass: a large file is loaded without a second copy of its text.
QByteArray expandedUtf8(const QStringList &lines, int blanks)
{
    // Room for the text, so that it is written without growing: ASCII takes one byte, a tab
    // `blanks`, any other UTF-16 unit at most three.
    qsizetype room = lines.size();
    for (const QString &line : lines) {
        room += line.size();
        for (const QChar c : line)
            room += (c.unicode() == u'\t') * (blanks - 1) + (c.unicode() >= 0x80) * 2;
    }
    QByteArray out(room, Qt::Uninitialized);
    char *o = out.data();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString &line = lines[i];
        if (i)
            *o++ = '\n';
        const QChar *p = line.constData();
        const qsizetype n = line.size();
        for (qsizetype j = 0; j < n;) {
            j += copyPlainAscii(p + j, n - j, o);
            if (j == n)
                break;
            const char16_t c = p[j].unicode();
            if (c == u'\t') {
                o = std::fill_n(o, blanks, ' ');
                ++j;
            } else if (c < 0x800) {
                *o++ = char(0xC0 | (c >> 6));
                *o++ = char(0x80 | (c & 0x3F));
                ++j;
            } else if (!QChar::isSurrogate(c)) {
                *o++ = char(0xE0 | (c >> 12));
                *o++ = char(0x80 | ((c >> 6) & 0x3F));
                *o++ = char(0x80 | (c & 0x3F));
                ++j;
            } else {
                // A surrogate pair, or one without its partner: Qt's encoder knows both.
                const qsizetype k = j + 1 < n && QChar::isHighSurrogate(c) && p[j + 1].isLowSurrogate() ? j + 2 : j + 1;
                const QByteArray run = QStringView(p + j, k - j).toUtf8();
                o = std::copy(run.cbegin(), run.cend(), o);
                j = k;
            }
        }
    }
    out.truncate(o - out.constData());
    return out;
}

bool isUrlByte(char c)
{
    const auto b = uchar(c);
    return b > ' ' && c != '"' && c != '\'' && c != '<' && c != '>' && b != 0x7F;
}

// The web addresses in UTF-8 text as (start, length): "http://", "https://", "ftp://" or "www."
// up to the next blank, quote or angle bracket, without trailing punctuation.
QList<QPair<qsizetype, qsizetype>> urlSpans(QByteArrayView text)
{
    static const char *const starts[] = {"http://", "https://", "ftp://", "www."};
    // Where each start is next found: searched again only once passed, so a text full of
    // addresses is still read a few times over, not once per address.
    std::array<qsizetype, std::size(starts)> next;
    next.fill(-2);
    QList<QPair<qsizetype, qsizetype>> spans;
    qsizetype at = 0;
    while (at < text.size()) {
        qsizetype found = -1;
        for (size_t k = 0; k < next.size(); ++k) {
            if (next[k] != -1 && next[k] < at) {
                const auto *hit = static_cast<const char *>(
                    memmem(text.data() + at, size_t(text.size() - at), starts[k], std::strlen(starts[k])));
                next[k] = hit ? hit - text.data() : -1;
            }
            if (next[k] >= 0 && (found < 0 || next[k] < found))
                found = next[k];
        }
        if (found < 0)
            break;
        qsizetype end = found;
        while (end < text.size() && isUrlByte(text[end]))
            ++end;
        while (end > found && QByteArrayView(".,;:!?)]}").contains(text[end - 1]))
            --end;
        spans.append({found, end - found});
        at = std::max(end, found + 1);
    }
    return spans;
}

bool isTrimmable(QChar c) { return c.unicode() <= 0x20; }

// By start line; of two folds starting on one line the larger first.
void sortFolds(QList<UserFold> &folds)
{
    std::sort(folds.begin(), folds.end(), [](const UserFold &a, const UserFold &b) {
        return a.Start != b.Start ? a.Start < b.Start : a.End > b.End;
    });
}

}  // namespace

CodeEditor::CodeEditor(QWidget *parent)
    : QsciScintilla(parent)
{
    installEditorAccessibility();
    fSlotHandles.fill(-1);
    setUtf8(true);
    setEolMode(EolUnix);  // the page's line ends are chosen when it is written, not kept in the text
    setWrapMode(WrapNone);
    setIndentationsUseTabs(false);
    // The scroll range follows the widest line shown, so the horizontal scroll bar appears only
    // for a line wider than the view (the control's default is a fixed 2000 pixels).
    SendScintilla(SCI_SETSCROLLWIDTHTRACKING, true);
    measureScrollWidthAgain();

    for (int slot = 0; slot < BookmarkSlots; ++slot)
        markerDefine(bookmarkImage(slot), slot);
    markerDefine(LeftRectangle, ChangeMarker);
    setMarkerBackgroundColor(QColor(0xF0, 0xC0, 0x00), ChangeMarker);
    markerDefine(Background, BreakMarker);
    // The break-point maroon, lightened so that the line's coloured text stays readable.
    setMarkerBackgroundColor(QColor(0xD9, 0xB3, 0xB3), BreakMarker);
    SendScintilla(SCI_INDICSETSTYLE, UrlIndicator, INDIC_PLAIN);
    SendScintilla(SCI_INDICSETFORE, UrlIndicator, QColor(Qt::blue));
    markerDefine(Invisible, FoldStartMarker);
    markerDefine(Invisible, FoldEndMarker);

    setMarginType(LineNumberMargin, NumberMargin);
    setMarginMarkerMask(LineNumberMargin, 0);
    setMarginType(BookmarkMargin, SymbolMargin);
    setMarginMarkerMask(BookmarkMargin, int(BookmarkMask));
    setMarginWidth(BookmarkMargin, 16);
    setMarginType(ChangeMargin, SymbolMargin);
    setMarginMarkerMask(ChangeMargin, int(ChangeMask));
    setMarginWidth(ChangeMargin, 0);

    connect(this, &QsciScintillaBase::SCN_MODIFIED, this, &CodeEditor::OnModified);
    connect(this, &QsciScintilla::linesChanged, this, &CodeEditor::fitLineNumberMargin);
}

CodeEditor::~CodeEditor() = default;

// ---- Lines ---------------------------------------------------------------------------------

void CodeEditor::LoadLines(const QStringList &lines, int tabWidth)
{
    const QByteArray bytes = expandedUtf8(lines, blanksPerTab(tabWidth));

    fLoading = true;
    const bool wasReadOnly = isReadOnly();
    setReadOnly(false);
    markerDeleteAll(-1);
    fSlotHandles.fill(-1);
    fBreakLinesSet = false;
    fUserFolds.clear();
    fFoldLinesValid = false;
    // No change notices while the text goes in: each would hand the whole text around again (the
    // accessibility layer copies every inserted text). Listeners hear of the new text once, below.
    const long eventMask = SendScintilla(SCI_GETMODEVENTMASK);
    SendScintilla(SCI_SETMODEVENTMASK, 0L);
    // By length, not as a C string: a NUL character in the file must not end the text.
    SendScintilla(SCI_CLEARALL);
    SendScintilla(SCI_APPENDTEXT, uintptr_t(bytes.size()), bytes.constData());
    SendScintilla(SCI_SETMODEVENTMASK, eventMask);
    SendScintilla(SCI_EMPTYUNDOBUFFER);
    fReplacements.clear();
    SetModified(false);
    setCursorPosition(0, 0);
    setReadOnly(wasReadOnly);
    fLoading = false;
    applyUserFoldLevels();
    // Right after the load rather than in it: the page shows as soon as its text is in.
    queueUrlMarking(0, LineCount() - 1);
    fitLineNumberMargin();  // the load went by without line notices
    measureScrollWidthAgain();
    emit TextReplaced();
    emit textChanged();
}

QStringView CodeEditor::LoadedLine(const QString &line, int tabWidth, QString &buffer)
{
    qsizetype tab = line.indexOf(u'\t');
    if (tab < 0)
        return line;
    static const QString manyBlanks(64, u' ');
    const int blanks = blanksPerTab(tabWidth);
    buffer.resize(0);  // keeps its room for the next line
    qsizetype from = 0;
    for (; tab >= 0; from = tab + 1, tab = line.indexOf(u'\t', from)) {
        buffer.append(QStringView(line).sliced(from, tab - from));
        for (int left = blanks; left > 0; left -= int(manyBlanks.size()))
            buffer.append(QStringView(manyBlanks).first(std::min<qsizetype>(left, manyBlanks.size())));
    }
    buffer.append(QStringView(line).sliced(from));
    return buffer;
}

QStringList CodeEditor::Lines() const
{
    QStringList lines;
    const QString all = textRange(0, length());
    if (all.isEmpty())
        return lines;
    // Every line end separates two lines: a text ending in a line end ends in an empty line.
    qsizetype start = 0;
    for (qsizetype i = 0; i < all.size(); ++i) {
        const QChar c = all[i];
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
            lines << all.mid(start, i - start);
            if (c == QLatin1Char('\r') && i + 1 < all.size() && all[i + 1] == QLatin1Char('\n'))
                ++i;
            start = i + 1;
        }
    }
    lines << all.mid(start);
    return lines;
}

int CodeEditor::LineCount() const { return length() == 0 ? 0 : lines(); }

QString CodeEditor::LineText(int line) const
{
    if (line < 0 || line >= LineCount())
        return {};
    return textRange(long(SendScintilla(SCI_POSITIONFROMLINE, line)), long(SendScintilla(SCI_GETLINEENDPOSITION, line)));
}

QString CodeEditor::textRange(long start, long end) const
{
    if (end <= start)
        return {};
    const auto *bytes = reinterpret_cast<const char *>(SendScintilla(SCI_GETRANGEPOINTER, start, end - start));
    return QString::fromUtf8(bytes, end - start);
}

bool CodeEditor::TrimTrailingBlanks()
{
    const QStringList all = Lines();
    bool any = false;
    const bool wasReadOnly = isReadOnly();
    // Last line first, so the positions of the lines still to do stay valid.
    for (int line = int(all.size()) - 1; line >= 0; --line) {
        const QString &s = all[line];
        qsizetype keep = s.size();
        while (keep > 0 && isTrimmable(s[keep - 1]))
            --keep;
        const qsizetype cut = s.size() - keep;  // characters of one byte each in UTF-8
        if (!cut)
            continue;
        if (!any) {
            setReadOnly(false);
            beginUndoAction();
            any = true;
        }
        const long end = SendScintilla(SCI_GETLINEENDPOSITION, line);
        SendScintilla(SCI_DELETERANGE, end - long(cut), long(cut));
    }
    if (any) {
        endUndoAction();
        setReadOnly(wasReadOnly);
    }
    return any;
}

void CodeEditor::ReplaceSpans(const QList<TextSpan> &spans, const QByteArray &with)
{
    QList<SpanReplacement> replacements;
    replacements.reserve(spans.size());
    for (const TextSpan &span : spans)
        replacements.append({span, with});
    ReplaceSpans(replacements);
}

void CodeEditor::ReplaceSpans(const QList<SpanReplacement> &replacements)
{
    if (replacements.isEmpty())
        return;
    const int linesBefore = lines();
    Replacement kept;
    kept.Spans.reserve(replacements.size());
    kept.Lengths.reserve(replacements.size());
    for (const SpanReplacement &r : replacements) {
        kept.Spans.append(r.Span);
        kept.Lengths.append(long(r.Text.size()));
    }
    // The control would put a caret standing at a span's end before the new text; it stays on
    // its side of every span, as when the user types.
    struct Ends {
        long Anchor, Caret;
    };
    QList<Ends> selections;
    for (long i = 0, n = SendScintilla(SCI_GETSELECTIONS); i < n; ++i)
        selections.append({SendScintilla(SCI_GETSELECTIONNANCHOR, i), SendScintilla(SCI_GETSELECTIONNCARET, i)});
    const long token = long(fReplacements.size());
    fReplacements.append(kept);
    const long eventMask = SendScintilla(SCI_GETMODEVENTMASK);
    SendScintilla(SCI_SETMODEVENTMASK, 0L);  // no notice of any kind: every flag of an edit counts
    beginUndoAction();
    SendScintilla(SCI_ADDUNDOACTION, token, 0L);  // never merged with another mark
    // From the last span back, so the positions still to do stay valid.
    for (auto r = replacements.crbegin(); r != replacements.crend(); ++r) {
        SendScintilla(SCI_SETTARGETRANGE, r->Span.Start, r->Span.End);
        SendScintilla(SCI_REPLACETARGET, long(r->Text.size()), r->Text.constData());
    }
    SendScintilla(SCI_ADDUNDOACTION, token, 0L);  // never merged with another mark
    endUndoAction();
    SendScintilla(SCI_SETMODEVENTMASK, eventMask);
    for (qsizetype i = 0; i < selections.size(); ++i) {
        SendScintilla(SCI_SETSELECTIONNANCHOR, i, mapAcross(kept, selections[i].Anchor, true));
        SendScintilla(SCI_SETSELECTIONNCARET, i, mapAcross(kept, selections[i].Caret, true));
    }
    settleReplacement(fReplacements.last(), true, linesBefore);
}

void CodeEditor::replacementUndoMark(int token, bool redone)
{
    if (!fUndoingReplacement) {
        fUndoingReplacement = true;
        fLinesBeforeUndo = lines();
        fEventMask = SendScintilla(SCI_GETMODEVENTMASK);
        SendScintilla(SCI_SETMODEVENTMASK, long(SC_MOD_CONTAINER));  // only the closing mark is heard
        return;
    }
    SendScintilla(SCI_SETMODEVENTMASK, fEventMask);
    fUndoingReplacement = false;
    if (token >= 0 && token < fReplacements.size()) {
        fSteppedReplacement = token;
        settleReplacement(fReplacements[token], redone, fLinesBeforeUndo);
    }
}

void CodeEditor::undo() { stepThroughHistory(false); }

void CodeEditor::redo() { stepThroughHistory(true); }

void CodeEditor::stepThroughHistory(bool forward)
{
    const long caret = SendScintilla(SCI_GETCURRENTPOS);
    const long top = SendScintilla(SCI_POSITIONFROMLINE, SendScintilla(SCI_DOCLINEFROMVISIBLE, firstVisibleLine()));
    fSteppedReplacement = -1;
    if (forward)
        QsciScintilla::redo();
    else
        QsciScintilla::undo();
    // The control has put the caret at the last place the step edited, which for a replacement is
    // anywhere in the text.
    if (fSteppedReplacement < 0)
        return;
    const Replacement &replacement = fReplacements[fSteppedReplacement];
    SendScintilla(SCI_SETEMPTYSELECTION, mapAcross(replacement, caret, forward));
    SetTopLine(lineAt(mapAcross(replacement, top, forward)));
    ensureCursorVisible();
}

long CodeEditor::mapAcross(const Replacement &replacement, long position, bool toReplaced)
{
    long shift = 0;  // what the spans in front of the position added to the text
    for (qsizetype i = 0; i < replacement.Spans.size(); ++i) {
        const TextSpan &span = replacement.Spans[i];
        const long before = span.End - span.Start, after = replacement.Lengths[i];
        const long start = toReplaced ? span.Start : span.Start + shift;
        if (position <= start)
            break;
        if (position < start + (toReplaced ? before : after))
            return toReplaced ? span.Start + shift : span.Start;
        shift += after - before;
    }
    return toReplaced ? position + shift : position - shift;
}

void CodeEditor::settleReplacement(const Replacement &replacement, bool replaced, int linesBefore)
{
    // Where each span now stands: after the replacements before it when the text holds them.
    long shift = 0;
    int firstLine = -1, lastLine = -1;
    for (qsizetype i = 0; i < replacement.Spans.size(); ++i) {
        const TextSpan &span = replacement.Spans[i];
        const long length = replaced ? replacement.Lengths[i] : span.End - span.Start;
        const long start = span.Start + shift;
        if (replaced)
            shift += length - (span.End - span.Start);
        lastLine = lineAt(start + length);
        for (int line = lineAt(start); line <= lastLine; ++line) {
            MarkLineChanged(line);
            if (firstLine < 0)
                firstLine = line;
        }
    }
    afterEdit(firstLine, lastLine, true);
    announceSavePoint();
    emit TextReplaced();  // the edits went by without line notices
    emit textChanged();
    if (lines() != linesBefore)
        emit linesChanged();
}

void CodeEditor::announceSavePoint()
{
    const bool documentModified = SendScintilla(SCI_GETMODIFY) != 0;
    if (documentModified == QsciScintilla::isModified())
        return;
    if (documentModified)
        emit SCN_SAVEPOINTLEFT();
    else
        emit SCN_SAVEPOINTREACHED();
}

QList<SpanReplacement> CodeEditor::lineTextReplacements(int first, const QStringList &texts) const
{
    QList<SpanReplacement> replacements;
    const int count = lines();  // an empty text is one empty line to the control
    for (qsizetype i = 0; i < texts.size() && first + i < count; ++i) {
        if (first + i < 0)
            continue;
        const long start = SendScintilla(SCI_POSITIONFROMLINE, long(first + i));
        const long end = SendScintilla(SCI_GETLINEENDPOSITION, long(first + i));
        const QString old = textRange(start, end);
        const QString &now = texts[i];
        if (old == now)
            continue;
        // What both share at the front and at the back stays, never half a surrogate pair.
        const qsizetype most = std::min(old.size(), now.size());
        qsizetype front = 0;
        while (front < most && old[front] == now[front])
            ++front;
        if (front > 0 && old[front - 1].isHighSurrogate())
            --front;
        qsizetype back = 0;
        while (back < most - front && old[old.size() - 1 - back] == now[now.size() - 1 - back])
            ++back;
        if (back > 0 && old[old.size() - back].isLowSurrogate())
            --back;
        const QStringView oldView(old);
        replacements.append({{start + long(oldView.first(front).toUtf8().size()),
                              end - long(oldView.last(back).toUtf8().size())},
                             QStringView(now).sliced(front, now.size() - front - back).toUtf8()});
    }
    return replacements;
}

void CodeEditor::SetLineTexts(int first, const QStringList &texts)
{
    ReplaceSpans(lineTextReplacements(first, texts));
}

void CodeEditor::ChangeSelectionCase(bool upper)
{
    if (isReadOnly())
        return;
    struct Ends {
        long Anchor, Caret;
    };
    QList<Ends> selections;
    int firstLine = -1, lastLine = -1;
    for (long i = 0, n = SendScintilla(SCI_GETSELECTIONS); i < n; ++i) {
        const Ends ends{SendScintilla(SCI_GETSELECTIONNANCHOR, i), SendScintilla(SCI_GETSELECTIONNCARET, i)};
        selections.append(ends);
        const int from = lineAt(std::min(ends.Anchor, ends.Caret)), to = lineAt(std::max(ends.Anchor, ends.Caret));
        firstLine = firstLine < 0 ? from : std::min(firstLine, from);
        lastLine = std::max(lastLine, to);
    }
    if (firstLine < 0)
        return;
    // Each line's selected bytes in the new case; line ends are never part of the change.
    QList<QByteArray> texts;
    for (int line = firstLine; line <= lastLine; ++line) {
        const long start = SendScintilla(SCI_POSITIONFROMLINE, line);
        const long end = SendScintilla(SCI_GETLINEENDPOSITION, line);
        texts.append(textRange(start, end).toUtf8());
    }
    for (const Ends &ends : std::as_const(selections)) {
        const long from = std::min(ends.Anchor, ends.Caret), to = std::max(ends.Anchor, ends.Caret);
        for (int line = lineAt(from); line <= lineAt(to); ++line) {
            const long start = SendScintilla(SCI_POSITIONFROMLINE, line);
            const long a = std::max(from, start) - start;
            const long b = std::min(to, SendScintilla(SCI_GETLINEENDPOSITION, line)) - start;
            QByteArray &text = texts[line - firstLine];
            if (b > a) {
                const QString part = QString::fromUtf8(text.mid(a, b - a));
                text.replace(a, b - a, (upper ? part.toUpper() : part.toLower()).toUtf8());
            }
        }
    }
    QStringList lineTexts;
    for (const QByteArray &text : std::as_const(texts))
        lineTexts << QString::fromUtf8(text);
    const QList<SpanReplacement> replacements = lineTextReplacements(firstLine, lineTexts);
    if (replacements.isEmpty())
        return;
    ReplaceSpans(replacements);
    // The selections cover the changed text, which a mapping may have made longer or shorter.
    const auto moved = [&replacements](long position) {
        for (const SpanReplacement &r : replacements)
            if (r.Span.End <= position)
                position += long(r.Text.size()) - (r.Span.End - r.Span.Start);
        return position;
    };
    for (qsizetype i = 0; i < selections.size(); ++i) {
        SendScintilla(SCI_SETSELECTIONNANCHOR, i, moved(selections[i].Anchor));
        SendScintilla(SCI_SETSELECTIONNCARET, i, moved(selections[i].Caret));
    }
}

void CodeEditor::SetModified(bool modified)
{
    fModifiedWithoutEdit = modified;
    if (!modified)
        QsciScintilla::setModified(false);
}

// ---- Active line -----------------------------------------------------------------------------

int CodeEditor::ActiveLine() const
{
    int line = 0, index = 0;
    getCursorPosition(&line, &index);
    return line;
}

void CodeEditor::SetActiveLine(int line)
{
    line = std::clamp(line, 0, std::max(0, LineCount() - 1));
    setCursorPosition(line, 0);
    ensureLineVisible(line);
}

int CodeEditor::LinesOnScreen() const { return int(SendScintilla(SCI_LINESONSCREEN)); }

void CodeEditor::SetTopLine(int line) { setFirstVisibleLine(int(SendScintilla(SCI_VISIBLEFROMDOCLINE, line))); }

// ---- Bookmarks -------------------------------------------------------------------------------

int CodeEditor::markerLine(int handle) const
{
    return handle < 0 ? -1 : int(SendScintilla(SCI_MARKERLINEFROMHANDLE, handle));
}

bool CodeEditor::HasBookmark(int line) const
{
    return line >= 0 && line < LineCount() && (unsigned(markersAtLine(line)) & BookmarkMask);
}

int CodeEditor::BookmarkLine(int slot) const
{
    if (slot < 0 || slot >= BookmarkSlots)
        return -1;
    return markerLine(fSlotHandles[slot]);
}

int CodeEditor::BookmarkIndex(int line) const
{
    for (int slot = 0; slot < BookmarkSlots; ++slot)
        if (fSlotHandles[slot] >= 0 && markerLine(fSlotHandles[slot]) == line)
            return slot;
    return -1;
}

bool CodeEditor::SetBookmark(int slot, int line)
{
    if (slot < 0 || slot >= BookmarkSlots || line < 0 || line >= LineCount())
        return false;
    ClearBookmark(slot);
    fSlotHandles[slot] = markerAdd(line, slot);
    return fSlotHandles[slot] >= 0;
}

void CodeEditor::ClearBookmark(int slot)
{
    if (slot < 0 || slot >= BookmarkSlots || fSlotHandles[slot] < 0)
        return;
    markerDeleteHandle(fSlotHandles[slot]);
    fSlotHandles[slot] = -1;
}

void CodeEditor::ClearAllBookmarks()
{
    for (int slot = 0; slot < BookmarkSlots; ++slot)
        markerDeleteAll(slot);
    fSlotHandles.fill(-1);
}

QList<int> CodeEditor::BookmarkedLines() const
{
    QList<int> result;
    for (int line = markerFindNext(0, int(BookmarkMask)); line >= 0;
         line = markerFindNext(line + 1, int(BookmarkMask)))
        result << line;
    return result;
}

bool CodeEditor::HasBookmarks() const
{
    return std::any_of(fSlotHandles.begin(), fSlotHandles.end(), [](int handle) { return handle >= 0; });
}

void CodeEditor::GotoBookmark(int slot)
{
    const int line = BookmarkLine(slot);
    if (line < 0)
        return;
    SendScintilla(SCI_ENSUREVISIBLE, line);
    setCursorPosition(line, 0);
    SetTopLine(line);  // folded lines above it do not count as lines of the view
}

// ---- Change marks ------------------------------------------------------------------------------

void CodeEditor::SetShowModifications(bool show)
{
    fShowModifications = show;
    setMarginWidth(ChangeMargin, show ? 4 : 0);
    // A mark in no visible margin is painted across its whole line: hidden marks are not kept.
    if (!show)
        ClearChangeMarks();
}

bool CodeEditor::IsLineChanged(int line) const
{
    return line >= 0 && line < LineCount() && (unsigned(markersAtLine(line)) & ChangeMask);
}

QList<int> CodeEditor::ChangedLines() const
{
    QList<int> result;
    for (int line = markerFindNext(0, int(ChangeMask)); line >= 0; line = markerFindNext(line + 1, int(ChangeMask)))
        result << line;
    return result;
}

void CodeEditor::ClearChangeMarks() { markerDeleteAll(ChangeMarker); }

void CodeEditor::SetBreakLine(int line)
{
    if (line >= 0 && line < LineCount()) {
        markerAdd(line, BreakMarker);
        fBreakLinesSet = true;
    }
}

void CodeEditor::ClearBreakLines()
{
    if (!fBreakLinesSet)
        return;  // the caret's every move clears: no pass over a long text's lines for nothing
    markerDeleteAll(BreakMarker);
    fBreakLinesSet = false;
}

QList<int> CodeEditor::BreakLines() const
{
    QList<int> lines;
    if (!fBreakLinesSet)
        return lines;  // the caret's every move asks: no search of a long text for nothing
    for (int line = markerFindNext(0, 1u << BreakMarker); line >= 0; line = markerFindNext(line + 1, 1u << BreakMarker))
        lines << line;
    return lines;
}

void CodeEditor::MarkLineChanged(int line)
{
    if (fShowModifications && line >= 0 && line < std::max(1, LineCount()) && !(unsigned(markersAtLine(line)) & ChangeMask))
        markerAdd(line, ChangeMarker);
}

void CodeEditor::OnModified(int position, int modificationType, const char *text, int length, int linesAdded, int,
                            int, int, int token, int)
{
    if (modificationType & SC_MOD_CONTAINER) {
        replacementUndoMark(token, modificationType & SC_PERFORMED_REDO);
        return;
    }
    if (fLoading || !(modificationType & (SC_MOD_INSERTTEXT | SC_MOD_DELETETEXT)))
        return;
    // A text replaced whole (setText, clear) starts from its own lines.
    if ((modificationType & SC_MOD_DELETETEXT) && SendScintilla(SCI_GETLENGTH) == 0)
        measureScrollWidthAgain();
    const int first = lineAt(position);
    emit LinesEdited(first, linesAdded);
    const int last = first + std::max(0, linesAdded);
    // Whole lines put in front of a line, or after it, leave that line's text as it was.
    int markFrom = first, markTo = last;
    if ((modificationType & SC_MOD_INSERTTEXT) && linesAdded > 0 && text && length > 0) {
        const auto isBreak = [](char c) { return c == '\n' || c == '\r'; };
        if (isBreak(text[length - 1]) && position == SendScintilla(SCI_POSITIONFROMLINE, first))
            --markTo;
        else if (isBreak(text[0]) && position == SendScintilla(SCI_GETLINEENDPOSITION, first))
            ++markFrom;
    }
    for (int line = markFrom; line <= markTo; ++line)
        MarkLineChanged(line);
    afterEdit(first, last, linesAdded != 0);
}

int CodeEditor::lineAt(long position) const { return int(SendScintilla(SCI_LINEFROMPOSITION, position)); }

void CodeEditor::afterEdit(int firstLine, int lastLine, bool linesMoved)
{
    queueUrlMarking(firstLine, lastLine);
    if (linesMoved && !fUserFolds.isEmpty()) {
        fFoldLinesValid = false;  // their markers may have moved
        // Fold levels are part of the document: set them after the change, not inside its notification.
        if (!lexer())
            QMetaObject::invokeMethod(this, [this] { applyUserFoldLevels(); }, Qt::QueuedConnection);
    }
}

bool CodeEditor::IsUrlAt(int line, int index) const
{
    const long position = SendScintilla(SCI_POSITIONFROMLINE, line) + index;
    return SendScintilla(SCI_INDICATORVALUEAT, UrlIndicator, position) != 0;
}

void CodeEditor::queueUrlMarking(int firstLine, int lastLine)
{
    const bool queued = fUrlFirst >= 0;
    fUrlFirst = queued ? std::min(fUrlFirst, firstLine) : firstLine;
    fUrlLast = queued ? std::max(fUrlLast, lastLine) : lastLine;
    if (!queued)
        QMetaObject::invokeMethod(this, [this] {
            const int first = fUrlFirst, last = std::min(fUrlLast, LineCount() - 1);
            fUrlFirst = fUrlLast = -1;
            markUrls(first, last);
        }, Qt::QueuedConnection);
}

void CodeEditor::markUrls(int firstLine, int lastLine)
{
    if (firstLine < 0 || lastLine < firstLine)
        return;
    const long from = SendScintilla(SCI_POSITIONFROMLINE, firstLine);
    const long to = SendScintilla(SCI_GETLINEENDPOSITION, lastLine);
    SendScintilla(SCI_SETINDICATORCURRENT, UrlIndicator);
    SendScintilla(SCI_INDICATORCLEARRANGE, from, to - from);
    if (to <= from)
        return;
    const auto *text = reinterpret_cast<const char *>(SendScintilla(SCI_GETRANGEPOINTER, from, to - from));
    for (const auto &[start, length] : urlSpans(QByteArrayView(text, to - from)))
        SendScintilla(SCI_INDICATORFILLRANGE, from + start, length);
}

// ---- Folding ---------------------------------------------------------------------------------

void CodeEditor::dropDeadFolds()
{
    if (fFoldLinesValid)
        return;  // no edit since the lines were last taken: every fold still stands
    for (qsizetype i = fUserFolds.size() - 1; i >= 0; --i) {
        const int start = markerLine(fUserFolds[i].StartHandle);
        const int end = markerLine(fUserFolds[i].EndHandle);
        if (start < 0 || end < 0 || start >= end) {
            markerDeleteHandle(fUserFolds[i].StartHandle);
            markerDeleteHandle(fUserFolds[i].EndHandle);
            fUserFolds.removeAt(i);
        }
    }
}

void CodeEditor::AddFold(int start, int end) { AddFolds({{start, end}}); }

void CodeEditor::AddFolds(const QList<UserFold> &folds)
{
    const int count = LineCount();
    QList<UserFold> lines = UserFolds();
    bool added = false;
    for (const UserFold &f : folds) {
        if (f.Start < 0 || f.Start >= f.End || f.End >= count || lines.contains(f))
            continue;
        fUserFolds.append({markerAdd(f.Start, FoldStartMarker), markerAdd(f.End, FoldEndMarker)});
        lines << f;
        added = true;
    }
    if (!added)
        return;
    sortFolds(lines);
    fFoldLines = lines;  // the new markers stand where they were put
    applyUserFoldLevels();
}

void CodeEditor::RemoveFoldAt(int line)
{
    dropDeadFolds();
    qsizetype best = -1;
    int bestStart = -1;
    for (qsizetype i = 0; i < fUserFolds.size(); ++i) {
        const int start = markerLine(fUserFolds[i].StartHandle);
        const int end = markerLine(fUserFolds[i].EndHandle);
        if (start <= line && line <= end && start > bestStart) {
            best = i;
            bestStart = start;
        }
    }
    if (best < 0)
        return;
    markerDeleteHandle(fUserFolds[best].StartHandle);
    markerDeleteHandle(fUserFolds[best].EndHandle);
    fUserFolds.removeAt(best);
    fFoldLinesValid = false;
    applyUserFoldLevels();
}

void CodeEditor::ClearUserFolds()
{
    markerDeleteAll(FoldStartMarker);
    markerDeleteAll(FoldEndMarker);
    fUserFolds.clear();
    fFoldLinesValid = false;
    applyUserFoldLevels();
}

QList<UserFold> CodeEditor::UserFolds() const
{
    // Finding a marker's line walks the whole text, so the lines are kept until an edit moves them.
    if (fFoldLinesValid)
        return fFoldLines;
    fFoldLines.clear();
    for (const FoldMarks &f : fUserFolds) {
        const UserFold fold{markerLine(f.StartHandle), markerLine(f.EndHandle)};
        if (fold.Start >= 0 && fold.Start < fold.End)
            fFoldLines << fold;
    }
    sortFolds(fFoldLines);
    fFoldLinesValid = true;
    return fFoldLines;
}

int CodeEditor::UserFoldDepth(int line) const
{
    int depth = 0;
    for (const UserFold &f : UserFolds())
        if (f.Start < line && line <= f.End)
            ++depth;
    return depth;
}

bool CodeEditor::IsUserFoldStart(int line) const
{
    for (const UserFold &f : UserFolds())
        if (f.Start == line)
            return true;
    return false;
}

int CodeEditor::MergedFoldLevel(int line, int lexerLevel, bool lexerHeader) const
{
    int level = lexerLevel + UserFoldDepth(line);
    if (lexerHeader || IsUserFoldStart(line))
        level |= SC_FOLDLEVELHEADERFLAG;
    return level;
}

void CodeEditor::applyUserFoldLevels()
{
    dropDeadFolds();
    if (fUserFolds.isEmpty() && !fFoldLevelsSet)
        return;  // a fresh text already stands at the base level
    fFoldLevelsSet = !fUserFolds.isEmpty();
    if (lexer()) {
        // The lexer merges the user folds as it sets its levels: have it style again, lazily.
        SendScintilla(SCI_STARTSTYLING, 0L, 0L);
        viewport()->update();
        return;
    }
    const int count = LineCount();
    std::vector<int> depthChange(size_t(count) + 1, 0);
    std::vector<bool> header(size_t(count), false);
    for (const UserFold &f : UserFolds()) {
        ++depthChange[size_t(f.Start) + 1];
        --depthChange[size_t(f.End) + 1];
        header[size_t(f.Start)] = true;
    }
    int depth = 0;
    for (int line = 0; line < count; ++line) {
        depth += depthChange[size_t(line)];
        const int level = (SC_FOLDLEVELBASE + depth) | (header[size_t(line)] ? SC_FOLDLEVELHEADERFLAG : 0);
        if (SendScintilla(SCI_GETFOLDLEVEL, line) != level)
            SendScintilla(SCI_SETFOLDLEVEL, line, level);
    }
}

bool CodeEditor::IsFoldHeader(int line) const
{
    return line >= 0 && line < LineCount() && (SendScintilla(SCI_GETFOLDLEVEL, line) & SC_FOLDLEVELHEADERFLAG);
}

int CodeEditor::LastChild(int line) const { return int(SendScintilla(SCI_GETLASTCHILD, line, -1)); }

void CodeEditor::SetCodeFolding(bool on)
{
    setFolding(on ? BoxedTreeFoldStyle : NoFoldStyle, FoldMargin);
    applyFoldLineColour();  // choosing a fold style redefines the margin's markers
}

// ---- Appearance --------------------------------------------------------------------------------

void CodeEditor::SetRightMargin(int column, bool shown)
{
    setEdgeColumn(column);
    setEdgeMode(shown ? EdgeLine : EdgeNone);
}

void CodeEditor::SetActiveLineColour(const QColor &colour)
{
    setCaretLineVisible(colour.isValid());
    if (colour.isValid())
        setCaretLineBackgroundColor(colour);
}

void CodeEditor::SetLineNumbersShown(bool shown)
{
    setMarginLineNumbers(LineNumberMargin, shown);
    fNumberDigits = 0;  // measured again: the margin's font may have changed since
    fitLineNumberMargin();
}

void CodeEditor::fitLineNumberMargin()
{
    if (!marginLineNumbers(LineNumberMargin)) {
        setMarginWidth(LineNumberMargin, 0);
        return;
    }
    // Room for one digit more than the highest number has, as Scintilla keeps a few pixels free
    // at the margin's right; never less than a five-digit source needs, so the text does not
    // shift as a page grows.
    const int digits = std::max(5, int(QString::number(std::max(1, LineCount())).size())) + 1;
    if (digits == fNumberDigits)
        return;
    fNumberDigits = digits;
    setMarginWidth(LineNumberMargin, QString(digits, u'0'));
}

bool CodeEditor::LineNumbersShown() const
{
    return marginLineNumbers(LineNumberMargin) && marginWidth(LineNumberMargin) > 0;
}

void CodeEditor::SetFoldLineColour(const QColor &colour)
{
    fFoldLineColour = colour;
    applyFoldLineColour();
}

void CodeEditor::applyFoldLineColour()
{
    if (!fFoldLineColour.isValid())
        return;
    // Sent as messages: QScintilla's own colour setters skip markers it did not hand out itself,
    // and the fold margin's markers are Scintilla's.
    for (int marker = int(SC_MARKNUM_FOLDEREND); marker <= int(SC_MARKNUM_FOLDEROPEN); ++marker) {
        SendScintilla(SCI_MARKERSETFORE, marker, QColor(Qt::white));
        SendScintilla(SCI_MARKERSETBACK, marker, fFoldLineColour);
    }
}

void CodeEditor::SetGutterShown(bool shown)
{
    setMarginWidth(BookmarkMargin, shown ? 16 : 0);
    if (!shown)
        SetLineNumbersShown(false);
}

bool CodeEditor::GutterShown() const
{
    return marginWidth(BookmarkMargin) > 0;
}

void CodeEditor::SetHorizontalScrollBar(bool shown) { SendScintilla(SCI_SETHSCROLLBAR, shown); }

QMenu *CodeEditor::StandardContextMenu()
{
    QMenu *menu = createStandardContextMenu();
    if (!menu)
        return nullptr;
    for (QAction *item : menu->actions()) {
        if (item->text() == QLatin1String("Delete"))
            item->setText(QStringLiteral("&Delete"));
        else if (item->text() == QLatin1String("Select All"))
            item->setText(QStringLiteral("Select &All"));
    }
    return menu;
}

// Tracking only ever widens the range; from the least width the lines shown widen it again.
void CodeEditor::measureScrollWidthAgain() { SendScintilla(SCI_SETSCROLLWIDTH, 1); }

void CodeEditor::AttachLexer(QsciLexer *newLexer)
{
    if (lexer() == newLexer)
        return;
    setLexer(newLexer);
    applyUserFoldLevels();
}

// ---- Printing ----------------------------------------------------------------------------------

void CodeEditor::Print(QPrinter &printer)
{
    // The page's area is the paper within the printer's margins, where every printer can put ink.
    printer.setFullPage(false);
    QPainter painter;
    if (!painter.begin(&printer))
        return;
    SendScintilla(SCI_SETPRINTCOLOURMODE, long(SC_PRINT_COLOURONWHITE));
    SendScintilla(SCI_SETPRINTMAGNIFICATION, 0L);
    SendScintilla(SCI_SETPRINTWRAPMODE, long(SC_WRAP_WORD));
    // Scintilla prints the line numbers and the right margin's line when they show: the paper
    // gets the text alone.
    const int numberWidth = marginWidth(LineNumberMargin);
    const EdgeMode edge = edgeMode();
    setMarginWidth(LineNumberMargin, 0);
    setEdgeMode(EdgeNone);

    const QRect area(0, 0, printer.width(), printer.height());
    const int firstPage = printer.fromPage(), lastPage = printer.toPage();  // 0: no limit
    const long end = length();
    long from = 0;
    bool printed = false;
    for (int page = 1; lastPage == 0 || page <= lastPage; ++page) {
        const bool wanted = page >= firstPage;
        if (wanted && printed)
            printer.newPage();
        const long next = SendScintilla(SCI_FORMATRANGE, wanted, &painter, area, from, end);
        printed |= wanted;
        if (next <= from || next >= end)
            break;
        from = next;
    }
    painter.end();
    setMarginWidth(LineNumberMargin, numberWidth);
    setEdgeMode(edge);
}

// ---- Keys --------------------------------------------------------------------------------------

void CodeEditor::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key() | int(event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier |
                                                             Qt::AltModifier | Qt::MetaModifier));
    // The control's own case commands replace the selection whole, line ends included, which
    // carries the marks of its lines onto others.
    if (const QsciCommand *command = standardCommands()->boundTo(key)) {
        const QsciCommand::Command which = command->command();
        if (which == QsciCommand::SelectionUpperCase || which == QsciCommand::SelectionLowerCase) {
            ChangeSelectionCase(which == QsciCommand::SelectionUpperCase);
            event->accept();
            return;
        }
        if (which == QsciCommand::Undo || which == QsciCommand::Redo) {
            stepThroughHistory(which == QsciCommand::Redo);
            event->accept();
            return;
        }
    }
    QsciScintilla::keyPressEvent(event);
}

// ---- Dropped files -------------------------------------------------------------------------------

void CodeEditor::dragEnterEvent(QDragEnterEvent *event)
{
    if (!takeFilesAsCopy(event))
        QsciScintilla::dragEnterEvent(event);
}

void CodeEditor::dragMoveEvent(QDragMoveEvent *event)
{
    if (!takeFilesAsCopy(event))
        QsciScintilla::dragMoveEvent(event);
}

void CodeEditor::dropEvent(QDropEvent *event)
{
    if (!takeFilesAsCopy(event))
        QsciScintilla::dropEvent(event);
    else if (event->isAccepted())
        emit FilesDropped(droppedFiles(event->mimeData()));
}

// ---- Repainting --------------------------------------------------------------------------------

CodeEditor::RepaintSuspender::RepaintSuspender(CodeEditor &memo)
    : fMemo(memo)
{
    if (fMemo.fSuspendCount++ == 0)
        fMemo.setUpdatesEnabled(false);
}

CodeEditor::RepaintSuspender::~RepaintSuspender()
{
    if (--fMemo.fSuspendCount == 0)
        fMemo.setUpdatesEnabled(true);
}

/*
 * Styles one editor's text by handing each line to the scanner and keeping the fold depth and the
 * open block-comment and Asm flags in Scintilla's line state, so styleText can pick up from any
 * line without rescanning what lies above. setEditor hooks the editor's signals and an event
 * filter, and the styler's word changes are followed only while the editor is visible. When the
 * words change, Restyle styles again just the lines holding the changed words, or it marks the
 * whole text for styling. Typed characters drive letter-case correction and parameter hints, and
 * ShowCompletionList fills Scintilla's user list from the styler's completion words.
 */
#include "language/BasicLexer.h"

#include "CodeEditor.h"
#include "ColorRef.h"
#include "language/Styler.h"

#include <Qsci/qsciscintilla.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string_view>
#include <utility>

namespace {

using Sci = QsciScintillaBase;

// Line state: bit 0 = a block comment runs on, bit 1 = an Asm block runs on, the rest = fold
// depth after the line.
constexpr int kInCommentBit = 1;
constexpr int kInAsmBit = 2;
// Fold depth sits above the two flag bits: depth 3 with a block comment still open is stored as (3
// << 2) | 1 = 13.
constexpr int kDepthShift = 2;

// The id given to showUserList; OnListActivated ignores selections from lists with any other id.
constexpr int kCompletionListId = 1;

// Words as completion and word movement see them ("$" and "#" start compiler words).
constexpr char kWordCharacters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_$#";

// Bytes of 0x80 and above count as word bytes, so UTF-8 letters stay inside a word; zero is
// excluded because strchr would find the string's terminator.
bool isWordByte(char c)
{
    return static_cast<unsigned char>(c) >= 0x80 || (c != 0 && std::strchr(kWordCharacters, c));
}

}  // namespace

// Styles are applied now and again on every stylesChanged; the brace colour can only reach an
// editor once setEditor has one.
BasicLexer::BasicLexer(Styler &styler, QObject *parent)
    : QsciLexerCustom(parent), fStyler(styler), fScanner(styler)
{
    ApplyStyles();
    connect(&fStyler, &Styler::stylesChanged, this, &BasicLexer::ApplyStyles);
}

QString BasicLexer::description(int style) const
{
    switch (style) {
    case scDefault: return QStringLiteral("Default");
    case scComment: return QStringLiteral("Comment");
    case scNumber: return QStringLiteral("Number");
    default: break;
    }
    // Element styles are numbered from scElementBase, so style scElementBase + i takes the caption
    // of the styler's element i.
    if (style >= scElementBase && style < scStyleCount)
        return fStyler.ElementStyle(style - scElementBase).Caption;
    return QString();
}

const char *BasicLexer::wordCharacters() const
{
    return kWordCharacters;
}

void BasicLexer::ApplyStyles()
{
    const QColor page = colorFromRef(fStyler.PageColour());
    // An empty font name falls back to Monospace; clNone means black text, or the page colour as
    // background.
    auto apply = [&](int style, const FontDetail &detail) {
        QFont font(fStyler.FontName().isEmpty() ? QStringLiteral("Monospace") : fStyler.FontName(),
                   fStyler.FontSize());
        font.setBold(detail.Style.testFlag(fsBold));
        font.setItalic(detail.Style.testFlag(fsItalic));
        font.setUnderline(detail.Style.testFlag(fsUnderline));
        font.setStrikeOut(detail.Style.testFlag(fsStrikeOut));
        setFont(font, style);
        setColor(detail.Color == clNone ? QColor(Qt::black) : colorFromRef(detail.Color), style);
        setPaper(detail.BKColor == clNone ? page : colorFromRef(detail.BKColor), style);
    };
    setDefaultPaper(page);
    apply(scDefault, FontDetail{0, clNone, {}});
    apply(scComment, fStyler.CommentStyle());
    apply(scNumber, fStyler.NumberStyle());
    for (int i = 0; i < Styler::ElementCount; ++i)
        apply(scElementBase + i, fStyler.ElementStyle(i).Font);
    QsciScintilla *ed = editor();
    // The matched-brace colour is set only when there is an editor and the styler has a highlight
    // colour.
    if (ed && fStyler.HighlightColor() != clNone)
        ed->setMatchedBraceBackgroundColor(colorFromRef(fStyler.HighlightColor()));
}

void BasicLexer::Restyle()
{
    QsciScintilla *ed = editor();
    if (!ed)
        return;
    // The generation is recorded first, so the event filter does not restyle again when this
    // editor is next shown.
    fWordsStyled = fStyler.WordsGeneration();
    // A word or two typed into a declaration: only the lines holding them change colour. Any
    // other change: only what is shown is styled again, when it is next drawn, which for a view
    // far down a long source means every line above it.
    const Styler::TWordChange &change = fStyler.LastWordChange();
    // Only text before the styled end needs checking, because whatever lies beyond it is styled
    // fresh when it is drawn.
    const long styled = ed->SendScintilla(Sci::SCI_GETENDSTYLED);
    if (change.all || !RestyleLinesWith(change.words, styled))
        ed->SendScintilla(Sci::SCI_STARTSTYLING, 0L, 0x1fL);
    ed->viewport()->update();
}

// Returning true with nothing to search leaves Restyle without a full restart. A false return
// makes Restyle fall back to restyling the whole text.
bool BasicLexer::RestyleLinesWith(const std::vector<std::string> &words, long styled)
{
    constexpr size_t MostLines = 1000;
    QsciScintilla *ed = editor();
    if (styled <= 0 || words.empty())
        return true;
    const char *text = reinterpret_cast<const char *>(ed->SendScintilla(Sci::SCI_GETRANGEPOINTER, 0UL, styled));
    const std::string_view styledText(text, size_t(styled));
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : c; };
    std::vector<long> lines;
    for (const std::string &word : words) {
        if (word.empty())
            continue;
        // The hash and the equality both lower ASCII letters, so they agree and matching ignores
        // case. Matches are substrings rather than whole words, so an extra line may be restyled,
        // which costs time but does not change the result.
        const std::boyer_moore_horspool_searcher search(word.begin(), word.end(),
                                                        [&](char c) { return std::hash<char>()(lower(c)); },
                                                        [&](char a, char b) { return lower(a) == lower(b); });
        for (auto at = styledText.begin(); at != styledText.end();) {
            const auto found = std::search(at, styledText.end(), search);
            if (found == styledText.end())
                break;
            lines.push_back(ed->SendScintilla(Sci::SCI_LINEFROMPOSITION, static_cast<unsigned long>(found - styledText.begin())));
            // The limit counts matches before duplicates are removed, so a single line with many
            // hits can also trigger the full restyle.
            if (lines.size() > MostLines)
                return false;
            // The search skips past each match, so overlapping matches on a line are counted once.
            at = found + long(word.size());
        }
    }
    std::sort(lines.begin(), lines.end());
    lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
    // The +1 keeps end above start even for an empty line, while end - 1 still falls on that line.
    // styleText also steps back one line, so each call styles two lines.
    for (long line : lines)
        styleText(int(ed->SendScintilla(Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line))),
                  int(ed->SendScintilla(Sci::SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line))) + 1);
    // Styling a line moves the styled end to it: what lay styled beyond stays so.
    ed->SendScintilla(Sci::SCI_STARTSTYLING, static_cast<unsigned long>(styled), 0x1fL);
    return true;
}

// The old editor's signals and filter are dropped before the base class switches editors. The new
// editor counts as styled for the current words, and ApplyStyles runs again so its brace colour is
// set.
void BasicLexer::setEditor(QsciScintilla *ed)
{
    if (QsciScintilla *old = editor()) {
        disconnect(old, nullptr, this, nullptr);
        old->removeEventFilter(this);
    }
    FollowWords(false);
    QsciLexerCustom::setEditor(ed);
    if (!ed)
        return;
    fWordsStyled = fStyler.WordsGeneration();
    ed->installEventFilter(this);
    FollowWords(ed->isVisible());
    connect(ed, &QsciScintilla::SCN_CHARADDED, this, &BasicLexer::OnCharAdded);
    connect(ed, &QsciScintilla::userListActivated, this, &BasicLexer::OnListActivated);
    ApplyStyles();
}

// Calls that match the current state do nothing, so the signal is never connected twice.
// std::exchange clears the handle, so bool(fFollowing) turns false again once disconnected.
void BasicLexer::FollowWords(bool follow)
{
    if (follow == bool(fFollowing))
        return;
    if (follow)
        fFollowing = connect(&fStyler, &Styler::wordsChanged, this, &BasicLexer::Restyle);
    else
        disconnect(std::exchange(fFollowing, {}));
}

bool BasicLexer::eventFilter(QObject *watched, QEvent *event)
{
    // An editor out of sight does not follow the words: opening many pages changes them once for
    // each, and every page behind would search its text each time. Shown again, it is styled
    // anew when they changed meanwhile.
    if (watched == editor() && (event->type() == QEvent::Show || event->type() == QEvent::Hide)) {
        const bool shown = event->type() == QEvent::Show;
        FollowWords(shown);
        if (shown && fWordsStyled != fStyler.WordsGeneration()) {
            fWordsStyled = fStyler.WordsGeneration();
            editor()->SendScintilla(Sci::SCI_STARTSTYLING, 0L, 0x1fL);
        }
    }
    // Show and Hide are only observed: the base filter still receives every event.
    return QsciLexerCustom::eventFilter(watched, event);
}

void BasicLexer::styleText(int start, int end)
{
    QsciScintilla *ed = editor();
    if (!ed || end <= start)
        return;
    // Resume from the line before the change, with the state that line's predecessor left.
    int firstLine = int(ed->SendScintilla(Sci::SCI_LINEFROMPOSITION, long(start)));
    if (firstLine > 0)
        --firstLine;
    const int lastLine = int(ed->SendScintilla(Sci::SCI_LINEFROMPOSITION, long(end - 1)));
    const int lineCount = int(ed->SendScintilla(Sci::SCI_GETLINECOUNT));
    const long from = ed->SendScintilla(Sci::SCI_POSITIONFROMLINE, long(firstLine));
    // Ending at the next line's start, or at the document's end, means only whole lines are
    // scanned, each with its line end.
    const long to = lastLine + 1 < lineCount ? ed->SendScintilla(Sci::SCI_POSITIONFROMLINE, long(lastLine + 1))
                                             : ed->SendScintilla(Sci::SCI_GETLENGTH);
    const std::size_t length = std::size_t(to - from);
    if (length == 0)
        return;

    // At the document's start there is no open comment, no open Asm block and a depth of 0.
    int state = firstLine > 0 ? int(ed->SendScintilla(Sci::SCI_GETLINESTATE, long(firstLine - 1))) : 0;
    const char *text = reinterpret_cast<const char *>(
        ed->SendScintilla(Sci::SCI_GETRANGEPOINTER, static_cast<unsigned long>(from), long(length)));
    // The buffer is kept between calls and only resized, so repeated small edits do not allocate.
    fStyles.resize(length);

    struct LineResult { int level; int state; };
    std::vector<LineResult> lines;
    lines.reserve(std::size_t(lastLine - firstLine + 1));
    std::size_t pos = 0;
    // A lone \r, a lone \n or a \r\n pair ends a line, and those bytes are handed to the scanner
    // as part of that line.
    while (pos < length) {
        std::size_t next = pos;
        while (next < length && text[next] != '\n' && text[next] != '\r')
            ++next;
        if (next < length && text[next] == '\r')
            ++next;
        if (next < length && text[next] == '\n')
            ++next;
        const LineScan scan = fScanner.scanLine(text + pos, next - pos,
                                                {(state & kInCommentBit) != 0, (state & kInAsmBit) != 0},
                                                fStyles.data() + pos);
        const int depth = state >> kDepthShift;
        // The level uses the depth before the line, and the line is a fold header when it opens
        // more regions than it closes. Example: depth 2 and a line with foldChange +1 give level
        // BASE + 2 with the header flag, and a stored state of 3 << 2 = 12. Extra closers stop the
        // depth at 0.
        const int after = std::max(0, depth + scan.foldChange);
        int level = Sci::SC_FOLDLEVELBASE + depth;
        if (scan.foldChange > 0)
            level |= Sci::SC_FOLDLEVELHEADERFLAG;
        state = (after << kDepthShift) | (scan.after.inBlockComment ? kInCommentBit : 0) |
                (scan.after.inAsm ? kInAsmBit : 0);
        lines.push_back({level, state});
        pos = next;
    }

    // The user's own folds join the folds of the text.
    const auto *memo = qobject_cast<const CodeEditor *>(ed);
    int line = firstLine;
    for (const LineResult &result : lines) {
        // Only a CodeEditor can merge in user folds; any other editor takes the level from the
        // text as it is.
        const int level = memo ? memo->MergedFoldLevel(line, result.level & Sci::SC_FOLDLEVELNUMBERMASK,
                                                       result.level & Sci::SC_FOLDLEVELHEADERFLAG)
                               : result.level;
        // Fold levels are written only when they differ, but the line state is written on every
        // pass so later lines can resume from it.
        if (int(ed->SendScintilla(Sci::SCI_GETFOLDLEVEL, long(line))) != level)
            ed->SendScintilla(Sci::SCI_SETFOLDLEVEL, static_cast<unsigned long>(line), long(level));
        ed->SendScintilla(Sci::SCI_SETLINESTATE, static_cast<unsigned long>(line), long(result.state));
        ++line;
    }
    ed->SendScintilla(Sci::SCI_STARTSTYLING, static_cast<unsigned long>(from), 0x1fL);
    ed->SendScintilla(Sci::SCI_SETSTYLINGEX, static_cast<unsigned long>(length),
                      static_cast<const char *>(fStyles.data()));
}

// Walks back over word bytes but never past the start of the caret's line; an editor must be
// attached.
int BasicLexer::WordStart(int position) const
{
    QsciScintilla *ed = editor();
    const int lineStart = int(ed->SendScintilla(Sci::SCI_POSITIONFROMLINE,
                                                ed->SendScintilla(Sci::SCI_LINEFROMPOSITION, long(position))));
    int start = position;
    while (start > lineStart && isWordByte(char(ed->SendScintilla(Sci::SCI_GETCHARAT, long(start - 1)))))
        --start;
    return start;
}

bool BasicLexer::ShowCompletionList()
{
    QsciScintilla *ed = editor();
    if (!ed)
        return false;
    const int caret = int(ed->SendScintilla(Sci::SCI_GETCURRENTPOS));
    const int start = WordStart(caret);
    const QString typed = ed->text(start, caret);
    QStringList matches;
    // An empty prefix matches every completion word; Scintilla then sorts the list and ignores
    // case.
    for (const QString &word : fStyler.CompletionWords())
        if (word.startsWith(typed, Qt::CaseInsensitive))
            matches << word;
    if (matches.isEmpty())
        return false;
    ed->SendScintilla(Sci::SCI_AUTOCSETIGNORECASE, 1L);
    ed->SendScintilla(Sci::SCI_AUTOCSETORDER, long(Sci::SC_ORDER_PERFORMSORT));
    ed->showUserList(kCompletionListId, matches);
    return true;
}

void BasicLexer::OnListActivated(int id, const QString &entry)
{
    QsciScintilla *ed = editor();
    if (id != kCompletionListId || !ed)
        return;
    const int caret = int(ed->SendScintilla(Sci::SCI_GETCURRENTPOS));
    const int start = WordStart(caret);
    // The typed prefix, from WordStart up to the caret, is replaced by the word the styler builds
    // from that prefix and the chosen entry.
    const QString word = fStyler.CompletedWord(ed->text(start, caret), entry);
    ed->SendScintilla(Sci::SCI_SETSEL, static_cast<unsigned long>(start), long(caret));
    ed->replaceSelectedText(word);
}

void BasicLexer::CorrectWordBefore(int end)
{
    QsciScintilla *ed = editor();
    const int start = WordStart(end);
    if (start == end)
        return;
    // Comments, strings and numbers keep what was typed.
    ed->SendScintilla(Sci::SCI_COLOURISE, long(start), long(end));
    const int style = int(ed->SendScintilla(Sci::SCI_GETSTYLEAT, long(start)));
    if (style == scComment || style == scNumber || style == scElement(hiString))
        return;
    const QString word = ed->text(start, end);
    const QByteArray corrected = fStyler.CheckKeyword(word).toUtf8();
    // Only the letter case changes, so the caret and everything after the word stay put.
    if (corrected == word.toUtf8() || corrected.size() != end - start)
        return;
    ed->SendScintilla(Sci::SCI_SETTARGETSTART, static_cast<unsigned long>(start));
    ed->SendScintilla(Sci::SCI_SETTARGETEND, static_cast<unsigned long>(end));
    ed->SendScintilla(Sci::SCI_REPLACETARGET, static_cast<unsigned long>(corrected.size()), corrected.constData());
}

void BasicLexer::OnCharAdded(int ch)
{
    QsciScintilla *ed = editor();
    if (!ed)
        return;
    // Only an ASCII byte that is not a word byte ends a word, so letters, digits, "$", "#" and
    // UTF-8 bytes never trigger correction.
    if (fAutoCorrect && ch > 0 && ch < 0x80 && !isWordByte(char(ch))) {
        const int caret = int(ed->SendScintilla(Sci::SCI_GETCURRENTPOS));
        int end = caret - 1;
        if (ch == '\n' || ch == '\r') {
            // The word ended the line before the new one.
            const long line = ed->SendScintilla(Sci::SCI_LINEFROMPOSITION, long(caret));
            // After a line break, the word to correct ends the previous line, at that line's end
            // position.
            end = line > 0 ? int(ed->SendScintilla(Sci::SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line - 1)))
                           : caret - 1;
        }
        if (end > 0)
            CorrectWordBefore(end);
    }
    // A ")" or a line end closes any open hint, and neither can start a new one.
    if (ch == ')' || ch == '\n' || ch == '\r') {
        ed->SendScintilla(Sci::SCI_CALLTIPCANCEL);
        return;
    }
    if (ch != ' ' || !fParameterHints)
        return;
    // blank is the position of the space just typed, so the word before it is the one whose hint
    // is shown.
    const int blank = int(ed->SendScintilla(Sci::SCI_GETCURRENTPOS)) - 1;
    const int start = WordStart(blank);
    if (start == blank)
        return;
    // No hints for words inside comments and strings.
    ed->SendScintilla(Sci::SCI_COLOURISE, long(start), long(blank));
    const int style = int(ed->SendScintilla(Sci::SCI_GETSTYLEAT, long(start)));
    if (style == scComment || style == scElement(hiString))
        return;
    QString hint = fStyler.HintFor(ed->text(start, blank));
    if (hint.isEmpty())
        return;
    // The styler's hints mark line breaks as <BR>, and the call tip needs real line breaks
    // instead.
    hint.replace(QLatin1String("<BR>"), QLatin1String("\n"));
    ed->SendScintilla(Sci::SCI_CALLTIPSHOW, static_cast<uintptr_t>(start), hint.toUtf8().constData());
}

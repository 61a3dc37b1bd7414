#define PCRE2_CODE_UNIT_WIDTH 8
#include "language/CompiledExpression.h"

#include <pcre2.h>

#include <QtGlobal>

namespace {

// Far above what any line of real source needs with the analyser's patterns, far below a hang.
constexpr uint32_t kMatchLimit = 1'000'000;
constexpr uint32_t kDepthLimit = 10'000;

PCRE2_SPTR bytes(const QByteArray &a) { return reinterpret_cast<PCRE2_SPTR>(a.constData()); }

bool isLineStart(const QByteArray &s, qsizetype pos)
{
    if (pos == 0)
        return true;
    const char before = s[pos - 1];
    if (before == '\n')
        return true;
    // A CR followed by LF is one line end: no line starts between the two.
    return before == '\r' && (pos == s.size() || s[pos] != '\n');
}

}  // namespace

CompiledExpression::CompiledExpression(const char *pattern, uint32_t options, Jit jit)
{
    pcre2_compile_context *context = pcre2_compile_context_create(nullptr);
    pcre2_set_newline(context, PCRE2_NEWLINE_ANYCRLF);
    int error = 0;
    PCRE2_SIZE errorOffset = 0;
    code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern), PCRE2_ZERO_TERMINATED, options | PCRE2_UTF,
                         &error, &errorOffset, context);
    pcre2_compile_context_free(context);
    // The patterns are fixed text of this program: one that does not compile is a programming error.
    Q_ASSERT_X(code, "CompiledExpression", pattern);
    if (code && jit == Jit::On)
        jitCompiled = pcre2_jit_compile(code, PCRE2_JIT_COMPLETE) == 0;
    limits = pcre2_match_context_create(nullptr);
    pcre2_set_match_limit(limits, kMatchLimit);
    pcre2_set_depth_limit(limits, kDepthLimit);
}

CompiledExpression::~CompiledExpression()
{
    pcre2_match_context_free(limits);
    pcre2_code_free(code);
}

bool CompiledExpression::matches(const QString &text) const
{
    if (!code)
        return false;
    const QByteArray utf8 = text.toUtf8();
    pcre2_match_data *data = pcre2_match_data_create_from_pattern(code, nullptr);
    const int rc = pcre2_match(code, bytes(utf8), utf8.size(), 0, 0, data, limits);
    pcre2_match_data_free(data);
    return rc >= 0;
}

CompiledExpression::Scratch::Scratch() : data(pcre2_match_data_create(8, nullptr)) {}

CompiledExpression::Scratch::~Scratch() { pcre2_match_data_free(data); }

std::optional<CompiledExpression::Capture> CompiledExpression::firstCapture(QByteArrayView subject,
                                                                            Scratch &scratch) const
{
    if (!code)
        return std::nullopt;
    const auto *bytes = reinterpret_cast<PCRE2_SPTR>(subject.data());
    const auto size = PCRE2_SIZE(subject.size());
    // Straight into the compiled code when there is some: this runs once per line of a page.
    const int rc = jitCompiled ? pcre2_jit_match(code, bytes, size, 0, 0, scratch.data, limits)
                               : pcre2_match(code, bytes, size, 0, PCRE2_NO_UTF_CHECK, scratch.data, limits);
    if (rc < 0)
        return std::nullopt;
    const PCRE2_SIZE *ovector = pcre2_get_ovector_pointer(scratch.data);
    Capture capture;
    if (rc >= 2 && ovector[2] != PCRE2_UNSET) {
        capture.start = qsizetype(ovector[2]);
        capture.length = qsizetype(ovector[3] - ovector[2]);
    }
    return capture;
}

QString CompiledExpression::captured(const SearchText &text, const Capture &capture)
{
    return QString::fromUtf8(text.bytes().constData() + capture.start, capture.length);
}

QList<CompiledExpression::Capture> CompiledExpression::captures(const SearchText &text) const
{
    const QByteArray &utf8 = text.bytes();
    QList<Capture> found;
    if (!code)
        return found;
    pcre2_match_data *data = pcre2_match_data_create_from_pattern(code, nullptr);
    const PCRE2_SIZE *ovector = pcre2_get_ovector_pointer(data);
    const qsizetype size = utf8.size();
    qsizetype offset = 0;
    auto nextLineStart = [&](qsizetype pos) {
        do
            ++pos;
        while (pos < size && !isLineStart(utf8, pos));
        return pos;
    };
    const uint32_t checked = PCRE2_NO_UTF_CHECK;
    while (offset <= size) {
        int rc = pcre2_match(code, bytes(utf8), size, offset, checked, data, limits);
        if (rc < 0 && rc != PCRE2_ERROR_NOMATCH) {
            // Some start position after `offset` ran into the limits. Go on line by line, anchored,
            // so that only the line that cannot be decided is given up.
            qsizetype line = isLineStart(utf8, offset) ? offset : nextLineStart(offset);
            rc = PCRE2_ERROR_NOMATCH;
            while (line < size) {
                rc = pcre2_match(code, bytes(utf8), size, line, PCRE2_ANCHORED | checked, data, limits);
                if (rc >= 0)
                    break;
                rc = PCRE2_ERROR_NOMATCH;
                line = nextLineStart(line);
            }
        }
        if (rc < 0)
            break;
        const qsizetype start = qsizetype(ovector[0]);
        qsizetype end = qsizetype(ovector[1]);
        Capture capture;
        if (rc >= 2 && ovector[2] != PCRE2_UNSET) {
            capture.start = qsizetype(ovector[2]);
            capture.length = qsizetype(ovector[3] - ovector[2]);
        }
        found.append(capture);
        if (end == start) {
            // An empty match must not be found again at the same place: step over one character.
            if (end == size)
                break;
            do
                ++end;
            while (end < size && (uchar(utf8[end]) & 0xC0) == 0x80);
        }
        offset = end;
    }
    pcre2_match_data_free(data);
    return found;
}

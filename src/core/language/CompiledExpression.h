#pragma once
// One PCRE2 expression, compiled once (through the JIT when the library offers it) and matched
// under a match limit and a depth limit, so that no subject can make a search run away.
#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

struct pcre2_real_code_8;
struct pcre2_real_match_context_8;
struct pcre2_real_match_data_8;

// Text to search: UTF-8 made from a QString (which always gives valid UTF-8), so that searches
// need not check it again.
class SearchText {
public:
    SearchText() = default;
    explicit SearchText(const QString &text) : utf8(text.toUtf8()) {}
    const QByteArray &bytes() const { return utf8; }

private:
    QByteArray utf8;
};

class CompiledExpression {
public:
    enum class Jit { On, Off };
    // Group 1 of one match, as a byte span of the UTF-8 text (empty when the group is unset).
    struct Capture {
        qsizetype start = 0;
        qsizetype length = 0;
    };

    // `options` are PCRE2 compile options; UTF and any-CR/LF line ends are always added.
    CompiledExpression(const char *pattern, uint32_t options, Jit jit = Jit::On);
    ~CompiledExpression();
    CompiledExpression(const CompiledExpression &) = delete;
    CompiledExpression &operator=(const CompiledExpression &) = delete;

    bool usesJit() const { return jitCompiled; }

    // Room for the results of many searches in a row, so that each needs no allocation.
    class Scratch {
    public:
        Scratch();
        ~Scratch();
        Scratch(const Scratch &) = delete;
        Scratch &operator=(const Scratch &) = delete;
        pcre2_real_match_data_8 *data = nullptr;
    };

    // True when the expression matches somewhere in the text.
    bool matches(const QString &text) const;
    // Group 1 of the first match in the UTF-8 subject (valid UTF-8, as made from a QString), or
    // nothing without a match or when the limits are hit.
    std::optional<Capture> firstCapture(QByteArrayView subject, Scratch &scratch) const;
    // Group 1 of every match in the subject, in order; each search starts where the previous match
    // ended, on the whole subject. A line on which the limits are hit counts as a line without a
    // match, and the search goes on with the next line (for expressions whose matches begin at a
    // line start, as every item expression's does).
    QList<Capture> captures(const SearchText &text) const;
    static QString captured(const SearchText &text, const Capture &capture);

private:
    pcre2_real_code_8 *code = nullptr;
    pcre2_real_match_context_8 *limits = nullptr;
    bool jitCompiled = false;
};

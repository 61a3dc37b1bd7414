#include "language/BasicScanner.h"

#include "language/Styler.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace {

enum CharClass : unsigned char { ccWord, ccSpace, ccDelimiter, ccParenthesis, ccQuote, ccApostrophe, ccLineEnd };

constexpr std::array<unsigned char, 256> makeClasses()
{
    std::array<unsigned char, 256> classes{};
    for (int c = 0; c < 32; ++c)
        classes[c] = ccSpace;
    for (unsigned char c : std::string_view(",;:.!=+-*\\/^%<>"))
        classes[c] = ccDelimiter;
    for (unsigned char c : std::string_view("(){}[]"))
        classes[c] = ccParenthesis;
    classes[' '] = ccDelimiter;
    classes['"'] = ccQuote;
    classes['\''] = ccApostrophe;
    classes['\r'] = ccLineEnd;
    classes['\n'] = ccLineEnd;
    return classes;
}
constexpr std::array<unsigned char, 256> kClasses = makeClasses();

inline unsigned char classOf(char c) { return kClasses[static_cast<unsigned char>(c)]; }

constexpr char element(int index) { return char(scElementBase + index); }

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool isHexDigit(char c)
{
    return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// "$" with hexadecimal digits, or a word that starts with a digit.
bool isNumber(const char *word, std::size_t length)
{
    if (isDigit(word[0]))
        return true;
    if (word[0] != '$' || length < 2)
        return false;
    for (std::size_t i = 1; i < length; ++i)
        if (!isHexDigit(word[i]))
            return false;
    return true;
}

// +1 for a region start word, -1 for an end word, 0 otherwise (word in lower case).
int regionWord(std::string_view word)
{
    static const struct { std::string_view word; int change; } kWords[] = {
        {"proc", 1}, {"isr", 1}, {"do", 1}, {"select", 1}, {"while", 1}, {"repeat", 1},
        {"for", 1}, {"if", 1}, {"$if", 1}, {"$ifdef", 1}, {"$ifndef", 1}, {"sub", 1},
        {"endproc", -1}, {"endisr", -1}, {"loop", -1}, {"endselect", -1}, {"wend", -1},
        {"until", -1}, {"next", -1}, {"endif", -1}, {"$endif", -1}, {"endsub", -1}};
    for (const auto &entry : kWords)
        if (entry.word == word)
            return entry.change;
    return 0;
}

// Regions open and close at the first word of a statement: the line's start or after a ":".
// A name directly followed by ":" at the line's start is a label, whatever its name ("Loop:").
// An "If ... Then" with a statement after its Then is complete on its own line, and an "EndIf"
// first closes an If of its own line ("If x Then : y = 1 : EndIf" leaves the folds as they were).
// The words after Then and Else begin statements too, so a block opened and closed there
// ("If x Then For i = 1 To 3 : y = i : Next") leaves the folds as they were. So do the words
// after the Then of an ElseIf ("ElseIf x Then For i = 1 To 3 : Next"), which belongs to an If
// of an earlier line and so neither opens nor closes a region itself.
// An "Asm" beginning a statement opens assembler text, which runs to a line that begins with
// "EndAsm": its words are assembler's (a label "Loop", a "while" of its own) and no region's.
class FoldTracker {
public:
    explicit FoldTracker(bool inAsm) : asmOpen(inAsm) {}

    void word(std::string_view lowerWord, bool colonFollows)
    {
        if (asmOpen) {
            if (lineStart && lowerWord == "endasm")
                asmOpen = false;
            statementStart = false;
            lineStart = false;
            return;
        }
        const bool firstAfterThen = afterThen || afterElseIfThen;
        statementAfterThen();
        const bool opensStatement = (statementStart || firstAfterThen) && !(lineStart && colonFollows);
        if (opensStatement) {
            if (lowerWord == "if")
                openIf();
            else if (lowerWord == "endif" && ifs > 0)
                --ifs;
            else
                change += regionWord(lowerWord);
        } else if (lowerWord == "then" && !afterThen) {
            if (elseIfWaits)
                afterElseIfThen = true;
            else if (ifs > 0)
                afterThen = true;
            elseIfWaits = false;
        }
        if (opensStatement && lowerWord == "elseif")
            elseIfWaits = true;
        if (opensStatement && lowerWord == "asm")
            asmOpen = true;
        statementStart = lowerWord == "else";
        lineStart = false;
    }
    void symbol(char c)
    {
        if (c == ' ')
            return;
        lineStart = false;
        if (asmOpen)
            return;
        if (c == ':') {
            statementStart = true;
            afterThen = false;  // "Then :" begins a block If that goes on after the colon
            afterElseIfThen = false;
            elseIfWaits = false;
        } else {
            statementStart = false;
            statementAfterThen();
        }
    }
    // Block Ifs still open count as opened regions; an If complete on its line counts nothing.
    int result() const
    {
        int open = 0;
        for (int i = 0; i < ifs; ++i)
            open += (singleLine >> i) & 1u ? 0 : 1;
        return change + open;
    }
    bool inAsm() const { return asmOpen; }

private:
    static constexpr int kMaxIfs = 32;  // Ifs of one line followed one by one; more open a region each

    void openIf()
    {
        if (ifs == kMaxIfs) {
            ++change;
            return;
        }
        singleLine &= ~(1u << ifs);
        ++ifs;
        afterThen = false;
    }
    // Something other than ":" after the latest If's Then: that If is complete on its line.
    void statementAfterThen()
    {
        if (afterThen && ifs > 0)
            singleLine |= 1u << (ifs - 1);
        afterThen = false;
        afterElseIfThen = false;
    }

    int change = 0;
    bool lineStart = true;
    bool statementStart = true;
    int ifs = 0;                  // Ifs of this line not yet closed on it, innermost last
    std::uint32_t singleLine = 0; // bit i: the i-th of them is complete on its line
    bool afterThen = false;       // the latest If's Then came, and nothing but ":" since
    bool elseIfWaits = false;     // an ElseIf began a statement and its Then has not come yet
    bool afterElseIfThen = false; // that Then came, and nothing since
    bool asmOpen;                 // inside assembler text
};

}  // namespace

LineScan BasicScanner::scanLine(const char *text, std::size_t length, LineCarry before, char *styles) const
{
    FoldTracker folds(before.inAsm);
    bool inBlockComment = before.inBlockComment;
    char shortWord[64];
    std::string longWord;  // a name of any length is coloured; few are longer than the buffer

    std::size_t i = 0;
    while (i < length) {
        if (inBlockComment) {
            const std::size_t start = i;
            while (i < length && !(text[i] == '*' && i + 1 < length && text[i + 1] == ')'))
                ++i;
            if (i < length) {
                i += 2;
                inBlockComment = false;
            }
            std::memset(styles + start, scComment, i - start);
            continue;
        }
        const char c = text[i];
        const unsigned char cls = classOf(c);
        if (cls == ccParenthesis && c == '(' && i + 1 < length && text[i + 1] == '*') {
            styles[i] = styles[i + 1] = scComment;
            i += 2;
            inBlockComment = true;
            continue;
        }
        switch (cls) {
        case ccSpace:
            styles[i++] = scDefault;
            continue;
        case ccLineEnd:
            styles[i++] = element(hiDelimiters);
            continue;
        case ccDelimiter:
            styles[i++] = element(hiDelimiters);
            folds.symbol(c);
            continue;
        case ccParenthesis:
            styles[i++] = element(hiParenthesis);
            folds.symbol(c);
            continue;
        case ccApostrophe:
            std::memset(styles + i, scComment, length - i);
            // A line comment runs to the end, but the line end keeps its own style.
            while (i < length && classOf(text[i]) != ccLineEnd)
                ++i;
            continue;
        case ccQuote: {
            // An unclosed string ends with its line rather than colouring the rest of the file.
            const std::size_t start = i++;
            while (i < length && text[i] != '"' && classOf(text[i]) != ccLineEnd)
                ++i;
            if (i < length && text[i] == '"')
                ++i;
            std::memset(styles + start, element(hiString), i - start);
            folds.symbol(c);
            continue;
        }
        default:
            break;
        }

        const std::size_t start = i;
        while (i < length && classOf(text[i]) == ccWord)
            ++i;
        const std::size_t wordLength = i - start;
        if (wordLength > sizeof shortWord)
            longWord.resize(wordLength);
        char *lower = wordLength > sizeof shortWord ? longWord.data() : shortWord;
        for (std::size_t k = 0; k < wordLength; ++k) {
            const char w = text[start + k];
            lower[k] = (w >= 'A' && w <= 'Z') ? char(w + 32) : w;
        }
        const std::string_view word(lower, wordLength);
        const int style = fStyler.WordStyle(word);
        const char wordStyle = style >= 0 ? element(style)
                             : isNumber(text + start, wordLength) ? char(scNumber) : char(scDefault);
        std::memset(styles + start, wordStyle, wordLength);

        folds.word(word, i < length && text[i] == ':');
    }
    return {{inBlockComment, folds.inAsm()}, folds.result()};
}

#pragma once
// The BASIC syntax definition that every editor shares: the seventeen element styles with
// their colours and words, the keyword database's keywords and parameter hints, the fold
// regions, and the letter case word completion gives. One instance lives as long as the
// program; each editor's lexer reads it (a QScintilla lexer serves only one editor).
#include "settings/Settings.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

// Element style indexes of the word classes.
enum THighlighterItem {
    hiDeclares, hiDeviceName, hiIdentifier, hiInternalVal, hiASM, hiImportant, hiMacro,
    hiQMXKwd, hiUserKw, hiParenthesis, hiPreProc, hiPreProcDefine, hiSFR, hiSFRBitName
};
// The element styles after the word classes.
enum { hiString = 14, hiSymbol = 15, hiDelimiters = 16 };

enum class TStyleKind { Keyword, Symbol, Bracket };

struct StyleElement {
    QString Caption;
    TStyleKind Kind = TStyleKind::Keyword;
    FontDetail Font;
    QStringList Words;   // keyword styles: one word per entry
    QString Symbols;     // symbol styles: the characters
};

struct FoldRegion {
    QString Start;
    QString End;
};

class Styler : public QObject {
    Q_OBJECT
public:
    static constexpr int ElementCount = 17;

    // Colours from the highlight record, the highlight background and completion case from the
    // editor preferences; `databasePath` is the compiler installation's "database.mcd".
    Styler(const HighlightStyle &highlights, const EditorPreferences &prefs,
                      const QString &databasePath, QObject *parent = nullptr);

    QString Version() const { return FVersion; }
    static QString StylerName() { return QStringLiteral("Tavrin Basic"); }
    static QString Description() { return QStringLiteral("QMX Basic"); }
    static QString DefaultExtension() { return QStringLiteral(".bas"); }
    static QString Extensions() { return QStringLiteral("bas;inc"); }

    // Reads the keyword database into the keyword and hint lists. True when it was read.
    bool BuildKeywordList(const QString &databasePath);
    // The names of the keywords of exactly this class, CR LF between them.
    QString GetKeywords(const QString &highlighterClass) const;
    // The hint lines, CR LF between them.
    QString GetHints() const;
    // The completed word in the letter case it takes; the word as typed when it is nobody's.
    QString CheckKeyword(const QString &word) const;
    // The word a completion list entry becomes when the user typed `typed` of it.
    QString CompletedWord(const QString &typed, const QString &entry) const;

    // Style `index` takes the font style, then the colour, then the background.
    void UpdateHighlighter(const FontDetail &value, int index);
    void SetCommentStyle(const FontDetail &value);
    void SetNumberStyle(const FontDetail &value);
    void SetAutoformat(tFormat value) { fAutoformat = value; }
    // The editor font and page colour every style is drawn with (styles without a background
    // of their own show the page colour).
    void SetEditorFont(const QString &name, int size);
    void SetPageColour(TColorRef colour);
    QString FontName() const { return fFontName; }
    int FontSize() const { return fFontSize; }
    TColorRef PageColour() const { return fPageColour; }
    tFormat Autoformat() const { return fAutoformat; }

    // The page lists (device, identifiers, defines, registers, bit names, constants): the page
    // that writes them last is the one they show.
    void SetWords(int index, const QStringList &words);
    // Several lists at once: the word table is built again once, and the lexers told once.
    void SetWords(std::initializer_list<std::pair<int, const QStringList &>> lists);

    const StyleElement &ElementStyle(int index) const { return fStyles.at(index); }
    const FontDetail &CommentStyle() const { return fComment; }
    const FontDetail &NumberStyle() const { return fNumber; }
    TColorRef HighlightColor() const { return fHighlightColor; }
    const QStringList &Keywords() const { return fKeywords; }
    const QStringList &Hints() const { return fHints; }
    // The hint line of a word, found without regard to case; empty when it has none.
    QString HintFor(const QString &word) const;
    // Every word completion offers, sorted without regard to case, each once.
    QStringList CompletionWords() const;
    static const QList<FoldRegion> &FoldRegions();

    // The element style of a word given in ASCII lower case; -1 when it is in no list.
    // A word in several lists takes the lowest style.
    int WordStyle(std::string_view lowerWord) const;
    // The words (ASCII lower case) whose style the last change of the lists changed; every word
    // may have changed when the last change was not a change of page lists.
    struct TWordChange {
        bool all = true;
        std::vector<std::string> words;
    };
    const TWordChange &LastWordChange() const { return fLastChange; }
    // Counts the changes of the word lists: whoever missed wordsChanged can tell it did.
    quint64 WordsGeneration() const { return fWordsGeneration; }

signals:
    void stylesChanged();
    void wordsChanged();

private:
    QString FindWord(const QString &word) const;
    void RebuildWordTable();
    // Moves the words that the list at `index` lost or gained, and notes those whose style changed.
    void ChangeWords(int index, const QStringList &before, const QStringList &after);

    struct WordHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
    };

    const QString FVersion = QStringLiteral("2.0");
    QList<StyleElement> fStyles;
    FontDetail fComment;
    FontDetail fNumber;
    TColorRef fHighlightColor = clNone;
    QString fFontName;
    int fFontSize = 10;
    TColorRef fPageColour = 0xFFFFFF;
    tFormat fAutoformat = fmDatabase;
    QStringList fKeywords;
    QStringList fHints;
    // Per word, how often each list holds it; its style is the lowest list that does.
    struct WordEntry {
        std::array<quint32, ElementCount> count{};
        uint32_t lists = 0;  // one bit per list that holds it
    };
    std::unordered_map<std::string, WordEntry, WordHash, std::equal_to<>> fWordTable;
    TWordChange fLastChange;
    quint64 fWordsGeneration = 0;
};

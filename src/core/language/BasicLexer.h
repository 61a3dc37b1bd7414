#pragma once
// One editor's view of the shared BASIC styler: colours its text, sets its fold levels, offers
// word completion in the styler's letter case and shows parameter hints. Styling resumes from
// the line before an edit, carrying the block-comment state and fold depth in each line's state,
// so a long source is never rescanned from the top.
#include "language/BasicScanner.h"

#include <Qsci/qscilexercustom.h>

#include <vector>

class Styler;

class BasicLexer : public QsciLexerCustom {
    Q_OBJECT
public:
    // The styler is the program's one instance and outlives every editor.
    explicit BasicLexer(Styler &styler, QObject *parent = nullptr);

    const char *language() const override { return "Tavrin Basic"; }
    QString description(int style) const override;
    const char *wordCharacters() const override;
    bool caseSensitive() const override { return false; }
    void styleText(int start, int end) override;
    void setEditor(QsciScintilla *editor) override;

    // Shows the completion list for the word before the caret; false when nothing matches.
    bool ShowCompletionList();
    void SetParameterHints(bool enabled) { fParameterHints = enabled; }
    bool ParameterHints() const { return fParameterHints; }
    // A word ended by a blank, a symbol or a line end takes the letter case the styler gives it.
    void SetAutoCorrect(bool enabled) { fAutoCorrect = enabled; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ApplyStyles();
    void Restyle();
    // Restyles on every change of the words while `follow`.
    void FollowWords(bool follow);
    // Styles again the lines before `styled` that hold one of the words (ASCII lower case, found
    // without regard to case) and keeps the rest as styled; false when too many lines hold them.
    bool RestyleLinesWith(const std::vector<std::string> &words, long styled);
    void OnCharAdded(int ch);
    void OnListActivated(int id, const QString &entry);
    int WordStart(int position) const;
    void CorrectWordBefore(int end);

    Styler &fStyler;
    BasicScanner fScanner;
    std::vector<char> fStyles;
    bool fParameterHints = true;
    bool fAutoCorrect = true;
    QMetaObject::Connection fFollowing;
    quint64 fWordsStyled = 0;  // the styler's words generation the text was last styled for
};

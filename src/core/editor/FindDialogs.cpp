/*
 * Gives a QsciScintilla control modeless find and replace dialogs that share one form.
 * TextSearchDialog builds the form, reads the options from its widgets and runs FindNext. FindNext
 * turns the control's UTF-8 byte positions into character indices, searches with TextSearch, then
 * turns the match back into byte positions to select it. Subclasses add rows and buttons, then
 * call finishLayout, which adds Cancel and sets the tab order; after each successful find, the
 * Found hook runs. FindTextDialog uses Found to mark every match with an indicator, and
 * ReplaceTextDialog replaces the selection or every match.
 */
#include "editor/FindDialogs.h"

#include "CodeEditor.h"
#include "Prompter.h"

#include <Qsci/qsciscintilla.h>

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The indicator that marks every match while the find dialog shows.
constexpr int FoundIndicator = 20;

// Scintilla positions count bytes of UTF-8; the search counts characters of the text.
qsizetype charIndex(const QByteArray &bytes, long pos)
{
    // A negative position is clamped to 0. For example, in "éx" the "é" takes two bytes, so byte
    // position 3 takes both characters and gives index 2.
    return QString::fromUtf8(bytes.left(qMax(0L, pos))).size();
}

}  // namespace

TextSearchDialog::TextSearchDialog(const QString &Title, QWidget *Parent)
    : QDialog(Parent, Qt::Dialog)
{
    setWindowTitle(Title);
    setModal(false);
    edFindText = new QLineEdit(this);
    edFindText->setObjectName(QStringLiteral("edFindText"));
    cbMatchCase = new QCheckBox(QStringLiteral("Match case"), this);
    cbMatchCase->setObjectName(QStringLiteral("cbMatchCase"));
    cbWholeWord = new QCheckBox(QStringLiteral("Whole word only"), this);
    cbWholeWord->setObjectName(QStringLiteral("cbWholeWord"));
    rbUp = new QRadioButton(QStringLiteral("Up"), this);
    rbUp->setObjectName(QStringLiteral("rbUp"));
    rbDown = new QRadioButton(QStringLiteral("Down"), this);
    rbDown->setObjectName(QStringLiteral("rbDown"));
    // Down starts checked, so Options().Down is true until the user or SetOptions changes it.
    rbDown->setChecked(true);
    btnFindNext = new QPushButton(QStringLiteral("Find Next"), this);
    btnFindNext->setObjectName(QStringLiteral("btnFindNext"));
    // As the default button, Find Next runs when Enter is pressed in a field.
    btnFindNext->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    connect(btnFindNext, &QPushButton::clicked, this, &TextSearchDialog::FindNext);
    // close() hides the dialog, so for FindTextDialog this also goes through hideEvent and emits
    // Closed.
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::close);

    auto *outer = new QHBoxLayout(this);
    auto *left = new QVBoxLayout;
    // Rows are appended by addRow, so a subclass's rows go below "Find what:".
    fFields = new QGridLayout;
    left->addLayout(fFields);
    auto *options = new QHBoxLayout;
    auto *checks = new QVBoxLayout;
    checks->addWidget(cbMatchCase);
    checks->addWidget(cbWholeWord);
    options->addLayout(checks);
    auto *direction = new QGroupBox(QStringLiteral("Direction"), this);
    auto *dirLayout = new QHBoxLayout(direction);
    dirLayout->addWidget(rbUp);
    dirLayout->addWidget(rbDown);
    options->addWidget(direction);
    left->addLayout(options);
    outer->addLayout(left, 1);
    // Cancel is added to this column only in finishLayout, so buttons a subclass adds come before
    // it.
    fButtons = new QVBoxLayout;
    fButtons->addWidget(btnFindNext);
    outer->addLayout(fButtons);
    addRow(QStringLiteral("Find what:"), edFindText);
}

void TextSearchDialog::addRow(const QString &Label, QLineEdit *Edit)
{
    // The grid's current row count is the next free row, so each call adds its row below the last.
    const int row = fFields->rowCount();
    auto *label = new QLabel(Label, this);
    label->setBuddy(Edit);
    fFields->addWidget(label, row, 0);
    fFields->addWidget(Edit, row, 1);
}

void TextSearchDialog::addButton(QPushButton *Button) { fButtons->addWidget(Button); }

void TextSearchDialog::finishLayout()
{
    // Must run once, after every addRow and addButton call; both subclass constructors call it
    // last.
    fButtons->addWidget(btnCancel);
    fButtons->addStretch();
    // Tab follows the form as it reads, not the order the widgets were made in: the fields top
    // to bottom, the options, then the buttons.
    QList<QWidget *> order;
    // Column 1 of each row holds the edit, and itemAtPosition gives null for an empty cell.
    for (int row = 0; row < fFields->rowCount(); ++row)
        if (QLayoutItem *field = fFields->itemAtPosition(row, 1))
            order << field->widget();
    order << cbMatchCase << cbWholeWord << rbUp << rbDown;
    // The stretch added above is the last item and has no widget, hence the null check.
    for (int i = 0; i < fButtons->count(); ++i)
        if (QWidget *button = fButtons->itemAt(i)->widget())
            order << button;
    // Each widget is chained to the next, so Tab runs through the list in order.
    for (qsizetype i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order[i], order[i + 1]);
    setMinimumWidth(420);
}

QString TextSearchDialog::FindText() const { return edFindText->text(); }

void TextSearchDialog::SetFindText(const QString &Text) { edFindText->setText(Text); }

SearchOptions TextSearchDialog::Options() const
{
    // The braces follow SearchOptions' field order as SetOptions reads it: MatchCase, WholeWord,
    // Down.
    return {cbMatchCase->isChecked(), cbWholeWord->isChecked(), rbDown->isChecked()};
}

void TextSearchDialog::SetOptions(const SearchOptions &Options)
{
    cbMatchCase->setChecked(Options.MatchCase);
    cbWholeWord->setChecked(Options.WholeWord);
    (Options.Down ? rbDown : rbUp)->setChecked(true);
}

void TextSearchDialog::Execute()
{
    // Raising and activating also brings an already open dialog to the front, and selecting the
    // text lets a new search be typed over the last one.
    show();
    raise();
    activateWindow();
    edFindText->setFocus();
    edFindText->selectAll();
}

bool TextSearchDialog::FindNext()
{
    // fMemo is a QPointer, so a destroyed control reads as null here and the call returns false
    // without a message.
    QsciScintilla *memo = fMemo;
    if (!memo || FindText().isEmpty())
        return false;
    // The text goes through UTF-8 once, so the byte and character views below agree.
    const QByteArray bytes = memo->text().toUtf8();
    const QString text = QString::fromUtf8(bytes);
    const SearchOptions options = Options();
    const long selStart = memo->SendScintilla(QsciScintilla::SCI_GETSELECTIONSTART);
    const long selEnd = memo->SendScintilla(QsciScintilla::SCI_GETSELECTIONEND);
    // Downward, the search starts at the selection end, so the match already selected is passed
    // over. Upward, a match must end at or before the selection start: with chars 4..6 selected,
    // down searches from 6 and up finds a match ending by 4. The search never wraps.
    const qsizetype from = charIndex(bytes, options.Down ? selEnd : selStart);
    const TextMatch match = TextSearch::Find(text, FindText(), from, options);
    if (!match.found()) {
        showMessage(NotFoundText);
        return false;
    }
    // Utf8Offsets only walks forward, so the start is asked for before the end.
    Utf8Offsets offsets(text);
    const long start = long(offsets.At(match.Start));
    const long end = long(offsets.At(match.Start + match.Length));
    const long line = memo->SendScintilla(QsciScintilla::SCI_LINEFROMPOSITION, start);
    // This makes the match's line visible, under the control's visibility policy, before the
    // selection is set and the caret scrolled to.
    memo->SendScintilla(QsciScintilla::SCI_ENSUREVISIBLEENFORCEPOLICY, line);
    memo->SendScintilla(QsciScintilla::SCI_SETSEL, start, end);
    memo->SendScintilla(QsciScintilla::SCI_SCROLLCARET);
    // The hook gets character indices, not byte positions.
    Found(match.Start, match.Length);
    return true;
}

// ---- Find --------------------------------------------------------------------------------------

FindTextDialog::FindTextDialog(QWidget *Parent)
    : TextSearchDialog(QStringLiteral("Find"), Parent)
{
    setObjectName(QStringLiteral("FindDialog"));
    NotFoundText = QStringLiteral("Finished searching the document. The search item was not found.");
    finishLayout();
}

void FindTextDialog::Found(qsizetype, qsizetype)
{
    QsciScintilla *memo = Memo();
    if (!AutoHighlight || !memo)
        return;
    // Old marks go first, so only the matches of the current text and options stay marked.
    ClearHighlight(memo);
    // The indicator is styled on every call because SetMemo may have changed the control.
    memo->SendScintilla(QsciScintilla::SCI_INDICSETSTYLE, FoundIndicator, QsciScintilla::INDIC_ROUNDBOX);
    memo->SendScintilla(QsciScintilla::SCI_INDICSETFORE, FoundIndicator, QColor(255, 160, 0));
    memo->SendScintilla(QsciScintilla::SCI_INDICSETALPHA, FoundIndicator, 90);
    memo->SendScintilla(QsciScintilla::SCI_SETINDICATORCURRENT, FoundIndicator);
    const QString text = memo->text();
    Utf8Offsets offsets(text);
    // FindAll keeps the case and whole-word options but always searches forward, so the matches
    // come in ascending order for the one Utf8Offsets pass.
    for (const TextMatch &m : TextSearch::FindAll(text, FindText(), Options())) {
        const long start = long(offsets.At(m.Start));
        // The fill takes a start and a length, both in bytes.
        memo->SendScintilla(QsciScintilla::SCI_INDICATORFILLRANGE, start, long(offsets.At(m.Start + m.Length)) - start);
    }
}

void FindTextDialog::ClearHighlight(QsciScintilla *Memo)
{
    if (!Memo)
        return;
    Memo->SendScintilla(QsciScintilla::SCI_SETINDICATORCURRENT, FoundIndicator);
    // Clears the indicator over the whole document; SCI_GETLENGTH counts bytes.
    Memo->SendScintilla(QsciScintilla::SCI_INDICATORCLEARRANGE, 0L, Memo->SendScintilla(QsciScintilla::SCI_GETLENGTH));
}

void FindTextDialog::hideEvent(QHideEvent *Event)
{
    TextSearchDialog::hideEvent(Event);
    // Emitted on every hide, whether from Cancel, the close button or hide().
    emit Closed();
}

// ---- Replace -----------------------------------------------------------------------------------

ReplaceTextDialog::ReplaceTextDialog(QWidget *Parent)
    : TextSearchDialog(QStringLiteral("Replace"), Parent)
{
    setObjectName(QStringLiteral("FindReplaceDialog"));
    NotFoundText = QStringLiteral("Text not found");
    edReplaceText = new QLineEdit(this);
    edReplaceText->setObjectName(QStringLiteral("edReplaceText"));
    // Added after the base constructor's row, so "Replace with:" is row 1.
    addRow(QStringLiteral("Replace with:"), edReplaceText);
    btnReplace = new QPushButton(QStringLiteral("Replace"), this);
    btnReplace->setObjectName(QStringLiteral("btnReplace"));
    btnReplaceAll = new QPushButton(QStringLiteral("Replace All"), this);
    btnReplaceAll->setObjectName(QStringLiteral("btnReplaceAll"));
    // Added before finishLayout so that Cancel ends up below them.
    addButton(btnReplace);
    addButton(btnReplaceAll);
    finishLayout();
    connect(btnReplace, &QPushButton::clicked, this, &ReplaceTextDialog::Replace);
    connect(btnReplaceAll, &QPushButton::clicked, this, &ReplaceTextDialog::ReplaceAll);
}

QString ReplaceTextDialog::ReplaceText() const { return edReplaceText->text(); }

void ReplaceTextDialog::SetReplaceText(const QString &Text) { edReplaceText->setText(Text); }

bool ReplaceTextDialog::Replace()
{
    QsciScintilla *memo = Memo();
    // A missing or read-only control gives false with no message.
    if (!memo || memo->isReadOnly())
        return false;
    const QString selected = memo->selectedText();
    // Checks that the whole selection is the find text: a forward search from 0 must start at 0
    // and cover every character. With "Foo" selected, "foo" searched for and case ignored, the
    // match is 0,3 and the selection is replaced; with "Foobar" selected, the length 3 is not 6,
    // so nothing is replaced.
    const TextMatch whole = TextSearch::Find(selected, FindText(), 0, {Options().MatchCase, false, true});
    if (!selected.isEmpty() && whole.Start == 0 && whole.Length == selected.size())
        memo->replaceSelectedText(ReplaceText());
    // Returns FindNext's result, not whether a replacement was made.
    return FindNext();
}

int ReplaceTextDialog::ReplaceAll()
{
    // Only a page's source editor takes replacements; the other views are read-only.
    auto *memo = qobject_cast<CodeEditor *>(Memo());
    // A control that is not a CodeEditor gives 0 with no message.
    if (!memo || memo->isReadOnly())
        return 0;
    const QString text = memo->text();
    // The whole text is searched forward, whatever the direction and the selection.
    const QList<TextMatch> matches = TextSearch::FindAll(text, FindText(), Options());
    if (matches.isEmpty()) {
        showMessage(NotFoundText);
        return 0;
    }
    QList<TextSpan> spans;
    spans.reserve(matches.size());
    // The matches are ascending, so one forward pass of the offsets serves them all.
    Utf8Offsets offsets(text);
    for (const TextMatch &m : matches) {
        const long start = long(offsets.At(m.Start));
        spans.append({start, long(offsets.At(m.Start + m.Length))});
    }
    // The spans are byte positions, and the replacement is passed as UTF-8 to match.
    memo->ReplaceSpans(spans, ReplaceText().toUtf8());
    return int(matches.size());
}

#pragma once
// The main window's find and replace dialogs: modeless, aimed at one editor control at a time
// (the view shown of the current page). The search itself is TextSearch's.
#include "editor/TextSearch.h"

#include <QDialog>
#include <QPointer>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
#include <Qsci/qsciscintilla.h>

class TextSearchDialog : public QDialog {
    Q_OBJECT
public:
    QString NotFoundText;

    void SetMemo(QsciScintilla *Memo) { fMemo = Memo; }
    QsciScintilla *Memo() const { return fMemo; }
    QString FindText() const;
    void SetFindText(const QString &Text);
    SearchOptions Options() const;
    void SetOptions(const SearchOptions &Options);
    // Shows the dialog, not modal, over the window that owns it.
    void Execute();
    // Selects the next match after the selection (before it, upwards); false, after telling the
    // user, when there is none.
    bool FindNext();

protected:
    TextSearchDialog(const QString &Title, QWidget *Parent);
    void addRow(const QString &Label, QLineEdit *Edit);
    void addButton(QPushButton *Button);
    void finishLayout();
    virtual void Found(qsizetype Start, qsizetype Length) { Q_UNUSED(Start) Q_UNUSED(Length) }

    QLineEdit *edFindText;
    QCheckBox *cbMatchCase, *cbWholeWord;
    QRadioButton *rbUp, *rbDown;
    QPushButton *btnFindNext, *btnCancel;

private:
    QPointer<QsciScintilla> fMemo;
    class QGridLayout *fFields;
    class QVBoxLayout *fButtons;
};

class FindTextDialog : public TextSearchDialog {
    Q_OBJECT
public:
    explicit FindTextDialog(QWidget *Parent = nullptr);
    bool AutoHighlight = true;  // every match of the search text is marked in the control
    // Removes the marks of the found text from a control.
    static void ClearHighlight(QsciScintilla *Memo);

signals:
    void Closed();

protected:
    void hideEvent(QHideEvent *Event) override;
    void Found(qsizetype Start, qsizetype Length) override;
};

class ReplaceTextDialog : public TextSearchDialog {
    Q_OBJECT
public:
    explicit ReplaceTextDialog(QWidget *Parent = nullptr);
    QString ReplaceText() const;
    void SetReplaceText(const QString &Text);
    // Replaces the selection when it is a match, then finds the next one.
    bool Replace();
    // Every match in the control, as one undo step; the count replaced.
    int ReplaceAll();

private:
    QLineEdit *edReplaceText;
    QPushButton *btnReplace, *btnReplaceAll;
};

#pragma once
// A Prompter for tests: answers are queued in advance, every question asked is recorded.
#include "Prompter.h"

#include <QList>
#include <QPointer>
#include <QWidget>
#include <QStringList>

class ScriptedPrompter : public Prompter {
public:
    struct Asked {
        QString kind;   // "message", "open", "openMany", "save", "folder", "input"
        QString text;   // message text or dialog title
        MsgButtons buttons = 0;
        QString filter;  // a file dialog's filter, as the program passed it
        QString folder;     // the folder a file dialog starts in
        QString suggested;  // the name a save dialog proposes
        QPointer<QWidget> owner;  // the form a message was shown above; null for none
    };

    ScriptedPrompter();            // installs itself as the program's prompter
    ~ScriptedPrompter() override;  // and restores the Qt dialogs

    // Queue answers, used first in, first out, by the questions (a message offering only OK
    // takes none). A message without a queued answer returns mbOK when offered, else mbCancel;
    // a dialog without one returns empty (cancelled).
    void answer(MsgButton button);
    void answerFile(const QString &path);
    void answerFiles(const QStringList &paths);
    void answerText(const QString &text);

    QList<Asked> asked;
    QStringList messages() const;  // texts of every message shown, in order
    int pendingAnswers() const { return int(buttons.size() + files.size() + fileLists.size() + texts.size()); }

    using Prompter::message;
    MsgButton message(MsgKind kind, const QString &text, MsgButtons buttons, QWidget *owner) override;
    QString openFileName(const QString &title, const QString &folder, const QString &filter) override;
    QStringList openFileNames(const QString &title, const QString &folder, const QString &filter) override;
    // A refused name is told of, and the dialog is then cancelled.
    QString saveFileName(const QString &title, const QString &folder, const QString &filter,
                         const QString &suggestedName, const SaveRefusal &refusal = {}) override;
    QString folderName(const QString &title, const QString &folder) override;
    bool inputText(const QString &title, const QString &label, QString &value) override;

private:
    QList<MsgButton> buttons;
    QStringList files;
    QList<QStringList> fileLists;
    QStringList texts;
};

// The real save dialog, to be typed into as a user would; every other question stays scripted
// (the dialog's own question whether to replace a file too, being Qt's, shows for real).
class RealSaveDialogPrompter : public ScriptedPrompter {
public:
    QString saveFileName(const QString &title, const QString &folder, const QString &filter,
                         const QString &suggestedName, const SaveRefusal &refusal = {}) override;
};

/*
 * Records each question in asked before answering it from its own first-in, first-out queue:
 * buttons for messages, lists for multi-file opens, texts for input, and one shared queue of paths
 * for the open, save and folder dialogs alike. Construction installs the object as the program's
 * prompter and destruction clears it, so it answers only while it lives. An empty queue gives a
 * cancelling answer.
 */
#include "ScriptedPrompter.h"

#include "QtPrompter.h"

ScriptedPrompter::ScriptedPrompter() { Prompter::setInstance(this); }
// The instance is set to null whatever prompter is installed at that moment.
ScriptedPrompter::~ScriptedPrompter() { Prompter::setInstance(nullptr); }

void ScriptedPrompter::answer(MsgButton button) { buttons << button; }
void ScriptedPrompter::answerFile(const QString &path) { files << path; }
void ScriptedPrompter::answerFiles(const QStringList &paths) { fileLists << paths; }
void ScriptedPrompter::answerText(const QString &text) { texts << text; }

QStringList ScriptedPrompter::messages() const
{
    QStringList out;
    for (const Asked &a : asked)
        if (a.kind == "message")
            out << a.text;
    return out;
}

MsgButton ScriptedPrompter::message(MsgKind, const QString &text, MsgButtons offered, QWidget *owner)
{
    asked << Asked{"message", text, offered, {}, {}, {}, owner};
    // A message that offers only OK leaves nothing to choose: the answers wait for a question.
    if (!buttons.isEmpty() && offered != mbOK)
        return buttons.takeFirst();
    // Reached without a queued button or for an OK-only message; a question offering Yes and No
    // with nothing queued returns mbCancel.
    return (offered & mbOK) ? mbOK : mbCancel;
}

QString ScriptedPrompter::openFileName(const QString &title, const QString &, const QString &filter)
{
    asked << Asked{"open", title, 0, filter};
    return files.isEmpty() ? QString() : files.takeFirst();
}

QStringList ScriptedPrompter::openFileNames(const QString &title, const QString &, const QString &filter)
{
    asked << Asked{"openMany", title, 0, filter};
    return fileLists.isEmpty() ? QStringList() : fileLists.takeFirst();
}

QString ScriptedPrompter::saveFileName(const QString &title, const QString &folder, const QString &filter,
                                       const QString &suggested, const SaveRefusal &refusal)
{
    asked << Asked{"save", title, 0, filter, folder, suggested};
    const QString file = files.isEmpty() ? QString() : files.takeFirst();
    // A refused name adds a second entry to asked, an OK-only message that takes no queued button,
    // and the save returns empty.
    const QString refused = file.isEmpty() || !refusal ? QString() : refusal(file);
    if (refused.isEmpty())
        return file;
    message(MsgKind::Information, refused, mbOK);
    return {};
}

QString ScriptedPrompter::folderName(const QString &title, const QString &)
{
    asked << Asked{"folder", title, 0};
    return files.isEmpty() ? QString() : files.takeFirst();
}

bool ScriptedPrompter::inputText(const QString &title, const QString &, QString &value)
{
    asked << Asked{"input", title, 0};
    if (texts.isEmpty())
        return false;
    value = texts.takeFirst();
    return true;
}

QString RealSaveDialogPrompter::saveFileName(const QString &title, const QString &folder, const QString &filter,
                                             const QString &suggested, const SaveRefusal &refusal)
{
    asked << Asked{"save", title, 0, filter, folder, suggested};
    // Recorded like the scripted save, but the real Qt dialog answers, so no queued file is taken.
    return QtPrompter().saveFileName(title, folder, filter, suggested, refusal);
}

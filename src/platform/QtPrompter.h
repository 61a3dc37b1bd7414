/*
 * Declares the Prompter that puts the program's questions and warnings to the user. Code such as
 * RegistryStore asks through Prompter::instance(), for example to warn that a settings file was
 * damaged.
 */
#pragma once
#include "Prompter.h"

// The Prompter of the running program: Qt's message boxes and file dialogs.
class QtPrompter : public Prompter {
public:
    using Prompter::message;
    // The using-declaration above keeps Prompter's other message overloads callable, since this
    // override would otherwise hide them.
    MsgButton message(MsgKind kind, const QString &text, MsgButtons buttons, QWidget *owner) override;
    QString openFileName(const QString &title, const QString &folder, const QString &filter) override;
    QStringList openFileNames(const QString &title, const QString &folder, const QString &filter) override;
    QString saveFileName(const QString &title, const QString &folder, const QString &filter,
                         const QString &suggestedName, const SaveRefusal &refusal = {}) override;
    QString folderName(const QString &title, const QString &folder) override;
    bool inputText(const QString &title, const QString &label, QString &value) override;
};

#pragma once
// Every message box, question and file or folder dialog of the program goes through the one
// Prompter, so tests can answer in advance and check what was asked.
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

enum class MsgKind { Information, Warning, Error, Confirmation };

enum MsgButton : int {
    mbNone = 0,
    mbOK = 1 << 0,
    mbCancel = 1 << 1,
    mbYes = 1 << 2,
    mbNo = 1 << 3,
    mbAbort = 1 << 4,
    mbRetry = 1 << 5,
    mbIgnore = 1 << 6,
    mbYesToAll = 1 << 7,
    mbNoToAll = 1 << 8,
};
using MsgButtons = int;

class Prompter {
public:
    virtual ~Prompter() = default;

    // Shows a message with the given buttons and returns the one chosen (mbCancel when closed).
    // A carriage return inside the text is a line break. The message shows above `owner`, the
    // form that asks, so a form kept on top of the others never hides its own message; without
    // an owner (or while the owner is hidden) above the active window.
    virtual MsgButton message(MsgKind kind, const QString &text, MsgButtons buttons, QWidget *owner) = 0;
    MsgButton message(MsgKind kind, const QString &text, MsgButtons buttons)
    {
        return message(kind, text, buttons, nullptr);
    }
    // Why a save dialog cannot take a chosen file, or empty when it can.
    using SaveRefusal = std::function<QString(const QString &file)>;
    // File dialogs return an empty string (or list) when cancelled. A save dialog tells why it
    // refuses a name before it asks whether to replace that file, and waits for another name.
    virtual QString openFileName(const QString &title, const QString &folder, const QString &filter) = 0;
    virtual QStringList openFileNames(const QString &title, const QString &folder, const QString &filter) = 0;
    virtual QString saveFileName(const QString &title, const QString &folder, const QString &filter,
                                 const QString &suggestedName, const SaveRefusal &refusal = {}) = 0;
    virtual QString folderName(const QString &title, const QString &folder) = 0;
    // A one-line text question; returns false when cancelled.
    virtual bool inputText(const QString &title, const QString &label, QString &value) = 0;

    // The program's prompter. Defaults to the Qt dialogs; tests install a scripted one.
    static Prompter &instance();
    static void setInstance(Prompter *prompter);  // nullptr restores the Qt dialogs
};

// Shorthands for the common cases, shown above `owner` as message() says.
void showMessage(const QString &text, QWidget *owner = nullptr);                          // information, OK
MsgButton askQuestion(const QString &text, MsgButtons buttons, QWidget *owner = nullptr);  // confirmation
void showError(const QString &text, QWidget *owner = nullptr);                            // error, OK

// Dialog file filters: "Name|*.bas;*.inc|Other|*.*" in the original form, turned into Qt's
// "Name (*.bas *.BAS *.inc *.INC);;Other (*)", matching both letter cases of an extension.
QString qtFileFilter(const QString &pipeFilter);

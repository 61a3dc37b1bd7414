#pragma once
// Opens the compiled help file "Tavrin Studio.chm" beside the program at a context number, and
// the web pages the program points to. The numbers every window uses live here, in one table.
#include <QString>

#include <functional>

class QEvent;

namespace HelpContext {
constexpr int Contents = 0;
constexpr int ProjectManager = 16;
constexpr int CodeExplorer = 22;
constexpr int OptionsGeneral = 29;  // the options dialog adds the index of its page (29 to 33)
constexpr int EditorPage = 40;
constexpr int OutputList = 42;
constexpr int VersionTab = 43;
}  // namespace HelpContext

namespace HelpSystem {
// The help file's path: the program's folder + "Tavrin Studio.chm".
QString helpFile();
// Opens the help file with the desktop's handler. The context number is passed on as the
// topic; a missing file or a desktop without a handler is reported in a message.
void showHelp(int context);
// F1 on a form with help of its own, for the form's event handlers: true when the event was F1
// (the key press, which calls `help`, or the shortcut check before it). The check is claimed so
// that the main window's F1 shortcut leaves the key to the form.
bool handleHelpKey(QEvent *event, const std::function<void()> &help);
// Opens a web page with the desktop's browser; a desktop that cannot is reported in a message.
void openWebPage(const QString &address);
}  // namespace HelpSystem

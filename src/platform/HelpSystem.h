#pragma once
// Opens the compiled help file "Tavrin Studio.chm" beside the program at a context number, and
// the web pages the program points to. The numbers every window uses live here, in one table.
#include <QString>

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
// Opens a web page with the desktop's browser; a desktop that cannot is reported in a message.
void openWebPage(const QString &address);
}  // namespace HelpSystem

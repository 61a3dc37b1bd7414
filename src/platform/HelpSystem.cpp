/*
 * Opens the help file and web pages through the desktop's URL handler and reports any failure with
 * showMessage. handleHelpKey lets a form catch F1 before the main window's shortcut does, and then
 * run its own help.
 */
#include "HelpSystem.h"
#include "Prompter.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QKeyEvent>
#include <QUrl>

namespace HelpSystem {

QString helpFile() { return QCoreApplication::applicationDirPath() + "/Tavrin Studio.chm"; }

void showHelp(int context)
{
    const QString file = helpFile();
    if (!QFileInfo::exists(file)) {
        showMessage("The help file " + file + " is missing.");
        return;
    }
    QUrl url = QUrl::fromLocalFile(file);
    // The context number travels as the URL fragment, so context 16 opens the file at "#16".
    url.setFragment(QString::number(context));
    if (!QDesktopServices::openUrl(url))
        showMessage("No program is installed to open the help file " + file + ".");
}

bool handleHelpKey(QEvent *event, const std::function<void()> &help)
{
    if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier)
        return false;
    // Accepting the ShortcutOverride claims F1 for the form; only the later KeyPress calls help,
    // so it runs once per press.
    event->accept();
    if (event->type() == QEvent::KeyPress)
        help();
    return true;
}

void openWebPage(const QString &address)
{
    if (!QDesktopServices::openUrl(QUrl(address)))
        showMessage("No web browser could open " + address + ".");
}

}  // namespace HelpSystem

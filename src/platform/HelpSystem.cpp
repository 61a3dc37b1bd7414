#include "HelpSystem.h"
#include "Prompter.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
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
    url.setFragment(QString::number(context));
    if (!QDesktopServices::openUrl(url))
        showMessage("No program is installed to open the help file " + file + ".");
}

void openWebPage(const QString &address)
{
    if (!QDesktopServices::openUrl(QUrl(address)))
        showMessage("No web browser could open " + address + ".");
}

}  // namespace HelpSystem

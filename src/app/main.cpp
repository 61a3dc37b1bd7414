// The program: the application, its forms in their order, and the message loop that runs
// until the main window has closed.
#include "mainwindow/ApplicationForms.h"
#include "DisabledImagesPatch.h"
#include "IDEIcons.h"
#include "mainwindow/MainWindow.h"

#include <QApplication>
#include <QTimer>

#include <malloc.h>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("Tavrin Studio");
    QApplication::setOrganizationName("WexTools");
    // Tool windows left open must not keep the program alive, and closing one must not end it.
    QApplication::setQuitOnLastWindowClosed(false);
    installDisabledImagesStyle();
    initIconTheme();

    ApplicationForms forms;
    QObject::connect(forms.mainWindow(), &MainWindow::Closed, &app, &QApplication::quit, Qt::QueuedConnection);
    forms.mainWindow()->show();
    // Once the window stands, the memory that reading the device list and the reopened files
    // took for a moment goes back to the system instead of staying with the process.
    QTimer::singleShot(0, [] { malloc_trim(0); });
    return app.exec();
}

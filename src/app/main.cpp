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
    // A source is read as one string per line and those strings are freed together once the
    // editor holds the text. Kept in the allocator's fast lists, a large file's hundred thousand
    // freed lines are all walked again at the next large allocation; without those lists each
    // line is merged with its freed neighbour as it goes, which costs less in all.
    mallopt(M_MXFAST, 0);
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

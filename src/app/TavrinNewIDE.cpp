/*
 * Shows one empty, titled main window and runs the event loop until the application quits.
 */
#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("Tavrin Studio");
    QApplication::setApplicationDisplayName("Tavrin Studio");
    QMainWindow window;
    window.setWindowTitle("Tavrin Studio");
    window.show();
    return app.exec();
}

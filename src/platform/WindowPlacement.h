#pragma once
// Where a form goes on the screen: never larger than the room the desktop leaves it (the screen
// less its panels), never hanging off it.
#include <QRect>

class QWidget;

// The rectangle moved, and shrunk where it must be, to lie inside the room.
QRect fittedInto(const QRect &frame, const QRect &room);
// The window, frame included, shrunk to its screen's available area and moved inside it.
void fitIntoAvailableScreen(QWidget *window);
// The window centred on the widget (a pane, or a whole window), then fitted as above. Before the
// window's first showing, its frame is taken to be as large as the frame of the widget's window;
// once the desktop has framed it, it is placed again by its own frame where that differs.
void centreOn(QWidget *window, const QWidget *widget);
// The window a form or question opened now belongs over: the active window, or the program's
// main window while none is active (the desktop gave the focus elsewhere, or the window that had
// it has closed). Null only before the main window shows.
QWidget *activeOrMainWindow();

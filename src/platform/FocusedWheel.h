#pragma once
// A control that changes a setting by the mouse wheel only once the user has gone to it (a click,
// or Tab): a wheel turned while the pointer merely passes over it leaves the setting as it was.
class QWidget;

namespace FocusedWheel {

void Require(QWidget *control);

}  // namespace FocusedWheel

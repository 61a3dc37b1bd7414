#pragma once
// Stored colours are 0x00BBGGRR integers. The older IDE also stored system colours: the top
// bit set and the system colour's number in the low byte (0xFF000005, or 0x80000005 from still
// older versions, is the window background); those take the matching colour of the system
// palette, as they did there.
#include "CoreTypes.h"

#include <QColor>
#include <QGuiApplication>
#include <QPalette>

QColor colorFromRef(TColorRef value, const QPalette &system = QGuiApplication::palette());

#pragma once
// Stored colours are 0x00BBGGRR integers.
#include "CoreTypes.h"

#include <QColor>

inline QColor colorFromRef(TColorRef value)
{
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

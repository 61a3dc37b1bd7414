#pragma once
// The font of tests that look at pixels or text widths: a monospace face shipped with the tests
// (tests/fixtures/fonts), so that what they measure does not depend on the fonts a machine has.
#include <QFont>
#include <QString>

namespace TestFont {

// Registers the font with the application on first use and returns its family.
QString family();
QFont font(int pointSize);

}  // namespace TestFont

#include "ColorRef.h"

namespace {

struct SystemColour {
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

// By the system colour's number: what the desktop draws that part of a window with.
constexpr SystemColour SystemColours[] = {
    {QPalette::Active, QPalette::Mid},                 // 0 scroll bar
    {QPalette::Active, QPalette::Dark},                // 1 desktop
    {QPalette::Active, QPalette::Highlight},           // 2 active caption
    {QPalette::Inactive, QPalette::Highlight},         // 3 inactive caption
    {QPalette::Active, QPalette::Window},              // 4 menu
    {QPalette::Active, QPalette::Base},                // 5 window
    {QPalette::Active, QPalette::Shadow},              // 6 window frame
    {QPalette::Active, QPalette::WindowText},          // 7 menu text
    {QPalette::Active, QPalette::Text},                // 8 window text
    {QPalette::Active, QPalette::HighlightedText},     // 9 caption text
    {QPalette::Active, QPalette::Window},              // 10 active border
    {QPalette::Inactive, QPalette::Window},            // 11 inactive border
    {QPalette::Active, QPalette::Dark},                // 12 application work space
    {QPalette::Active, QPalette::Highlight},           // 13 highlight
    {QPalette::Active, QPalette::HighlightedText},     // 14 highlighted text
    {QPalette::Active, QPalette::Button},              // 15 button face
    {QPalette::Active, QPalette::Dark},                // 16 button shadow
    {QPalette::Disabled, QPalette::Text},              // 17 grey text
    {QPalette::Active, QPalette::ButtonText},          // 18 button text
    {QPalette::Inactive, QPalette::HighlightedText},   // 19 inactive caption text
    {QPalette::Active, QPalette::Light},               // 20 button highlight
    {QPalette::Active, QPalette::Shadow},              // 21 dark 3D shadow
    {QPalette::Active, QPalette::Midlight},            // 22 light 3D
    {QPalette::Active, QPalette::ToolTipText},         // 23 hint text
    {QPalette::Active, QPalette::ToolTipBase},         // 24 hint background
    {QPalette::Active, QPalette::Base},                // 25 not used
    {QPalette::Active, QPalette::Link},                // 26 hot light
    {QPalette::Active, QPalette::Highlight},           // 27 active caption gradient
    {QPalette::Inactive, QPalette::Highlight},         // 28 inactive caption gradient
    {QPalette::Active, QPalette::Highlight},           // 29 menu highlight
    {QPalette::Active, QPalette::Window},              // 30 menu bar
};

}  // namespace

QColor colorFromRef(TColorRef value, const QPalette &system)
{
    if (value < 0) {  // the system colour flag, the top bit, is set
        const unsigned number = value & 0xFF;
        // A number the desktop does not know: the window background, as a page colour is meant.
        const SystemColour c = number < std::size(SystemColours) ? SystemColours[number] : SystemColours[5];
        return system.color(c.group, c.role);
    }
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

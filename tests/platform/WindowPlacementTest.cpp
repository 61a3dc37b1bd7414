#include "WindowPlacement.h"

#include <gtest/gtest.h>

TEST(WindowPlacement, FramesAreMovedAndShrunkIntoTheRoom)
{
    const QRect room(0, 24, 1024, 744);  // 1024x768 less a top panel
    struct Case {
        QRect frame, expected;
    } cases[] = {
        {{100, 100, 400, 300}, {100, 100, 400, 300}},   // fits: stays
        {{900, 700, 400, 300}, {624, 468, 400, 300}},   // off the right and bottom: moved in
        {{-50, 0, 400, 300}, {0, 24, 400, 300}},        // off the left and under the panel
        {{188, 40, 648, 760}, {188, 24, 648, 744}},     // taller than the room: as tall as it
        {{0, 0, 1200, 900}, {0, 24, 1024, 744}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(fittedInto(c.frame, room), c.expected) << c.frame.x() << "," << c.frame.y();
}

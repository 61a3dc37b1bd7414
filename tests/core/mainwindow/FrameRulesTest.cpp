// Icon sizes by dots per inch and where the main window goes at start.
#include "mainwindow/IconSizes.h"
#include "ScreenDensity.h"
#include "mainwindow/WindowGeometry.h"

#include <gtest/gtest.h>

namespace {

struct IconCase {
    int dpi;
    bool large;
    int toolbar, menu, closeButtons;
    bool tallTabs;
};

// The design's lists: 16-pixel toolbars, menus and close buttons, 20 x 24 page tabs.
const IconChoice Design{};

TEST(IconSizes, BandsOfBothTables)
{
    const IconCase cases[] = {
        {96, false, 16, 16, 16, false},  {96, true, 24, 16, 16, false},  {111, true, 24, 16, 16, false},
        {112, false, 24, 16, 24, true},  {120, true, 32, 16, 24, true},  {121, false, 32, 24, 16, true},
        {125, true, 48, 24, 16, true},   {128, false, 32, 24, 16, true}, {129, false, 32, 24, 24, true},
        {144, true, 48, 24, 24, true},   {95, true, 16, 16, 16, true},   {145, true, 16, 16, 16, true},
    };
    for (const IconCase &c : cases) {
        const IconChoice got = chooseIconSizes(c.dpi, c.large, Design);
        SCOPED_TRACE(testing::Message() << c.dpi << (c.large ? " large" : " small"));
        EXPECT_EQ(got.toolbar, c.toolbar);
        EXPECT_EQ(got.menu, c.menu);
        EXPECT_EQ(got.closeButtons, c.closeButtons);
        EXPECT_EQ(got.tallPageTabs, c.tallTabs);
    }
}

TEST(IconSizes, UnlistedBandsKeepWhatWasChosenBefore)
{
    const IconChoice before = chooseIconSizes(96, false, Design);  // small tabs, 16 close buttons
    const IconChoice at125 = chooseIconSizes(125, false, before);
    EXPECT_EQ(at125.closeButtons, 16);
    EXPECT_FALSE(at125.tallPageTabs);
    const IconChoice at150 = chooseIconSizes(150, true, at125);
    EXPECT_EQ(at150.toolbar, at125.toolbar);
    EXPECT_EQ(at150.menu, at125.menu);
}

// A desktop scaled to 125 % or 150 %: Qt reports 96 logical dots per inch and a pixel ratio; the
// bands apply to the screen's pixels, and the sizes they give are laid out device-independent.
TEST(IconSizes, BandsFollowTheScreensRealDensity)
{
    const struct {
        qreal logicalDpi, pixelRatio;
        int dpi, toolbar, laidOutToolbar, explorerTree;
    } cases[] = {
        {96, 1.0, 96, 16, 16, 16},
        {96, 1.25, 120, 24, 19, 24},
        {96, 1.5, 144, 32, 21, 24},
        {120, 1.0, 120, 24, 24, 24},  // scaling switched off: the fonts' density
        {144, 1.0, 144, 32, 32, 24},
        {72, 2.0, 144, 32, 16, 24},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.logicalDpi << " x " << c.pixelRatio);
        EXPECT_EQ(screenDotsPerInch(c.logicalDpi, c.pixelRatio), c.dpi);
        const IconChoice icons = chooseIconSizes(screenDotsPerInch(c.logicalDpi, c.pixelRatio), false, Design);
        EXPECT_EQ(icons.toolbar, c.toolbar);
        EXPECT_EQ(deviceIndependentPixels(icons.toolbar, c.pixelRatio), c.laidOutToolbar);
        EXPECT_EQ(chooseExplorerIconSizes(c.dpi).tree, c.explorerTree);
    }
}

const QList<QRect> OneScreen{QRect(0, 0, 1600, 1000)};

TEST(WindowGeometry, UsableStoredRectangleIsKept)
{
    EXPECT_EQ(fitWindowRect(QRect(100, 50, 900, 700), OneScreen), QRect(100, 50, 900, 700));
}

TEST(WindowGeometry, OffScreenOrTinyFallsBackToHalfTheScreen)
{
    const QRect half(400, 250, 800, 500);
    EXPECT_EQ(fitWindowRect(QRect(3000, 2000, 900, 700), OneScreen), half);  // unplugged monitor
    EXPECT_EQ(fitWindowRect(QRect(0, 0, 0, 0), OneScreen), half);           // never stored
    EXPECT_EQ(fitWindowRect(QRect(10, 10, 120, 90), OneScreen), half);      // too small to use
}

TEST(WindowGeometry, NeverLargerThanTheScreenItLiesOn)
{
    // A portrait screen's first-start rule can ask for more than the screen has.
    const QList<QRect> screens{QRect(0, 0, 1080, 1920)};
    const QRect r = fitWindowRect(QRect(180, -1600, 720, 5120), screens);
    EXPECT_TRUE(screens[0].contains(r));
    EXPECT_EQ(r.size(), QSize(720, 1920));
}

// A 1920 by 1080 screen at 96, 120 and 144 dots per inch (sizes device-independent), a panel
// along its bottom and a frame with a title bar: the first-start window, frame included, lies
// inside what the panel leaves; one that fits already is not moved.
TEST(WindowGeometry, FirstStartWindowFitsWithItsFrame)
{
    const QMargins frame(1, 22, 1, 5);
    const struct {
        int dpi;
        QRect screen, firstStart, shown;
    } cases[] = {
        {96, QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1080), QRect(1, 22, 1918, 1021)},
        {120, QRect(0, 0, 1536, 864), QRect(256, 67, 1024, 729), QRect(256, 67, 1024, 729)},
        {144, QRect(0, 0, 1280, 720), QRect(213, 56, 853, 608), QRect(213, 56, 853, 608)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.dpi);
        const QRect available = c.screen.adjusted(0, 0, 0, -32);
        const QRect shown = fitWindowRect(c.firstStart, {available}, frame);
        EXPECT_EQ(shown, c.shown);
        EXPECT_TRUE(available.contains(shown.marginsAdded(frame)));
    }
    // Stored where its title bar would be off the screen: moved down, not shrunk needlessly.
    EXPECT_EQ(fitWindowRect(QRect(100, 0, 900, 700), OneScreen, frame), QRect(100, 22, 900, 700));
}

TEST(WindowGeometry, PanesKeepTheirShareOfTheWindow)
{
    const PaneSizes stored{384, 384, 180};
    const struct {
        const char *what;
        QSize storedWindow, window;
        PaneSizes panes;
    } cases[] = {
        {"same window", {1920, 1080}, {1920, 1080}, {384, 384, 180}},
        {"restored on a small screen", {1920, 1080}, {800, 500}, {160, 160, 83}},
        {"half-screen fallback", {1920, 1080}, {400, 250}, {80, 80, 60}},
        {"on a larger screen", {960, 540}, {1920, 1080}, {768, 768, 360}},
        {"stored size unknown", {0, 0}, {1600, 1000}, {384, 384, 180}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const PaneSizes got = fitPaneSizes(stored, c.storedWindow, c.window, c.window);
        EXPECT_EQ(std::tie(got.left, got.right, got.bottom), std::tie(c.panes.left, c.panes.right, c.panes.bottom));
    }
}

// The panes share with the pages what the menus, toolbars and status bar leave: stored sizes that
// do not fit it give way, the side panes in proportion, and the pages keep 200 by 200 pixels.
TEST(WindowGeometry, PanesThatDoNotFitTheirSpaceGiveWay)
{
    const struct {
        const char *what;
        PaneSizes stored;
        QSize window, space;
        PaneSizes panes;
    } cases[] = {
        {"fits", {100, 150, 80}, {600, 400}, {590, 300}, {100, 150, 80}},
        {"all three too large", {320, 320, 300}, {600, 400}, {590, 300}, {195, 195, 100}},
        {"side panes in proportion", {300, 100, 80}, {600, 400}, {590, 300}, {293, 97, 80}},
        {"a small pane keeps its least size", {500, 20, 30}, {600, 400}, {590, 300}, {330, 60, 60}},
        {"no room at all", {320, 320, 300}, {300, 200}, {290, 120}, {60, 60, 60}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const PaneSizes got = fitPaneSizes(c.stored, c.window, c.window, c.space);
        EXPECT_EQ(std::tie(got.left, got.right, got.bottom), std::tie(c.panes.left, c.panes.right, c.panes.bottom));
    }
}

TEST(WindowGeometry, SecondScreenIsHonoured)
{
    const QList<QRect> screens{QRect(0, 0, 1600, 1000), QRect(1600, 0, 1920, 1080)};
    EXPECT_EQ(fitWindowRect(QRect(1700, 100, 1000, 800), screens), QRect(1700, 100, 1000, 800));
}

}  // namespace

// Which devices each series lists, and where a new project's main source goes.
#include "project/ProjectSetupRules.h"

#include <gtest/gtest.h>

using namespace ProjectSetupRules;

// "All" comes first, so the numbered series start at index 1.
TEST(ProjectSetupRules, SeriesItemsInOrder)
{
    EXPECT_EQ(SeriesItems(), (QStringList{"All", "10", "12", "16", "18", "24", "33"}));
}

// Index 0, "All", keeps every device, as do -1 and 7, one past the last series; any other index
// keeps the names starting with that series' text, so "24" keeps "24z303" whatever follows the
// digits.
TEST(ProjectSetupRules, ASeriesKeepsTheDevicesBeginningWithItsNumber)
{
    const QStringList devices{"p16f84", "16F877", "18F452", "24FJ64GA002", "24z303", "33FJ128GP802", "IC"};
    const struct {
        int series;
        QStringList kept;
    } cases[] = {
        {-1, devices},  // no selection lists them all
        {0, devices},
        {1, {}},
        {3, {"16F877"}},  // a name kept with its lower-case "p" belongs to no series
        {4, {"18F452"}},
        {5, {"24FJ64GA002", "24z303"}},
        {6, {"33FJ128GP802"}},
        {7, devices},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DevicesOfSeries(devices, c.series), c.kept) << c.series;
}

// The part after the last dot is replaced by .bas and the base name becomes the project name; a
// trailing slash on the folder gives no double slash, and a dot in the folder is left alone.
TEST(ProjectSetupRules, MainSourceTakesTheNameWithABasExtension)
{
    const struct {
        QString folder, name, path, project;
    } cases[] = {
        {"/home/u/src", "Blinky", "/home/u/src/Blinky.bas", "Blinky"},
        {"/home/u/src", "Blinky.bas", "/home/u/src/Blinky.bas", "Blinky"},
        {"/home/u/src/", "my.proj", "/home/u/src/my.bas", "my"},
        {"/home/u/src", "a.b.c", "/home/u/src/a.b.bas", "a.b"},
        {"/w.x", "My Project", "/w.x/My Project.bas", "My Project"},
    };
    for (const auto &c : cases) {
        const MainSourceLocation source = MainSource(c.folder, c.name);
        EXPECT_EQ(source.FilePathName, c.path) << c.name.toStdString();
        EXPECT_EQ(source.ProjectName, c.project) << c.name.toStdString();
    }
}

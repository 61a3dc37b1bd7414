/*
 * Maps the screen's dots per inch to icon sizes in fixed bands. It starts from current, so any
 * value no band covers is carried over.
 */
#include "mainwindow/IconSizes.h"

IconChoice chooseIconSizes(int dotsPerInch, bool large, const IconChoice &current)
{
    IconChoice c = current;
    // Example: 120 dpi with large icons gives toolbar 32, menu 16, close buttons 24 and tall tabs.
    // At 125 dpi, toolbar 48 and menu 24 are set, while the close buttons and tabs keep current's
    // values.
    if (dotsPerInch >= 96 && dotsPerInch <= 111) {
        c.toolbar = large ? 24 : 16;
        c.menu = 16;
    } else if (dotsPerInch >= 112 && dotsPerInch <= 120) {
        c.toolbar = large ? 32 : 24;
        c.menu = 16;
    } else if (dotsPerInch >= 121 && dotsPerInch <= 144) {
        c.toolbar = large ? 48 : 32;
        c.menu = 24;
    }
    if (dotsPerInch >= 96 && dotsPerInch <= 111) {
        c.closeButtons = 16;
        c.tallPageTabs = false;
    } else if ((dotsPerInch >= 112 && dotsPerInch <= 120) || (dotsPerInch >= 129 && dotsPerInch <= 144)) {
        c.closeButtons = 24;
        c.tallPageTabs = true;
    }
    return c;
}

ExplorerIconChoice chooseExplorerIconSizes(int dotsPerInch)
{
    // Exactly 96 dpi still gets the smaller pair.
    return dotsPerInch > 96 ? ExplorerIconChoice{24, 32} : ExplorerIconChoice{16, 24};
}

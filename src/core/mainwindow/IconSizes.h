#pragma once
// Which icon sizes the main window and the explorers use, by the screen's dots per inch.
// Sizes are in the screen's pixels; the page tab images are 16 x 16 or 20 wide x 24 high.

struct IconChoice {
    int toolbar = 16;          // toolbars and actions
    int menu = 16;             // main menu and pop-up menus
    int closeButtons = 16;     // the three pane close buttons
    bool tallPageTabs = true;  // 20 x 24 page tab images, else 16 x 16
};

// Outside the bands a value stays as it is in current; the close buttons and page tabs keep
// theirs at 121-128 dots per inch.
IconChoice chooseIconSizes(int dotsPerInch, bool large, const IconChoice &current);

// The code and library explorers: the tree's pictures and their toolbar's.
struct ExplorerIconChoice {
    int tree = 16;
    int toolbar = 24;
};

// One size up above 96 dots per inch.
ExplorerIconChoice chooseExplorerIconSizes(int dotsPerInch);

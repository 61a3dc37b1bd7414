#pragma once
// The code explorer's pictures, by TCodeExplorerImage index: a folder for a category, a
// lettered badge for the items of each category, and the toolbar's expand, collapse and sort.
#include <QIcon>

QIcon CodeExplorerIcon(int ImageIndex);

#pragma once
// The library explorer's pictures, by TLibImage number: folders coloured by whether the library
// declares procedures, the procedure box, the "no procedures" box and the toolbar's images.
#include <QIcon>

QIcon LibraryExplorerIcon(int ImageIndex);

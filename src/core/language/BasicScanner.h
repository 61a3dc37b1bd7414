#pragma once
// Splits one line of BASIC source into styled runs and tells whether it opens or closes a
// fold region. Works on the editor's UTF-8 bytes so colouring a large source stays cheap.
#include <cstddef>

class Styler;

// Style numbers in the editor: default, comment, number, then the styler's element styles.
enum : unsigned char { scDefault = 0, scComment = 1, scNumber = 2, scElementBase = 3 };
constexpr int scStyleCount = scElementBase + 17;
constexpr int scElement(int index) { return scElementBase + index; }

// What a line leaves open for the next.
struct LineCarry {
    bool inBlockComment = false;  // a "(*" comment
    bool inAsm = false;           // an Asm block, whose assembler text opens and closes no region
};

struct LineScan {
    LineCarry after;     // at the line's end
    int foldChange = 0;  // regions opened less regions closed on the line
};

class BasicScanner {
public:
    explicit BasicScanner(const Styler &styler) : fStyler(styler) {}

    // Writes a style for each of the line's `length` bytes (its line end included); `before` is
    // what the line before left open.
    LineScan scanLine(const char *text, std::size_t length, LineCarry before, char *styles) const;

private:
    const Styler &fStyler;
};

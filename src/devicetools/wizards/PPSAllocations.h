#pragma once
// The connections of the peripheral pin select wizard: which peripheral drives or reads which
// remappable pin, the generated line of each connection, and the selection of the four lists
// with the rules that couple them. The form mirrors this state; it decides nothing itself.
#include "wizards/PinDefinitions.h"

#include <QList>
#include <QString>
#include <QtGlobal>

enum TPinState { psOut, psIn, psNone };
enum TItem { itOutPer, itInPer, it_Pin };

struct PinAllocation {
    int InPer = -1;  // index in the input list
    TPinState Pin = psNone;
    int OutPer = -1;  // index in the output list
    int CodeIdx = 0;  // index of the pin's line in the code list
    bool operator==(const PinAllocation &) const = default;
};

// A highlight item of the editor settings: a colour as stored (0x00BBGGRR) and its style.
struct PPSHighlight {
    quint32 Color = 0;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
};

// "<FONT Color="#" + the stored value in upper-case hexadecimal, at least 6 digits + "">". The
// digits keep the stored order (blue, green, red).
QString MakeHTMLFontStr(quint32 fColor);
// "<I>", "<B>", "<U>", "<S>" in this order, for the styles set.
QString MakeHTMLStyleStr(const PPSHighlight &fStyle);
// Every "<" becomes "</": the closing tags of a style string, in the same order.
QString CanHTMLAttr(const QString &AttrStr);

// The mark-up pieces of a code line, fixed when the wizard is made: the macro name takes the
// comment item's colour with the macro item's style, the trailing comment the macro item's
// colour with the comment item's style.
struct PPSMarkup {
    QString MacColStr, MacStyleStr, ComColStr, ComStyleStr;
    static PPSMarkup From(const PPSHighlight &keywordMacro, const PPSHighlight &comment);
};

struct PPSCodeLine {
    QString Markup;  // what the code list shows; texts from the file are escaped
    QString Plain;   // what reaches the page or the clipboard
    int Pin = -1;
};

class PPSAllocations {
public:
    // Starts over with a device's definitions: every pin free, no lines, nothing selected.
    void Load(const DevicePins &definitions);
    void Clear() { Load({}); }

    const DevicePins &Definitions() const { return fDefs; }
    const QList<PinAllocation> &Allocations() const { return fAllocations; }
    const QList<PPSCodeLine> &Code() const { return fCode; }

    // Selections, -1 for none.
    int SelOut = -1, SelIn = -1, SelPin = -1, SelCode = -1;

    // Selecting a peripheral deselects the other list and, when it is connected, selects its
    // pin and that pin's line. Selecting a connected pin selects its peripherals and line; a
    // free pin changes nothing else. Selecting a line acts as selecting its pin.
    void ClickOutput(int index);
    void ClickInput(int index);
    void ClickPin(int index);
    void ClickCode(int index);

    // Whether the peripheral ItemIndex of the output or input list is connected; PinIndex
    // receives its pin. -1 gives false and leaves PinIndex alone.
    bool IsPerAllocated(int ItemIndex, TItem ItemType, int &PinIndex) const;
    bool IsPerAllocated(int ItemIndex, TItem ItemType) const;
    TPinState PinState(int pin) const;

    // A free pin and a selected peripheral that is not connected yet.
    bool CanAssign() const;
    // A connected pin, its line and a connected peripheral selected.
    bool CanRemove() const;
    bool CanApply() const { return !fCode.isEmpty(); }

    // Connects the selected pin with the selected peripheral (the input when both are
    // selected) and appends its line; the pin and peripheral selections are cleared.
    void Assign(const PPSMarkup &markup);
    // Frees the pin of the selected line and deletes the line; the other pins keep naming
    // their own lines. Every selection is cleared.
    void Remove();

    // Every line's plain text followed by CR LF.
    QString PlainText() const;

private:
    DevicePins fDefs;
    QList<PinAllocation> fAllocations;
    QList<PPSCodeLine> fCode;
};

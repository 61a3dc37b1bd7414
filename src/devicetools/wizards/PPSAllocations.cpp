/*
 * Keeps the state of the pin select wizard: one PinAllocation per pin, the generated code lines,
 * and the four selection indices. The Click methods couple those selections, CanAssign and
 * CanRemove read them, and Assign and Remove change allocations and lines together, so that each
 * connected pin's CodeIdx stays that line's position in fCode. The HTML helpers build the font and
 * style tags that go into a line's mark-up. Load must run before the other methods, because the
 * allocation list is sized from the device's pins.
 */
#include "wizards/PPSAllocations.h"

QString MakeHTMLFontStr(quint32 fColor)
{
    // For example, 0x1A2B gives "<FONT Color=\"#001A2B\">".
    return QStringLiteral("<FONT Color=\"#%1\">").arg(QString::number(fColor, 16).toUpper().rightJustified(6, '0'));
}

QString MakeHTMLStyleStr(const PPSHighlight &fStyle)
{
    QString s;
    if (fStyle.Italic)
        s += "<I>";
    if (fStyle.Bold)
        s += "<B>";
    if (fStyle.Underline)
        s += "<U>";
    if (fStyle.StrikeOut)
        s += "<S>";
    return s;
}

QString CanHTMLAttr(const QString &AttrStr)
{
    QString s = AttrStr;
    // For example, "<I><B>" becomes "</I></B>", which closes the tags in the order they were
    // opened, not in reverse.
    return s.replace('<', "</");
}

PPSMarkup PPSMarkup::From(const PPSHighlight &keywordMacro, const PPSHighlight &comment)
{
    return {MakeHTMLFontStr(keywordMacro.Color), MakeHTMLStyleStr(keywordMacro), MakeHTMLFontStr(comment.Color),
            MakeHTMLStyleStr(comment)};
}

void PPSAllocations::Load(const DevicePins &definitions)
{
    fDefs = definitions;
    // One default (free) allocation per pin, indexed like the pin list.
    fAllocations = QList<PinAllocation>(fDefs.Pins.size());
    fCode.clear();
    SelOut = SelIn = SelPin = SelCode = -1;
}

void PPSAllocations::ClickOutput(int index)
{
    SelOut = index;
    SelIn = -1;
    int pin = -1;
    // An unconnected peripheral leaves the pin and line selections as they were.
    if (IsPerAllocated(index, itOutPer, pin)) {
        SelPin = pin;
        SelCode = fAllocations[pin].CodeIdx;
    }
}

void PPSAllocations::ClickInput(int index)
{
    SelIn = index;
    SelOut = -1;
    int pin = -1;
    if (IsPerAllocated(index, itInPer, pin)) {
        SelPin = pin;
        SelCode = fAllocations[pin].CodeIdx;
    }
}

void PPSAllocations::ClickPin(int index)
{
    SelPin = index;
    // A free or out-of-range pin leaves the peripheral and line selections untouched.
    if (PinState(index) == psNone)
        return;
    const PinAllocation &a = fAllocations[index];
    // A pin connected as an output keeps InPer at -1, so choosing it clears the input selection,
    // and the same holds the other way round.
    SelIn = a.InPer;
    SelOut = a.OutPer;
    SelCode = a.CodeIdx;
}

void PPSAllocations::ClickCode(int index)
{
    SelCode = index;
    if (index < 0 || index >= fCode.size())
        return;
    // ClickPin sets SelCode again from the pin's CodeIdx, which is this same index while the two
    // are kept in step.
    ClickPin(fCode[index].Pin);
}

bool PPSAllocations::IsPerAllocated(int ItemIndex, TItem ItemType, int &PinIndex) const
{
    if (ItemIndex < 0)
        return false;
    for (int p = 0; p < fAllocations.size(); ++p) {
        const PinAllocation &a = fAllocations[p];
        // The pin's state is checked along with the index, so a pin only matches through the list
        // it was connected from.
        if ((ItemType == itOutPer && a.Pin == psOut && a.OutPer == ItemIndex) ||
            (ItemType == itInPer && a.Pin == psIn && a.InPer == ItemIndex)) {
            PinIndex = p;
            return true;
        }
    }
    return false;
}

bool PPSAllocations::IsPerAllocated(int ItemIndex, TItem ItemType) const
{
    int pin = -1;
    return IsPerAllocated(ItemIndex, ItemType, pin);
}

TPinState PPSAllocations::PinState(int pin) const
{
    // Out-of-range indices, including -1, count as free, so callers may pass an empty selection
    // directly.
    return pin >= 0 && pin < fAllocations.size() ? fAllocations[pin].Pin : psNone;
}

bool PPSAllocations::CanAssign() const
{
    // A pin needs a peripheral: a line without one could never be removed again.
    return SelPin >= 0 && SelPin < fAllocations.size() && PinState(SelPin) == psNone &&
           (SelOut >= 0 || SelIn >= 0) && !IsPerAllocated(SelIn, itInPer) && !IsPerAllocated(SelOut, itOutPer);
}

bool PPSAllocations::CanRemove() const
{
    return SelPin >= 0 && PinState(SelPin) != psNone && SelCode >= 0 &&
           (IsPerAllocated(SelOut, itOutPer) || IsPerAllocated(SelIn, itInPer));
}

namespace {
PPSCodeLine codeLine(const PPSMarkup &m, const QString &macro, const QString &pinPrefix, int pin,
                      const QString &pinText, const Peripheral &per)
{
    // For example, pin 5 with "cIn_Pin_RP" gives "(cIn_Pin_RP5, ".
    const QString call = QStringLiteral("(%1%2, ").arg(pinPrefix).arg(pin);
    const QString comment = QStringLiteral(" Connected to ");
    PPSCodeLine line;
    line.Pin = pin;
    // For example "PPS_Input(cIn_Pin_RP5, ID)'Text Connected to RP5", with ID and Text taken from
    // the peripheral.
    line.Plain = macro + call + per.Identifier + ")'" + per.Text + comment + pinText;
    // The macro name is wrapped in the comment colour and the macro style, and its style tags are
    // closed before the call. The comment part opens with the macro colour and the comment style,
    // and only its font tag is closed. File texts are HTML-escaped here.
    line.Markup = m.ComColStr + m.MacStyleStr + macro + CanHTMLAttr(m.MacStyleStr) + "</FONT>" + call +
                  per.Identifier.toHtmlEscaped() + ")" + m.MacColStr + m.ComStyleStr + "'" +
                  per.Text.toHtmlEscaped() + comment + pinText.toHtmlEscaped() + "</FONT>";
    return line;
}
}  // namespace

void PPSAllocations::Assign(const PPSMarkup &markup)
{
    if (!CanAssign())
        return;
    const int p = SelPin;
    PinAllocation &a = fAllocations[p];
    PPSCodeLine line;
    // Only one peripheral is connected per pin: with both lists selected the input wins, and
    // the output is not left marked as connected without a line of its own.
    if (SelIn >= 0) {
        a.Pin = psIn;
        a.InPer = SelIn;
        line = codeLine(markup, "PPS_Input", "cIn_Pin_RP", p, fDefs.Pins[p], fDefs.Inputs[SelIn]);
    } else {
        a.Pin = psOut;
        a.OutPer = SelOut;
        line = codeLine(markup, "PPS_Output", "cOut_Pin_RP", p, fDefs.Pins[p], fDefs.Outputs[SelOut]);
    }
    SelIn = SelOut = -1;
    fCode << line;
    // The new line was appended last, so its index is the list's size minus one.
    a.CodeIdx = int(fCode.size()) - 1;
    SelPin = -1;
}

void PPSAllocations::Remove()
{
    if (SelCode >= 0 && SelCode < fCode.size()) {
        const int pin = fCode[SelCode].Pin;
        if (pin >= 0 && pin < fAllocations.size())
            fAllocations[pin] = PinAllocation{-1, psNone, -1, 0};
        fCode.removeAt(SelCode);
        for (PinAllocation &a : fAllocations)
            if (a.CodeIdx > SelCode)
                --a.CodeIdx;
    }
    SelOut = SelIn = SelPin = SelCode = -1;
}

QString PPSAllocations::PlainText() const
{
    QString text;
    for (const PPSCodeLine &line : fCode)
        text += line.Plain + "\r\n";
    return text;
}

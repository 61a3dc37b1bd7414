/*
 * GoogleTest cases for the PPS allocation model. Pins, input peripherals and output peripherals
 * are chosen through `SelPin`, `SelIn` and `SelOut`, and code lines through `SelCode`, with -1
 * meaning none. `Assign` adds a code line with plain and marked-up text, and records the
 * connection in the pin's allocation. Clicks couple these selections, and `CanAssign`, `CanRemove`
 * and `CanApply` follow from them. `Load` resets everything.
 */
#include "wizards/PPSAllocations.h"

#include <gtest/gtest.h>

namespace {

DevicePins sample()
{
    DevicePins defs;
    defs.Pins = {"RP0", "RP1", "RP2"};
    defs.Inputs = {{"External Interrupt 1", "INT1", 7}, {"UART1 Receive", "U1RX", 8}};
    defs.Outputs = {{"UART1 Transmit", "U1TX", 11}, {"Output Compare 1", "OC1", 12}};
    return defs;
}

PPSMarkup markup()
{
    // As the expected markup shows, the first highlight (red, italic) styles the trailing comment,
    // and the second (green, bold) styles the PPS_ call.
    PPSHighlight macro{0x00FF0000, true, false, false, false};
    PPSHighlight comment{0x00008000, false, true, false, false};
    return PPSMarkup::From(macro, comment);
}

// The helpers select a pin, then a peripheral, then assign, which clears all three choices again.
void connectOutput(PPSAllocations &m, int pin, int output)
{
    m.ClickPin(pin);
    m.ClickOutput(output);
    m.Assign(markup());
}

void connectInput(PPSAllocations &m, int pin, int input)
{
    m.ClickPin(pin);
    m.ClickInput(input);
    m.Assign(markup());
}

}  // namespace

TEST(PPSMarkup, Helpers)
{
    // A colour 0x00RRGGBB becomes "#RRGGBB".
    EXPECT_EQ(MakeHTMLFontStr(0x00FF0000), "<FONT Color=\"#FF0000\">");
    EXPECT_EQ(MakeHTMLFontStr(0x000000FF), "<FONT Color=\"#0000FF\">");
    EXPECT_EQ(MakeHTMLFontStr(0), "<FONT Color=\"#000000\">");
    // The flags map in order to I, B, U and S; all false gives an empty string.
    EXPECT_EQ(MakeHTMLStyleStr({0, true, true, true, false}), "<I><B><U>");
    EXPECT_EQ(MakeHTMLStyleStr({0, true, true, true, true}), "<I><B><U><S>");
    EXPECT_EQ(MakeHTMLStyleStr({}), "");
    // The closing tags follow the order of the opening tags.
    EXPECT_EQ(CanHTMLAttr("<I><B><U>"), "</I></B></U>");
}

TEST(PPSAllocations, AssignWritesTheLineOfEachKind)
{
    PPSAllocations m;
    m.Load(sample());
    connectOutput(m, 2, 0);
    connectInput(m, 0, 0);
    ASSERT_EQ(m.Code().size(), 2);
    EXPECT_EQ(m.Code()[0].Plain, "PPS_Output(cOut_Pin_RP2, U1TX)'UART1 Transmit Connected to RP2");
    EXPECT_EQ(m.Code()[0].Markup, "<FONT Color=\"#008000\"><B>PPS_Output</B></FONT>(cOut_Pin_RP2, U1TX)"
                                  "<FONT Color=\"#FF0000\"><I>'UART1 Transmit Connected to RP2</FONT>");
    EXPECT_EQ(m.Code()[1].Plain, "PPS_Input(cIn_Pin_RP0, INT1)'External Interrupt 1 Connected to RP0");
    EXPECT_EQ(m.PlainText(), "PPS_Output(cOut_Pin_RP2, U1TX)'UART1 Transmit Connected to RP2\r\n"
                             "PPS_Input(cIn_Pin_RP0, INT1)'External Interrupt 1 Connected to RP0\r\n");
    EXPECT_EQ(m.Allocations()[2], (PinAllocation{-1, psOut, 0, 0}));
    EXPECT_EQ(m.Allocations()[0], (PinAllocation{0, psIn, -1, 1}));
    // An unconnected pin stays equal to a default `PinAllocation`.
    EXPECT_EQ(m.Allocations()[1], PinAllocation{});
    // Assign clears the pin and peripheral choices.
    EXPECT_EQ(m.SelPin, -1);
    EXPECT_EQ(m.SelOut, -1);
    EXPECT_EQ(m.SelIn, -1);
}

TEST(PPSAllocations, FileTextIsEscapedInTheMarkupOnly)
{
    DevicePins defs = sample();
    defs.Outputs[0].Text = "Compare & PWM <1>";
    PPSAllocations m;
    m.Load(defs);
    connectOutput(m, 1, 0);
    EXPECT_EQ(m.Code()[0].Plain, "PPS_Output(cOut_Pin_RP1, U1TX)'Compare & PWM <1> Connected to RP1");
    // Only the markup escapes "&", "<" and ">"; the plain line keeps the file's text as written.
    EXPECT_TRUE(m.Code()[0].Markup.contains("'Compare &amp; PWM &lt;1&gt; Connected to RP1</FONT>"));
}

TEST(PPSAllocations, RemovingAConnectionKeepsTheOthersOnTheirLines)
{
    PPSAllocations m;
    m.Load(sample());
    connectInput(m, 0, 0);   // line 0
    connectInput(m, 1, 1);   // line 1
    connectOutput(m, 2, 0);  // line 2
    m.ClickCode(0);
    EXPECT_EQ(m.SelPin, 0);
    EXPECT_EQ(m.SelIn, 0);
    ASSERT_TRUE(m.CanRemove());
    m.Remove();
    EXPECT_EQ(m.Code().size(), 2);
    EXPECT_EQ(m.PinState(0), psNone);
    EXPECT_EQ((QList<int>{m.SelOut, m.SelIn, m.SelPin, m.SelCode}), (QList<int>{-1, -1, -1, -1}));
    m.ClickPin(2);
    EXPECT_EQ(m.SelCode, 1);
    EXPECT_EQ(m.SelOut, 0);
    EXPECT_EQ(m.Code()[m.SelCode].Pin, 2);
    m.ClickPin(1);
    EXPECT_EQ(m.SelCode, 0);
    EXPECT_EQ(m.SelIn, 1);
    // The freed input can be connected again.
    m.ClickPin(0);
    m.ClickInput(0);
    EXPECT_TRUE(m.CanAssign());
}

TEST(PPSAllocations, SelectionCoupling)
{
    PPSAllocations m;
    m.Load(sample());
    connectOutput(m, 1, 1);  // line 0
    // A connected output selects its pin and line and clears the inputs.
    m.ClickInput(0);
    m.ClickOutput(1);
    EXPECT_EQ(m.SelIn, -1);
    EXPECT_EQ(m.SelPin, 1);
    EXPECT_EQ(m.SelCode, 0);
    // A free output changes only the peripheral choice.
    m.ClickOutput(0);
    EXPECT_EQ(m.SelPin, 1);
    // A free pin changes nothing else.
    m.ClickOutput(0);
    m.ClickPin(2);
    EXPECT_EQ(m.SelOut, 0);
    EXPECT_EQ(m.SelCode, 0);
    // A connected pin selects its peripherals (-1 deselects) and its line.
    m.ClickInput(1);
    // Pin 1 drives output 1, so clicking it selects that output and clears the input chosen
    // before.
    m.ClickPin(1);
    EXPECT_EQ(m.SelOut, 1);
    EXPECT_EQ(m.SelIn, -1);
    EXPECT_EQ(m.SelCode, 0);
    // A line acts as a click on its pin.
    m.ClickPin(-1);
    m.ClickCode(0);
    EXPECT_EQ(m.SelPin, 1);
    // No line chosen: nothing else changes.
    m.ClickCode(-1);
    EXPECT_EQ(m.SelPin, 1);
}

TEST(PPSAllocations, ButtonStates)
{
    struct Case {
        const char *name;
        int pin, out, in, code;
        bool assign, remove;
    };
    // RP1 drives "Output Compare 1" (line 0); RP0 and RP2 are free.
    const QList<Case> cases = {
        {"nothing chosen", -1, -1, -1, -1, false, false},
        {"free pin alone", 0, -1, -1, -1, false, false},
        {"free pin, free output", 0, 0, -1, -1, true, false},
        {"free pin, free input", 2, -1, 1, -1, true, false},
        {"free pin, connected output", 0, 1, -1, -1, false, false},
        {"no pin, free output", -1, 0, -1, -1, false, false},
        {"connected pin, its output and line", 1, 1, -1, 0, false, true},
        {"connected pin without a line", 1, 1, -1, -1, false, false},
        {"connected pin, free output", 1, 0, -1, 0, false, false},
        {"free pin with a line and connected output", 0, 1, -1, 0, false, false},
    };
    for (const Case &c : cases) {
        PPSAllocations m;
        m.Load(sample());
        connectOutput(m, 1, 1);
        // The comma operator sets the four choices directly, bypassing the coupling the Click
        // methods apply.
        m.SelPin = c.pin, m.SelOut = c.out, m.SelIn = c.in, m.SelCode = c.code;
        EXPECT_EQ(m.CanAssign(), c.assign) << c.name;
        EXPECT_EQ(m.CanRemove(), c.remove) << c.name;
        // `CanApply` depends only on at least one connection existing; a freshly loaded model has
        // none.
        EXPECT_TRUE(m.CanApply()) << c.name;
    }
    PPSAllocations empty;
    empty.Load(sample());
    EXPECT_FALSE(empty.CanApply());
}

TEST(PPSAllocations, AssignNeedsAPeripheral)
{
    // A line without a peripheral could never be removed again.
    PPSAllocations m;
    m.Load(sample());
    m.ClickPin(0);
    // With a pin but no peripheral chosen, `Assign` adds no line and leaves the pin free.
    m.Assign(markup());
    EXPECT_TRUE(m.Code().isEmpty());
    EXPECT_EQ(m.PinState(0), psNone);
}

TEST(PPSAllocations, BothListsChosenConnectsOnlyTheInput)
{
    PPSAllocations m;
    m.Load(sample());
    // With both lists chosen, only the input is connected, and output 1 stays free.
    m.SelPin = 0, m.SelOut = 1, m.SelIn = 0;
    m.Assign(markup());
    EXPECT_EQ(m.Allocations()[0], (PinAllocation{0, psIn, -1, 0}));
    EXPECT_FALSE(m.IsPerAllocated(1, itOutPer));
    EXPECT_TRUE(m.Code()[0].Plain.startsWith("PPS_Input("));
}

TEST(PPSAllocations, IsPerAllocatedReportsThePin)
{
    PPSAllocations m;
    m.Load(sample());
    connectOutput(m, 2, 1);
    // 99 marks that the out-parameter is left untouched when the peripheral is not allocated.
    int pin = 99;
    EXPECT_FALSE(m.IsPerAllocated(-1, itOutPer, pin));
    EXPECT_EQ(pin, 99);
    EXPECT_FALSE(m.IsPerAllocated(1, itInPer, pin));
    EXPECT_TRUE(m.IsPerAllocated(1, itOutPer, pin));
    EXPECT_EQ(pin, 2);
    // A reload starts over.
    m.Load(sample());
    EXPECT_FALSE(m.IsPerAllocated(1, itOutPer));
    // After `Load` there are three default allocations, one per pin.
    EXPECT_EQ(m.Allocations(), QList<PinAllocation>(3));
}

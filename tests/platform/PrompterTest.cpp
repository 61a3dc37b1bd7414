/*
 * Checks conversion of "label|patterns" filters into Qt dialog filters, and that a scripted
 * prompter answers from its queue and records every text it is shown.
 */
#include "Prompter.h"
#include "ScriptedPrompter.h"

#include <gtest/gtest.h>

TEST(Prompter, FiltersMatchBothLetterCasesAndOfferAllFilesForPrograms)
{
    EXPECT_EQ(qtFileFilter("Tavrin Source (*.bas)|*.bas;*.inc"),
              "Tavrin Source (*.bas *.BAS *.inc *.INC)");
    EXPECT_EQ(qtFileFilter("All files|*.*"), "All files (*)");
    // Each pattern appears in both letter cases, and of these three only the .exe filter gains an
    // All Files choice.
    EXPECT_EQ(qtFileFilter("Programs|*.exe"), "Programs (*.exe *.EXE);;All Files (*)");
}

TEST(Prompter, ScriptedAnswersAreGivenInOrderAndRecorded)
{
    ScriptedPrompter prompter;
    prompter.answer(mbNo);
    EXPECT_EQ(askQuestion("Save?", mbYes | mbNo | mbCancel), mbNo);
    EXPECT_EQ(askQuestion("Again?", mbYes | mbNo | mbCancel), mbCancel);  // nothing queued
    showMessage("Done");
    EXPECT_EQ(prompter.messages(), QStringList({"Save?", "Again?", "Done"}));
}

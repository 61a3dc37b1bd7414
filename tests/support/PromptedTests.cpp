/*
 * Each test gets a new environment and prompter, made before it and dropped after.
 */
#include "PromptedTests.h"

void PromptedTests::init()
{
    env = std::make_unique<TestEnvironment>();
    prompter = std::make_unique<ScriptedPrompter>();
}

void PromptedTests::cleanup()
{
    prompter.reset();
    env.reset();
}

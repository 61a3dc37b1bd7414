#pragma once
// A QtTest class whose every test runs in folders of its own (HOME, XDG_CONFIG_HOME, WINEPREFIX)
// with its questions answered by a prompter of its own.
#include "ScriptedPrompter.h"
#include "TestEnvironment.h"

#include <QObject>

#include <memory>

class PromptedTests : public QObject {
    Q_OBJECT

protected:
    std::unique_ptr<TestEnvironment> env;
    std::unique_ptr<ScriptedPrompter> prompter;

private slots:
    void init();
    void cleanup();
};

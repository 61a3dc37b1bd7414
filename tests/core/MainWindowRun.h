#pragma once
// One run of the program for the main window's tests: its forms, created in order, and shown,
// on a fresh registry store of the test's environment.
#include "CodeEditor.h"
#include "ElidedLabel.h"
#include "mainwindow/ApplicationForms.h"
#include "editor/EditorPage.h"
#include "mainwindow/MainWindow.h"
#include "RegistryStore.h"
#include "TestEnvironment.h"

#include <QStringList>
#include <QTabBar>
#include <QTest>

#include <memory>

inline const QString NotInstalled = "Tavrin Studio requires QMX to be iinstalled";

struct Run {
    explicit Run(bool show = true)
    {
        RegistryStore::resetInstance();
        forms = std::make_unique<ApplicationForms>();
        if (show) {
            main()->show();
            if (!QTest::qWaitForWindowExposed(main()))
                qWarning("main window not exposed");
        }
    }
    ~Run()
    {
        forms.reset();
        RegistryStore::resetInstance();
    }
    MainWindow *main() const { return forms->mainWindow(); }
    QStringList tabs() const
    {
        QStringList out;
        for (int i = 0; i < main()->EditorTabs->count(); ++i)
            out << main()->TabCaption(i);
        return out;
    }
    EditorPage *editor(int i) const { return qobject_cast<EditorPage *>(main()->PageForm(i)); }
    bool close() const { return main()->close(); }

    std::unique_ptr<ApplicationForms> forms;
};

inline QString regFile(const TestEnvironment &env)
{
    return env.configHome() + "/TavrinStudio/user.reg";
}

// The compiler folder as a Windows installation leaves it in the Wine prefix's registry.
inline void registerCompiler(const TestEnvironment &env, const QString &folder)
{
    env.writeFile("wine/user.reg", "WINE REGISTRY Version 2\n\n[Software\\\\VostrelleUK\\\\TavrinIDE\\\\Compiler]\n"
                                   "\"Path\"=\"" + folder.toUtf8() + "\"\n");
}

inline QString askFor(const QString &name)
{
    return name + " has changed, save changes?";
}

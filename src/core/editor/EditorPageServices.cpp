/*
 * The default services: device lines come from the source analyser, register loading empties the
 * lists and returns core 0, the switches come from the stored preferences, saving calls the page's
 * own SaveFile, and the other queries answer empty, false or nullptr. instance() returns the
 * installed object when one is set, otherwise the file-local defaults.
 */
#include "editor/EditorPageServices.h"

#include "editor/EditorPage.h"
#include "language/CodeAnalyser.h"
#include "settings/Settings.h"

namespace {

EditorPageServices defaults;
// Not owned and never deleted here: whoever installs an object must keep it alive until it is
// replaced or reset with nullptr.
EditorPageServices *installed = nullptr;

}  // namespace

QString EditorPageServices::GetDeviceItems(const QStringList &SourceCode) const
{
    return GetItems(SourceCode, caDevice);
}

QStringList EditorPageServices::GetIncludeFiles(const QString &) const { return {}; }

QStringList EditorPageServices::GetIncludeFilesOfText(const QStringList &, const QString &) const { return {}; }

int EditorPageServices::LoadPPIFile(const QString &, QStringList &SFRs, QStringList &SFRBitNames,
                                     QStringList &SFRToBitNames) const
{
    // All three are emptied so a page switching to a device without a file keeps no names from the
    // previous one; the returned 0 makes the page drop its device.
    SFRs.clear();
    SFRBitNames.clear();
    SFRToBitNames.clear();
    return 0;
}

void EditorPageServices::UpdateKeywordList(EditorPage &) const {}

void EditorPageServices::AttachStyler(CodeEditor &, bool) const {}

EditorSwitchStates EditorPageServices::EditorSwitches() const
{
    // Without loaded settings all three switches are off.
    if (!IDESettings)
        return {};
    const EditorPreferences &prefs = IDESettings->MemoPrefs();
    return {prefs.ShowCodeFolding, prefs.ShowParameterHints, prefs.ShowModifications};
}

void EditorPageServices::ShowPage(EditorPage &) const {}

bool EditorPageServices::ShowPageOf(const QString &) const { return false; }

EditorPage *EditorPageServices::AddBasicPage(const QString &) const { return nullptr; }

bool EditorPageServices::SavePage(EditorPage &Page) const { return Page.SaveFile(Page.GetPageInfo().Filename); }

bool EditorPageServices::ProjectOpen() const { return false; }

bool EditorPageServices::InProject(const QString &) const { return false; }

QString EditorPageServices::ProjectDevice() const { return {}; }

EditorPageServices &EditorPageServices::instance() { return installed ? *installed : defaults; }

void EditorPageServices::setInstance(EditorPageServices *services) { installed = services; }

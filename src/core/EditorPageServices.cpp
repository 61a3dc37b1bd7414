/*
 * Supplies the page services' fallback behaviour: device items come from the shared code analyser,
 * while include lookup, register loading, styling, page showing and project queries answer empty,
 * false or nothing. instance() returns the object passed to setInstance when there is one and this
 * built-in default otherwise, so it never hands out null.
 */
#include "EditorPageServices.h"

#include "CodeAnalyser.h"
#include "QMXIDEReg.h"

namespace {

TEditorPageServices defaults;
// Not owned; setInstance(nullptr) falls back to the defaults.
TEditorPageServices *installed = nullptr;

}  // namespace

QString TEditorPageServices::GetDeviceItems(const QStringList &SourceCode) const
{
    return GetItems(SourceCode, caDevice);
}

QStringList TEditorPageServices::GetIncludeFiles(const QString &) const { return {}; }

int TEditorPageServices::LoadPPIFile(const QString &, QStringList &SFRs, QStringList &SFRBitNames,
                                     QStringList &SFRToBitNames) const
{
    // All three lists are emptied and 0 is returned, which Timer1Timer treats as a device it
    // cannot load.
    SFRs.clear();
    SFRBitNames.clear();
    SFRToBitNames.clear();
    return 0;
}

void TEditorPageServices::UpdateKeywordList(TfmEditor &) const {}

void TEditorPageServices::AttachStyler(TAdvMemo &, bool) const {}

TEditorSwitches TEditorPageServices::EditorSwitches() const
{
    // Without settings the switches are default-constructed.
    if (!IDESettings)
        return {};
    const tMemoPrefs &prefs = IDESettings->MemoPrefs();
    return {prefs.ShowCodeFolding, prefs.ShowParameterHints, prefs.ShowModifications};
}

void TEditorPageServices::ShowPage(TfmEditor &) const {}

TfmEditor *TEditorPageServices::AddBasicPage(const QString &) const { return nullptr; }

bool TEditorPageServices::ProjectOpen() const { return false; }

bool TEditorPageServices::InProject(const QString &) const { return false; }

QString TEditorPageServices::ProjectDevice() const { return {}; }

TEditorPageServices &TEditorPageServices::instance() { return installed ? *installed : defaults; }

void TEditorPageServices::setInstance(TEditorPageServices *services) { installed = services; }

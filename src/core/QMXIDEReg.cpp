/*
 * Defines the global settings pointer and the two registry tree roots, and builds the settings
 * either on a given store and screen metrics or on the process's registry store and primary
 * screen.
 */
#include "QMXIDEReg.h"

#include "IniFile.h"
#include "RegistryStore.h"

// Null until settings are created; the options dialog checks it before building its styler.
TIDESettings *IDESettings = nullptr;

// OwnTree is this IDE's registry root; LegacyTree is the older IDE's root, read by the options
// dialog for its Compiler Path value.
const QString TIDESettings::OwnTree = QStringLiteral("\\software\\WexTools\\TavrinNewIde");
const QString TIDESettings::LegacyTree = QStringLiteral("\\Software\\VostrelleUK\\TavrinIDE");

QString GetStyleString(TFontStyles) { return {}; }
TFontStyles GetStyle(const QString &) { return {}; }

void TProgrammerInfo::SetItemIndex(int) {}
tProgInfo TProgrammerInfo::GetProgrammerInfo(int) const { return {}; }
void TProgrammerInfo::setprogrammerinfo(int, const tProgInfo &) {}
void TProgrammerInfo::Add(const tProgInfo &) {}
void TProgrammerInfo::Delete(int) {}
void TProgrammerInfo::Clear() {}
QString TProgrammerInfo::DisplayNames() const { return {}; }

TScreenMetrics TScreenMetrics::primary() { return {}; }

// Delegates to the two-argument constructor with the process-wide registry store and the primary
// screen's metrics, so both ways of building share one initialisation.
TIDESettings::TIDESettings() : TIDESettings(RegistryStore::instance(), TScreenMetrics::primary()) {}
TIDESettings::TIDESettings(RegistryStore &store, const TScreenMetrics &screen)
    : fStore(store), fScreen(screen), fProgrammersList(new IniFile)
{
}
TIDESettings::~TIDESettings() = default;

bool TIDESettings::Save(int, int, int, int, int, int, int, bool, TWindowState, const QStringList *, const QString &)
{
    return false;
}
void TIDESettings::GetRecentlyUsedList(QStringList &) const {}
QString TIDESettings::GetNextFileItem() { return {}; }
void TIDESettings::SetDefaultHighlights() {}
void TIDESettings::GetInitialSettings() {}
void TIDESettings::SetUpDefaults() {}
void TIDESettings::GetHighlightSettings(const QString &) {}
void TIDESettings::ApplyDefaultHighlights() {}
void TIDESettings::OpenProgrammersList() {}

QString EncodeSearchPaths(const QStringList &) { return {}; }
QStringList DecodeSearchPaths(const QString &) { return {}; }

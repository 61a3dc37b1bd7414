/*
 * Builds the options dialog: a list of available programmers in a vertical layout and, when the
 * settings exist, the BASIC styler shared by editors. The styler uses the settings' highlights,
 * editor preferences and the keyword database found from the current and older compiler folders.
 */
#include "QMXIDEOptions.h"

#include "CompilerInstallation.h"
#include "QMXIDEReg.h"
#include "RegistryStore.h"
#include "advQMXStyler3.h"

#include <QVBoxLayout>

namespace {

// The older IDE's registered compiler folder, which places the keyword database.
QString LegacyCompilerPath()
{
    // Gives an empty string when the older tree has no Compiler Path value.
    return RegistryStore::instance().readString(TIDESettings::LegacyTree + "\\Compiler", "Path").value_or(QString());
}

}  // namespace

TfmOptions::TfmOptions(QWidget *parent) : QDialog(parent)
{
    setObjectName("fmOptions");
    lbAvailableProgrammers = new QListWidget(this);
    lbAvailableProgrammers->setObjectName("lbAvailableProgrammers");
    (new QVBoxLayout(this))->addWidget(lbAvailableProgrammers);

    // Without settings fStyler stays empty, and QMXStyler() then returns null.
    if (IDESettings) {
        const QString database =
            CompilerInstallation::keywordDatabase(IDESettings->Preferences().CompilerPath, LegacyCompilerPath());
        fStyler = std::make_unique<TAdvQMXMemoStyler>(IDESettings->Highlights(), IDESettings->MemoPrefs(), database);
    }
}

TfmOptions::~TfmOptions() = default;

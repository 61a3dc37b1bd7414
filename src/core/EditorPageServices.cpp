#include "EditorPageServices.h"

#include <QRegularExpression>

namespace {

TEditorPageServices defaults;
TEditorPageServices *installed = nullptr;

}  // namespace

QString TEditorPageServices::GetDeviceItems(const QStringList &SourceCode) const
{
    // The device line as the source analyser knows it; one answer per line at most.
    static const QRegularExpression deviceRx(QStringLiteral("^[\\t ]*Device[\\t =]+([0-9a-z]*)"),
                                             QRegularExpression::CaseInsensitiveOption);
    QStringList devices;
    for (const QString &line : SourceCode) {
        // The pattern is anchored: a line whose first non-blank is not a "d" cannot match.
        qsizetype i = 0;
        while (i < line.size() && (line[i] == QLatin1Char(' ') || line[i] == QLatin1Char('\t')))
            ++i;
        if (i == line.size() || line[i].toLower() != QLatin1Char('d'))
            continue;
        const QRegularExpressionMatch m = deviceRx.match(line);
        if (m.hasMatch())
            devices << m.captured(1);
    }
    return devices.join(QLatin1Char(','));
}

QStringList TEditorPageServices::GetIncludeFiles(const QString &) const { return {}; }

int TEditorPageServices::LoadPPIFile(const QString &, QStringList &SFRs, QStringList &SFRBitNames,
                                     QStringList &SFRToBitNames) const
{
    SFRs.clear();
    SFRBitNames.clear();
    SFRToBitNames.clear();
    return 0;
}

void TEditorPageServices::UpdateKeywordList(TfmEditor &) const {}

void TEditorPageServices::AttachStyler(TAdvMemo &, bool) const {}

void TEditorPageServices::ShowPage(TfmEditor &) const {}

TfmEditor *TEditorPageServices::AddBasicPage(const QString &) const { return nullptr; }

bool TEditorPageServices::ProjectOpen() const { return false; }

bool TEditorPageServices::InProject(const QString &) const { return false; }

QString TEditorPageServices::ProjectDevice() const { return {}; }

TEditorPageServices &TEditorPageServices::instance() { return installed ? *installed : defaults; }

void TEditorPageServices::setInstance(TEditorPageServices *services) { installed = services; }

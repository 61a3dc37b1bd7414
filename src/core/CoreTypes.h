#pragma once
// Types shared across the IDE core: page records, page and file kinds, project modes,
// source analyser categories and the stored colour convention.
#include <QString>

// Colours are stored and passed as 0x00BBGGRR integers; this one value means "no colour".
using TColorRef = int;
constexpr TColorRef clNone = 0x1FFFFFFF;

// Letter case that word completion gives a completed keyword.
enum tFormat { fmDatabase = 0, fmUpper = 1, fmLower = 2, fmNone = 3 };

// Main window state as the settings store it.
enum TWindowState { wsNormal = 0, wsMinimized = 1, wsMaximized = 2 };

enum tIDEPageType { ptNone, ptEditor, ptWelcom, ptPDF, ptDoc, ptWeb };

// Plain text, BASIC colouring, other.
enum tEditHighlighter { hlNone, hlTavrin, hlOther };

// The last four are the file sections of a project.
enum tFileCategory { fcDevice, fcSources, fcLibraries, fcData, fcUser };

enum tSavedStates { ssNewUnsaved, ssUnsaved, ssSaved };

enum tProjSetupMode { smNew, smNewNew, smNewExisting, smEdit };

// What the source analyser is asked for.
enum TItemCategory {
    caDevice,
    caIncludes,
    caDeclares,
    caConstants,
    caVariables,
    caVarArry,
    caAliases,
    caLabels,
    caSubs,
    caProcedures,
    caPreprocessor,
    caData,
    caParameters,
    caXtal,
};

enum tEditActStates { easDisabled, easEdit };

// The page record every editor page keeps and hands out as a copy.
struct PageRecord {
    QString DisplayName;
    QString Filename;
    bool Modified = false;
    QString Device;
    int DeviceCore = 0;
    int Osc = 0;
    int VersionMajor = 0;
    int VersionMinor = 0;
    int VersionRelease = 0;
    int VersionBuild = 0;
    int PageSize = 0;
};

struct VersionNumbers {
    int Major = 0;
    int Minor = 0;
    int Release = 0;
    int Build = 0;
};

#pragma once
// The one place that knows where each file of the separate compiler installation lies. Every
// function takes the compiler folder (the settings' CompilerPath) and returns the file as it
// exists on disk, its name matched without regard to case; when it does not exist, the path as
// the installation lays it out, so a caller can say what is missing.
#include <QString>
#include <QStringList>

namespace CompilerInstallation {

QString compilerProgram(const QString &compilerPath);                      // "Zarcomp.exe"
// A compile result beside the source, with its base name: ".pbe", ".hex" or ".asm".
QString resultFile(const QString &sourcePath, const QString &extension);
QString deviceDescriptionFile(const QString &compilerPath, const QString &device);  // Includes/PPI/P<device>.ppi
QString eightBitDeviceList(const QString &compilerPath);                   // Includes/8bit_device.info
QString pinDefinitionFile(const QString &compilerPath, const QString &device);      // includes/Defs/<device>.def
// The library folders searched for include files: "includes" and its "Sources" folder.
QStringList libraryFolders(const QString &compilerPath);
// "database.mcd" in the folder above the older IDE's registered compiler path, or, when that
// path is not registered, in the folder above the compiler folder.
QString keywordDatabase(const QString &compilerPath, const QString &legacyCompilerPath);
QString programmerList(const QString &compilerPath);                       // ../programmer.ini
QString compilerManual(const QString &compilerPath);                       // Docs/1 - Tavrin Compiler Manual.pdf
QString compiler24Manual(const QString &compilerPath);                     // Docs/1 - Tavrin24 Compiler Manual.pdf
QString compilerVersionProgram(const QString &compilerPath);               // App.exe
QString compiler24VersionProgram(const QString &compilerPath);             // App24.exe

}  // namespace CompilerInstallation

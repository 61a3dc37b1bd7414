/*
 * Builds the path of each file of the compiler installation by joining a fixed relative name to
 * the compiler folder, to the folder above it, or to the source file's own path. Every result then
 * goes through WinPaths::resolveOrSame before it is returned. Only the keyword database looks at a
 * second, registered folder.
 */
#include "language/CompilerInstallation.h"

#include "WinPaths.h"

namespace CompilerInstallation {

namespace {

// `relative` inside `folder` (an empty folder leaves it relative), as found on disk.
QString inFolder(const QString &folder, const QString &relative)
{
    // An empty folder leaves the name relative instead of starting it with a delimiter, and the
    // trailing-delimiter helper makes the join the same whether or not the folder already ends in
    // one.
    const QString path = folder.isEmpty() ? relative : WinPaths::includeTrailingDelimiter(folder) + relative;
    return WinPaths::resolveOrSame(path);
}

}  // namespace

QString compilerProgram(const QString &compilerPath) { return inFolder(compilerPath, "Zarcomp.exe"); }

QString resultFile(const QString &sourcePath, const QString &extension)
{
    // Only the extension changes, so the result keeps the source's folder and base name, then is
    // resolved like every other path.
    return WinPaths::resolveOrSame(WinPaths::changeFileExt(sourcePath, extension));
}

QString deviceDescriptionFile(const QString &compilerPath, const QString &device)
{
    return inFolder(compilerPath, "Includes/PPI/P" + device + ".ppi");
}

QString eightBitDeviceList(const QString &compilerPath) { return inFolder(compilerPath, "Includes/8bit_device.info"); }

QString pinDefinitionFile(const QString &compilerPath, const QString &device)
{
    // This name spells "includes" in lower case where the PPI path spells "Includes", and both go
    // through the same resolution.
    return inFolder(compilerPath, "includes/Defs/" + device + ".def");
}

QStringList libraryFolders(const QString &compilerPath)
{
    return {inFolder(compilerPath, "includes"), inFolder(compilerPath, "includes/Sources")};
}

QString keywordDatabase(const QString &compilerPath, const QString &legacyCompilerPath)
{
    // The older IDE registers a Windows path; ours is native already.
    const QString registered = WinPaths::toNative(legacyCompilerPath);
    // When toNative gives an empty string, the compiler folder is the base instead.
    const QString base = registered.isEmpty() ? compilerPath : registered;
    return inFolder(WinPaths::parentFolder(base), "database.mcd");
}

QString programmerList(const QString &compilerPath)
{
    return inFolder(WinPaths::parentFolder(compilerPath), "programmer.ini");
}

QString compilerManual(const QString &compilerPath)
{
    return inFolder(compilerPath, "Docs/1 - Tavrin Compiler Manual.pdf");
}

QString compiler24Manual(const QString &compilerPath)
{
    return inFolder(compilerPath, "Docs/1 - Tavrin24 Compiler Manual.pdf");
}

QString compilerVersionProgram(const QString &compilerPath) { return inFolder(compilerPath, "App.exe"); }

QString compiler24VersionProgram(const QString &compilerPath) { return inFolder(compilerPath, "App24.exe"); }

}  // namespace CompilerInstallation

#pragma once
// Helpers shared by the device tools tests: a fuse database on the fixture installation, a
// readable dump of what it loaded, and the invariants every load must keep.
#include "fuses/FuseDatabase.h"
#include "TestEnvironment.h"
#include "TextFile.h"

#include <QString>
#include <QStringList>

inline QString hex(int value, int digits = 4)
{
    return QStringLiteral("%1").arg(value, digits, 16, QChar('0')).toUpper();
}

// One line per register and per fuse: "reg 2007 default 3FFB", "  OSC/0003: LP=0000 RC=0003*".
// 16-bit devices show register names and no bits. "*" marks a default.
inline QString dumpDevice(const FuseDatabase &db)
{
    QStringList out;
    int f = 0;
    for (const ConfigRegister &reg : db.AConfigs) {
        out << (reg.RegName.isEmpty() ? "reg " + hex(reg.Address) + " default " + hex(reg.DeflVal, 2)
                                      : "reg " + reg.RegName);
        for (int k = 0; k < reg.NumFuses && f < db.AFuses.size(); ++k, ++f) {
            const Fuse &fuse = db.AFuses[f];
            QString line = "  " + fuse.FuseName + (reg.RegName.isEmpty() ? "/" + hex(fuse.FuseMask) : QString()) + ":";
            for (int s = fuse.SettingsKey; s < fuse.SettingsKey + fuse.SettingsCount; ++s) {
                const FuseValue &v = db.ASettings[s];
                line += " " + v.Value + (reg.RegName.isEmpty() ? "=" + hex(v.RegValue) : QString()) + (v.IsDef ? "*" : "");
            }
            out << line;
        }
    }
    return out.join('\n');
}

// The invariants of a load, as a list of broken rules (empty when all hold).
inline QStringList brokenInvariants(const FuseDatabase &db)
{
    QStringList broken;
    int fuses = 0;
    for (const ConfigRegister &reg : db.AConfigs) {
        if (reg.NumFuses < 0)
            broken << "negative fuse count";
        fuses += reg.NumFuses;
    }
    if (fuses != db.AFuses.size())
        broken << QString("registers own %1 fuses, %2 loaded").arg(fuses).arg(db.AFuses.size());
    int key = 0;
    for (const Fuse &fuse : db.AFuses) {
        if (fuse.SettingsKey != key)
            broken << "settings of " + fuse.FuseName + " are not consecutive";
        if (fuse.SettingsCount < 1)
            broken << "fuse " + fuse.FuseName + " has no settings";
        bool anyDefault = false;
        for (int s = fuse.SettingsKey; s < fuse.SettingsKey + fuse.SettingsCount && s < db.ASettings.size(); ++s)
            anyDefault = anyDefault || db.ASettings[s].IsDef;
        if (!anyDefault)
            broken << "fuse " + fuse.FuseName + " has no default";
        key += fuse.SettingsCount;
    }
    if (key != db.ASettings.size())
        broken << "settings owned by no fuse";
    return broken;
}

inline void openFixtureInstallation(FuseDatabase &db, const QString &compiler = TestEnvironment::fixtureCompiler())
{
    db.setCompilerPath(compiler);
    db.GetDeviceList("All MPUs");
}

inline QStringList fixtureLines(const QString &relativePath)
{
    return TextFile::load(TestEnvironment::fixtureCompiler() + "/" + relativePath).lines;
}

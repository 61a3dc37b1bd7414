#pragma once
// Records of the device fuse database: configuration registers, their fuses and each fuse's
// settings, as read from the compiler installation's device files.
#include <QString>
#include <QtGlobal>

// One setting of a fuse.
struct FuseValue {
    QString Value;          // as written in configuration code, after the fuse name
    QString Descr;
    bool IsDef = false;     // the fuse's default
    bool IsSet = false;     // named by the page's configuration code
    quint16 RegValue = 0;   // the setting's bits within its register (8-bit devices)
};

// One fuse; its settings are ASettings[SettingsKey .. SettingsKey + SettingsCount - 1].
struct Fuse {
    QString FuseName;
    QString FuseDesc;
    int SettingsKey = 0;
    int SettingsCount = 0;
    quint16 FuseMask = 0;   // the fuse's bits within its register (8-bit devices)
    int RegAddr = 0;        // address of its register (8-bit devices)
};

// One configuration register; it owns the next NumFuses fuses.
struct ConfigRegister {
    QString RegName;        // 16-bit devices
    int DeflVal = 0;        // default value (8-bit devices)
    int NumFuses = 0;
    int Address = 0;        // 24-bit address (8-bit devices)
};

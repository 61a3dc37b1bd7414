#pragma once
// The fuse database: configuration registers, fuses and settings of the device last loaded.
// 8-bit devices come from the installation's "8bit_device.info" (read once), 16-bit devices
// (names beginning "24" or "33") from their device description file, read at every load.
#include "fuses/FuseTypes.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

#include <vector>

// The 8-bit device list as one text, its lines joined with CR LF, and where each line starts. An
// installation's list runs to tens of thousands of lines, which as separate strings would take
// several times the memory of the text.
class DeviceList {
public:
    DeviceList() = default;
    // The lines of a text split at CR LF, LF or a lone CR (a final line end adds no empty line),
    // without the index of device lines that opens the list: of the first run of device lines,
    // all but the last (the first real device line) are dropped.
    explicit DeviceList(QStringView text);
    // The same from lines already split.
    explicit DeviceList(const QStringList &lines);

    qsizetype size() const { return fStarts.size(); }
    bool isEmpty() const { return fStarts.isEmpty(); }
    QStringView view(qsizetype i) const;
    QString at(qsizetype i) const { return view(i).toString(); }
    QString first() const { return at(0); }
    const QString &text() const { return fText; }
    bool operator==(const DeviceList &) const = default;

private:
    void assign(std::vector<QStringView> lines);

    QString fText;
    QList<int> fStarts;  // a device list is far below 2^31 characters
};

class FuseDatabase {
public:
    // The device's records: fuses register by register, every setting, the registers.
    QVector<Fuse> AFuses;
    QVector<FuseValue> ASettings;
    QVector<ConfigRegister> AConfigs;
    QString Device;             // the name last passed to LoadNewDevice
    QString QMXPath;            // the compiler folder, with a trailing "/"
    quint16 RegStartVal = 0;    // start value of a register in the register-value code form
    bool HintPrevVal = false;   // the hint marks the setting found in the page
    bool UseCompDefs = true;    // 16-bit defaults: the compiler's section, else the maker's rule
    DeviceList DevInfo;        // the 8-bit device list, header removed
    QStringList DevPPI;         // working copy of the current 16-bit description file

    void setCompilerPath(const QString &compilerFolder);

    // Loads the 8-bit device list once, for a category beginning with "1", "M" or "R" or for
    // "All MPUs"; says so when the installation has no device files or no list.
    void GetDeviceList(const QString &category);
    // The same checks and messages, but the list is read with the first 8-bit device load: a
    // run that loads no device never reads it.
    void FindDeviceList(const QString &category);
    // Takes an 8-bit device list already in memory (header removal applied here).
    void SetDeviceInfo(const QStringList &lines);
    void SetDeviceInfo(QStringView text);
    // Empties the arrays and reads the device; true when at least one setting was read.
    bool LoadNewDevice(const QString &name);
    // Reads a 16-bit device from description file lines (`source` names them in messages).
    bool LoadPPILines(const QStringList &lines, const QString &source);

    static bool Is16bitDevice(const QString &name);

    int FuseCount() const { return int(AFuses.size()); }
    int SettingsCount() const { return int(ASettings.size()); }
    bool GetAllFuses(QStringList &list) const;
    bool GetAllDefaults(QStringList &values, QStringList &descriptions) const;
    // Fuse names are found without regard to case.
    bool GetFuse(const QString &name, Fuse &fuse) const;
    int FuseIndex(const QString &name) const;  // -1 when none
    void GetFuseByIndex(int index, Fuse &fuse) const;
    // Items are the settings' values (descriptions); each item's index in ASettings is in `keys`.
    bool GetSettings(const QString &fuseName, QStringList &list, QList<int> *keys = nullptr) const;
    bool GetDescriptions(const QString &fuseName, QStringList &list, QList<int> *keys = nullptr) const;
    bool GetSettingsByIndex(int fuseIndex, QStringList &list, QList<int> *keys = nullptr) const;
    bool GetDescriptionsByIndex(int fuseIndex, QStringList &list, QList<int> *keys = nullptr) const;
    void GetSetting(int fuseIndex, const QString &value, FuseValue &setting) const;
    void GetSettingByIndex(int index, FuseValue &setting) const;
    // Offset, from the fuse's first setting, of its first default setting (0 when none is marked).
    int DefaultOffset(int fuseIndex) const;
    // Rich-text hint of a fuse row.
    QString GetHintByIndex(int fuseIndex) const;

private:
    bool validFuse(int fuseIndex) const { return fuseIndex >= 0 && fuseIndex < AFuses.size(); }
    // Reads the list FindDeviceList found, if it has not been read yet.
    void readFoundList();
    bool listByIndex(int fuseIndex, QStringList &list, QList<int> *keys, bool descriptions) const;

    // 8-bit reading.
    bool load8bitDevice(const QString &name);
    int DevIndex(const QString &name, QString &deviceLine) const;
    void SetRegStartValue(const QString &deviceLine);
    void LoadNextReg(int line);

    // 16-bit reading.
    bool GetDefaultsList(int configStart, int configEnd, QStringList &defaults, const QString &source);
    void LoadRegValues(const QStringList &regNames, const QStringList &defaults, int configStart, int configEnd);

    QString fFoundList;    // the 8-bit device list found and not read yet
    QString fFoundFolder;  // its folder as the messages name it
};

#pragma once
// The device description file ("P<device>.ppi") of the compiler installation, read only.
// The marker and line rules live here once; each reader (editor page, fuse database,
// interrupt wizard) asks for the section it needs.
#include <QString>
#include <QStringList>

// One setting line of the configuration section: "FUSE_VALUE = 0xHHHH ; Description".
struct PPISettingLine {
    QString fuseName;     // text before the first "_" of the trimmed line
    QString settingName;  // text before the first "=", trimmed
    QString value;        // the setting name after its first "_"
    QString description;  // after the first ";" of the part after "=", leading blank kept
};

class PPIFile {
public:
    PPIFile() = default;
    explicit PPIFile(const QStringList &lines) : lines(lines) {}

    // The file of a device: compiler folder + "Includes/PPI/P" + device + ".ppi", found without
    // regard to case. Empty when there is none.
    static QString pathFor(const QString &compilerFolder, const QString &device);
    // The devices of an installation: every "*.ppi" file name without its extension and
    // without a leading upper-case "P", sorted.
    static QStringList deviceNames(const QString &compilerFolder);

    // Loads the file through the shared text reader; false when it cannot be read.
    bool load(const QString &path);

    QStringList lines;

    // The first line equal to the marker as a whole line, without regard to case; -1 if none.
    int findMarker(const QString &marker, int from = 0) const;
    // The lines strictly between the first start marker and the first end marker after it.
    // Empty when either is missing, or when the start marker is on line 0 and `notOnFirstLine`.
    QStringList section(const QString &startMarker, const QString &endMarker, bool notOnFirstLine = false) const;

    // The core number: first four characters of the "CORE=" value, trimmed, as a whole number;
    // 0 when there is no such line or the text is no number.
    int core() const;
    // Special function register names of "[REGSTART]".."[REGEND]".
    QStringList registerNames() const;
    // Bit names of "[BITSTART]".."[BITEND]", each the register's prefix + "bits_" + bit.
    QStringList bitNames() const;
    // Interrupt names from "[ISRSTART]" (any case) to "[ISREND]" (exact) or the end of the
    // file. `found` tells whether the section start exists.
    QStringList interruptNames(bool *found = nullptr) const;
    // Configuration register names of "[FuseStart]".."[FuseEnd]", whole and untrimmed.
    QStringList configRegisterNames() const;
    // Compiler default setting names of "[DefConfigStart]".."[DefConfigEnd]", in order.
    QStringList compilerDefaults() const;

    // Line rules of the configuration section.
    static QString fuseNameOf(const QString &line);
    static PPISettingLine parseSettingLine(const QString &line);
    // The setting's number: before ";", blanks removed, after "=", after the first "x", as hex.
    // `text` receives the text that was read, for messages.
    static bool settingNumber(const QString &line, quint32 &number, QString *text = nullptr);
};

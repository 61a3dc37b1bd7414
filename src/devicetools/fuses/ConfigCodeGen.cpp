/*
 * Writes and reads the configuration block of a device program. GenerateCode frames a body between
 * template header and footer comments. generateBody picks one of five writers from ASMCodingOn,
 * the device series and whether the device is 16-bit, and each writer appends to ConfigCode. The
 * writers read the shared FuseDatabase through registersWithFuses and chosenSetting. DecomposeCode
 * keeps only the configurator's lines of a page's block in ConfigCode, detects which syntax they
 * use, and the matching reader marks IsSet on the database's settings.
 */
#include "fuses/ConfigCodeGen.h"

#include "DeviceText.h"
#include "PPIFile.h"
#include "Prompter.h"
#include "StringUtils.h"
#include "TextFile.h"
#include "WinPaths.h"

#include <QCoreApplication>
#include <QDir>

using namespace DeviceText;

namespace {

// A relative path: LoadFixedCode looks for it in the working folder first, then beside the
// program.
const QString kTemplateFile = QStringLiteral("WexTools/FCHdrFtr.txt");

QString hexDigits(uint value, int digits)
{
    // Zero-padded and upper case; for example, hexDigits(0x3f, 4) gives "003F".
    return QStringLiteral("%1").arg(value, digits, 16, QChar('0')).toUpper();
}

// The comment of a register-value line: " ;A_X & B_Y " (items each followed by " & ", then the
// last two characters cut).
QString itemComment(const QStringList &items)
{
    QString comment = QStringLiteral(" ;");
    for (const QString &item : items)
        comment += item + " & ";
    // chop(2) removes the last "& " and leaves one blank: A_X and B_Y give " ;A_X & B_Y ". With no
    // items, the two-character " ;" is chopped to empty.
    comment.chop(2);
    return comment;
}

// "CONFIG", then a register number, then the items: the items' text.
QString afterConfigKeyword(const QString &upperLine)
{
    // Starts at 6, the length of "CONFIG", and skips the register digits. For example, "CONFIG2
    // FOSC_HS, WDTE_OFF" returns "FOSC_HS, WDTE_OFF".
    qsizetype p = 6;
    while (p < upperLine.size() && upperLine[p].isDigit())
        ++p;
    return trimText(upperLine.mid(p));
}

}  // namespace

ConfigCodeGen::ConfigCodeGen(FuseDatabase &database) : ConfigCodeGen(database, LoadFixedCode()) {}

ConfigCodeGen::ConfigCodeGen(FuseDatabase &database, const QStringList &fixedCode)
    : FixedCode(fixedCode), db(database)
{
}

QStringList ConfigCodeGen::BuiltInFixedCode()
{
    return {"[Separator]=" + QString(79, '-'), "[Start]=**** Added by Fuse Configurator ****",
            "[Comment]= Use the Fuses Tab to change these settings",
            "[End]=**** End of Fuse Configurator Settings ****"};
}

QStringList ConfigCodeGen::LoadFixedCode()
{
    // The program folder is added only when an application object exists, because
    // applicationDirPath needs one.
    QStringList folders{QDir::currentPath()};
    if (QCoreApplication::instance())
        folders << QCoreApplication::applicationDirPath();
    for (const QString &folder : folders) {
        const QString path = WinPaths::resolveCaseInsensitive(folder + "/" + kTemplateFile);
        if (path.isEmpty())
            continue;
        const TextLoadResult loaded = TextFile::load(path);
        // The first readable file wins. A file that is found but cannot be read falls through to
        // the next folder, and after the last folder to the built-in lines.
        if (loaded.ok)
            return loaded.lines;
    }
    return BuiltInFixedCode();
}

QString ConfigCodeGen::TemplateValue(const QString &name) const
{
    for (const QString &line : FixedCode)
        if (sameText(before(line, '='), name))
            return after(line, '=');
    return {};
}

ConfigMarkers ConfigCodeGen::Markers() const
{
    // Brace initialization fills ConfigMarkers in member order, so this Start, End, Separator,
    // Comment order must match its declaration.
    return {TemplateValue(QStringLiteral("[Start]")), TemplateValue(QStringLiteral("[End]")),
            TemplateValue(QStringLiteral("[Separator]")), TemplateValue(QStringLiteral("[Comment]"))};
}

int ConfigCodeGen::DevSeries() const
{
    const QString &device = db.Device;
    // "RF" devices count as series 16. Otherwise two leading digits give the series, so "16F877"
    // gives 16 and "18F452" gives 18. Anything else gives 1000.
    if (device.startsWith(QLatin1String("RF")))
        return 16;
    auto digit = [](QChar c) { return c >= '0' && c <= '9'; };
    if (device.size() >= 2 && digit(device[0]) && digit(device[1]))
        return device.left(2).toInt();
    return 1000;
}

// Series 12, 16 and RF count as 14-bit cores. Series 18 and the 1000 fallback do not.
bool ConfigCodeGen::is14BitCore() const { return DevSeries() < 17; }

bool ConfigCodeGen::SyntaxDiffers() const
{
    // For example, a source written in register-value assembler differs when UseRegFormat is now
    // false, and any source differs when assembler output was switched on or off.
    return SrcASMCodingOn != ASMCodingOn || (SrcASMCodingOn && ASMCodingOn && SrcRegFormatOn != UseRegFormat);
}

QList<ConfigCodeGen::RegisterFuses> ConfigCodeGen::registersWithFuses() const
{
    QList<RegisterFuses> out;
    int first = 0;
    for (int r = 0; r < db.AConfigs.size(); ++r) {
        // Fuses belong to registers in order, and each register takes its NumFuses from the flat
        // AFuses list. For NumFuses {3, 0, 2} with 4 fuses, the result is (0,0,3) and then
        // (2,3,1). Register 1 is skipped and register 2 is cut to the one fuse left. A negative
        // count never moves `first` back.
        const int count = std::min(db.AConfigs[r].NumFuses, int(db.AFuses.size()) - first);
        if (count > 0)
            out.append({r, first, count});
        first += std::max(count, 0);
    }
    return out;
}

const FuseValue &ConfigCodeGen::chosenSetting(const QVector<int> &chosen, int fuse) const
{
    const Fuse &f = db.AFuses[fuse];
    // A short `chosen` or an out-of-range offset takes DefaultOffset. The final index is clamped
    // into ASettings, so callers must ensure ASettings is not empty, as GenerateCode does.
    int offset = fuse < chosen.size() ? chosen[fuse] : -1;
    if (offset < 0 || offset >= f.SettingsCount)
        offset = db.DefaultOffset(fuse);
    return db.ASettings[std::clamp(f.SettingsKey + offset, 0, int(db.ASettings.size()) - 1)];
}

QString ConfigCodeGen::item(const QVector<int> &chosen, int fuse, bool oscSwap) const
{
    const QString &name = db.AFuses[fuse].FuseName;
    const QString &value = chosenSetting(chosen, fuse).Value;
    // With oscSwap set, the OSC fuse is written "HS_OSC" rather than "OSC_HS". markItem accepts
    // both forms when reading back.
    return (oscSwap && name == QLatin1String("OSC")) ? value + "_OSC" : name + "_" + value;
}

// ---------------------------------------------------------------------------------------------
// Writing

QStringList ConfigCodeGen::GenerateCode(const QVector<int> &chosen)
{
    ConfigCode.clear();
    const QString separator = "'" + TemplateValue("[Separator]");
    // The "'" prefix makes each template line a comment. A blank line then separates the header
    // from the body.
    ConfigCode << separator << "'" + TemplateValue("[Start]") << "'" + TemplateValue("[Comment]") << QString();
    // Without a loaded device the frame holds no items.
    if (!db.ASettings.isEmpty())
        generateBody(chosen);
    ConfigCode << QString() << "'" + TemplateValue("[End]") << separator;
    return ConfigCode;
}

void ConfigCodeGen::generateBody(const QVector<int> &chosen)
{
    const QString t = HTabVal();
    // Assembler output is written only for non-16-bit devices. A 16-bit device with ASMCodingOn
    // falls through to its compiler form.
    if (ASMCodingOn && !FuseDatabase::Is16bitDevice(db.Device)) {
        ConfigCode << t + "Declare Reminders Off"
                   << t + "@ CONFIG_REQ = 0 ; Override Compiler's configuration settings" << t + "asm-";
        // 14-bit cores always use the register-value form, even when UseRegFormat is false.
        if (is14BitCore() || UseRegFormat)
            GenerateASM_RegFormat(chosen);
        else
            GenerateASM_PIC18Fmt(chosen);
        ConfigCode << t + "endasm-" << t + "Declare Reminders On";
    } else if (is14BitCore()) {
        GenerateQMX_SubPIC18(chosen);
    } else if (FuseDatabase::Is16bitDevice(db.Device)) {
        GenerateQMX_PIC24_PIC33(chosen);
    } else {
        GenerateQMX_PIC18(chosen);
    }
}

void ConfigCodeGen::GenerateASM_RegFormat(const QVector<int> &chosen)
{
    const bool oneRegister = db.AConfigs.size() == 1;
    const bool hasJ = db.Device.contains('J');
    for (const RegisterFuses &r : registersWithFuses()) {
        quint16 v = db.RegStartVal;
        QStringList items;
        for (int f = r.first; f < r.first + r.count; ++f) {
            // Each register starts from RegStartVal. Every fuse clears its mask bits and then sets
            // its setting's RegValue. For example, 0x3FFF with mask 0x0003 and value 0x0002 gives
            // 0x3FFE.
            v = quint16((v & ~db.AFuses[f].FuseMask) | chosenSetting(chosen, f).RegValue);
            items << item(chosen, f, oneRegister);
        }
        QString line = HTabVal() + "__Config ";
        if (oneRegister) {
            line += " 0x" + hexDigits(v, 4);
        } else if (is14BitCore()) {
            line += "_Config" + QString::number(r.reg + 1) + ", 0x" + hexDigits(v, 4);
        } else {
            const int address = db.AConfigs[r.reg].Address;
            // PIC18 names come from the address. The low 3 bits (J devices) or 4 bits are halved
            // and 1 is added, and bit 0 picks H or L. For example, address 0x300003 gives 3>>1 + 1
            // = 2, which is odd, so "Config2H". Only the value's low byte is written.
            const int k = ((address & (hasJ ? 7 : 0xF)) >> 1) + 1;
            line += "Config" + QString::number(k) + ((address & 1) ? "H" : "L") + ", 0x" + hexDigits(v & 0xFF, 2);
        }
        ConfigCode << line + itemComment(items);
    }
}

void ConfigCodeGen::GenerateASM_PIC18Fmt(const QVector<int> &chosen)
{
    for (int f = 0; f < db.AFuses.size(); ++f) {
        const FuseValue &s = chosenSetting(chosen, f);
        ConfigCode << HTabVal() + "Config " + db.AFuses[f].FuseName + " = " + s.Value + "\t;" + s.Descr;
    }
}

void ConfigCodeGen::GenerateQMX_SubPIC18(const QVector<int> &chosen)
{
    const bool oneRegister = db.AConfigs.size() == 1;
    for (const RegisterFuses &r : registersWithFuses()) {
        QStringList items;
        for (int f = r.first; f < r.first + r.count; ++f)
            items << item(chosen, f, oneRegister);
        // A single register gets no number: "Config FOSC_HS, ..." rather than "Config2 ...".
        const QString number = oneRegister ? QString() : QString::number(r.reg + 1);
        ConfigCode << HTabVal() + "Config" + number + " " + items.join(", ");
    }
}

void ConfigCodeGen::GenerateQMX_PIC18(const QVector<int> &chosen)
{
    ConfigCode << HTabVal() + "Config_Start";
    for (int f = 0; f < db.AFuses.size(); ++f) {
        const FuseValue &s = chosenSetting(chosen, f);
        // The items stand between Config_Start and Config_End. DecomposeCode finds this form by
        // that start line, and DecomposeQMX_PIC18 reads the "NAME = VALUE" items.
        ConfigCode << HTabVal() + "  " + db.AFuses[f].FuseName + " = " + s.Value + "\t;" + s.Descr;
    }
    ConfigCode << HTabVal() + "Config_End";
}

void ConfigCodeGen::GenerateQMX_PIC24_PIC33(const QVector<int> &chosen)
{
    for (const RegisterFuses &r : registersWithFuses()) {
        QStringList items;
        for (int f = r.first; f < r.first + r.count; ++f)
            items << item(chosen, f, false);
        ConfigCode << "Config " + db.AConfigs[r.reg].RegName + " = " + items.join(", ");
    }
}

// ---------------------------------------------------------------------------------------------
// Reading

// The first line that is `text` after blanks are trimmed, without regard to case; -1 if none.
// Trimming lets blocks written with the tab prefix be read back.
int ConfigCodeGen::findLine(const QString &text, int from) const
{
    for (int i = std::max(from, 0); i < ConfigCode.size(); ++i)
        if (sameText(trimText(ConfigCode[i]), text))
            return i;
    return -1;
}

bool ConfigCodeGen::DecomposeCode(const QString &source)
{
    QString text = source;
    // Tabs become blanks before the block is found. The "\t;" written after PIC18 values thus
    // turns into the blank that DecomposeQMX_PIC18 looks for.
    text.replace('\t', ' ');
    std::optional<QStringList> block = ConfigBlockBody(TextFile::splitLines(text), Markers());
    if (!block)
        return false;
    // Parsing overwrites any generated code; ConfigCode now holds only the configurator's lines of
    // the first block.
    ConfigCode = std::move(*block);

    const int asmLine = findLine("ASM-");
    // ENDASM- is searched only after ASM-. An ASM- line without an end falls through to the
    // compiler forms.
    const int endAsmLine = asmLine < 0 ? -1 : findLine("ENDASM-", asmLine + 1);
    SrcASMCodingOn = endAsmLine >= 0;
    if (SrcASMCodingOn) {
        // The line right after ASM- decides the form. value() returns an empty string past the
        // end, which selects the PIC18 assembler reader.
        SrcRegFormatOn = trimText(ConfigCode.value(asmLine + 1)).startsWith(QLatin1String("__Config"));
        return SrcRegFormatOn ? DecomposeASM_RegFormat(asmLine, endAsmLine) : DecomposeASM_PIC18fmt(asmLine, endAsmLine);
    }
    const int configStart = findLine("Config_start");
    if (configStart >= 0)
        return DecomposeQMX_PIC18(configStart);
    return FuseDatabase::Is16bitDevice(db.Device) ? DecomposeQMX_PIC24_33() : DecomposeQMX_SubPIC18();
}

// Marks the fuse's first setting whose value is `value` (upper case); false when the fuse or
// the setting is unknown.
bool ConfigCodeGen::SetDefaultFuse(const QString &fuseName, const QString &value)
{
    const int index = db.FuseIndex(fuseName);
    if (index < 0)
        return false;
    const Fuse &fuse = db.AFuses[index];
    for (int k = fuse.SettingsKey; k < fuse.SettingsKey + fuse.SettingsCount && k < db.ASettings.size(); ++k) {
        FuseValue &setting = db.ASettings[k];
        // Each visited setting is overwritten until one matches. Earlier settings are cleared, the
        // match is set and later ones are left as they were. `value` must already be upper case.
        setting.IsSet = upperAscii(trimText(setting.Value)) == value;
        if (setting.IsSet)
            return true;
    }
    return false;
}

// An item of a compiler configuration line: "FUSE_VALUE", where the value may hold "_" itself,
// or in a one-register block "VALUE_OSC" for the fuse "OSC".
bool ConfigCodeGen::markItem(const QString &item)
{
    auto names = [this](int fuseIndex, const QString &value) {
        const Fuse &fuse = db.AFuses[fuseIndex];
        for (int k = fuse.SettingsKey; k < fuse.SettingsKey + fuse.SettingsCount && k < db.ASettings.size(); ++k)
            if (upperAscii(trimText(db.ASettings[k].Value)) == value)
                return true;
        return false;
    };
    // Each "_" is tried in turn as the split point, so fuse names that hold "_" are found. For
    // "A_B_C", fuse "A" with value "B_C" is tried first, then fuse "A_B" with value "C".
    for (qsizetype sep = item.indexOf('_'); sep >= 0; sep = item.indexOf('_', sep + 1)) {
        const int fuse = db.FuseIndex(item.left(sep));
        if (fuse >= 0 && names(fuse, item.mid(sep + 1)))
            return SetDefaultFuse(item.left(sep), item.mid(sep + 1));
    }
    const int osc = db.FuseIndex(QStringLiteral("OSC"));
    // The swapped "VALUE_OSC" form is used only when an OSC fuse exists and VALUE is one of its
    // settings.
    if (item.endsWith(QLatin1String("_OSC")) && osc >= 0 && names(osc, item.chopped(4)))
        return SetDefaultFuse(QStringLiteral("OSC"), item.chopped(4));
    return false;
}

bool ConfigCodeGen::DecomposeASM_RegFormat(int asmLine, int endAsmLine)
{
    const QList<RegisterFuses> registers = registersWithFuses();
    // These digit counts match what GenerateASM_RegFormat writes: four digits for 14-bit and
    // one-register forms, two for "ConfigNH/L".
    const int digits = (is14BitCore() || db.AConfigs.size() == 1) ? 4 : 2;
    int next = 0;
    for (int i = asmLine + 1; i < endAsmLine && next < registers.size(); ++i) {
        const QString line = trimText(upperAscii(ConfigCode[i]));
        if (!line.startsWith('_'))
            continue;
        // The line is upper case, so the hex digits follow "0X". For example, "__CONFIG _CONFIG2,
        // 0X1FFF ;..." gives "1FFF".
        const qsizetype x = line.indexOf('X');
        quint32 value;
        if (x < 0 || !readHex(line.mid(x + 1, digits), value))
            return false;
        // The n-th "_" line goes to the n-th register that owns fuses. Lines beyond the last
        // register are not read.
        const RegisterFuses &r = registers[next++];
        for (int f = r.first; f < r.first + r.count; ++f) {
            const Fuse &fuse = db.AFuses[f];
            // The fuse's bits are cut from the register value. The first setting with the same
            // RegValue is marked, and earlier ones are cleared.
            const quint16 m = quint16(fuse.FuseMask & value);
            for (int k = fuse.SettingsKey; k < fuse.SettingsKey + fuse.SettingsCount && k < db.ASettings.size(); ++k) {
                db.ASettings[k].IsSet = db.ASettings[k].RegValue == m;
                if (db.ASettings[k].IsSet)
                    break;
            }
        }
    }
    return next > 0;
}

bool ConfigCodeGen::DecomposeASM_PIC18fmt(int asmLine, int endAsmLine)
{
    int items = 0;
    for (int i = asmLine + 1; i < endAsmLine; ++i) {
        const QString line = upperAscii(trimText(ConfigCode[i]));
        if (!line.startsWith(QLatin1String("CONFIG")))
            continue;
        // mid(7) skips "CONFIG ". For "CONFIG FOSC = HS ;x", the name is "FOSC" and the value,
        // read from two past "=", is "HS".
        const QString setting = trimText(before(trimText(line.mid(7)), ';'));
        const qsizetype eq = setting.indexOf('=');
        // An unknown fuse or value ends the read with false. Settings already marked stay marked.
        if (!SetDefaultFuse(trimText(before(setting, '=')), trimText(setting.mid(eq + 2))))
            return false;
        ++items;
    }
    return items > 0;
}

bool ConfigCodeGen::DecomposeQMX_PIC18(int startLine)
{
    int items = 0;
    for (int i = startLine + 1; i < ConfigCode.size(); ++i) {
        const QString line = upperAscii(trimText(ConfigCode[i]));
        if (line.contains(QLatin1String("CONFIG_END")))
            break;
        const qsizetype eq = line.indexOf('=');
        const qsizetype blank = eq < 0 ? -1 : line.indexOf(' ', eq + 2);
        // The value runs from "=" to the blank after it. For "FOSC = HS ;d", eq is 5 and the blank
        // is at 9, so mid(6, 4) trims to "HS". A value with no blank after it gives an empty value
        // and the read fails.
        const QString value = blank < 0 ? QString() : trimText(line.mid(eq + 1, blank - eq));
        if (!SetDefaultFuse(trimText(before(line, '=')), value))
            return false;
        ++items;
    }
    return items > 0;
}

bool ConfigCodeGen::DecomposeQMX_SubPIC18()
{
    int items = 0;
    for (const QString &raw : std::as_const(ConfigCode)) {
        const QString line = upperAscii(trimText(raw));
        if (!line.startsWith(QLatin1String("CONFIG")))
            continue;
        // Items are split on ","; every item must name a known fuse setting, or the read fails.
        for (const QString &raw : afterConfigKeyword(line).split(',')) {
            if (!markItem(trimText(raw)))
                return false;
            ++items;
        }
    }
    return items > 0;
}

bool ConfigCodeGen::DecomposeQMX_PIC24_33()
{
    // The message is only shown; the read then continues in compiler form.
    if (ASMCodingOn)
        showMessage("Assembler format is not supported\r\nfor this device, reverting to compiler format");
    int items = 0;
    for (const QString &raw : std::as_const(ConfigCode)) {
        const QString line = upperAscii(trimText(raw));
        if (!line.startsWith(QLatin1String("CONFIG")))
            continue;
        // "CONFIG REG = A_X, B_Y" becomes "A_X,B_Y" once blanks are removed.
        QString list = after(line, '=');
        list.remove(' ');
        for (const QString &itemText : list.split(',')) {
            if (!markItem(itemText))
                return false;
            ++items;
        }
    }
    return items > 0;
}

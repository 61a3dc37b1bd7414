/*
 * Decides which devices the interrupt wizard serves, builds the path of a device's description
 * file and reads its interrupt names, writes the lines of a routine skeleton, and picks the
 * wizard's font size. All of these are free functions without shared state, called by the wizard.
 */
#include "wizards/InterruptNames.h"

#include "PPIFile.h"
#include "WinPaths.h"

#include <QFileInfo>
#include <numeric>

namespace InterruptNames {

bool Supported(const QString &device)
{
    return device.startsWith(QLatin1String("24")) || device.startsWith(QLatin1String("33"));
}

bool MenuEnabled(int coreNumber)
{
    return coreNumber > 23;
}

QString NotSupportedMessage(const QString &device)
{
    return QStringLiteral("The PIC") + QChar(0x00AE) + " " + device +
           " does not support this form of interrupt.\r\n\r\nThe wizard will now close";
}

QString PathFor(const QString &compilerFolder, const QString &device)
{
    return WinPaths::resolveOrSame(WinPaths::includeTrailingDelimiter(compilerFolder) + "includes/PPI/P" + device +
                                   ".ppi");
}

DeviceInterrupts Load(const QString &compilerFolder, const QString &device)
{
    const QString path = PathFor(compilerFolder, device);
    // A missing file and a file that fails to load both give the same message, and no names.
    if (!QFileInfo(path).isFile())
        return {{}, "Unable to locate " + path};
    PPIFile file;
    if (!file.load(path))
        return {{}, "Unable to locate " + path};
    bool found = false;
    DeviceInterrupts result{file.interruptNames(&found), {}};
    // When the section is missing the names may be empty, but it is the message that tells the
    // caller the load failed.
    if (!found)
        result.Message = QStringLiteral("Unable to locate Interrupt Names in PPI file");
    return result;
}

QStringList Skeleton(const QString &name, bool manualContext, bool skipOverCode)
{
    const QString s = skipOverCode ? QStringLiteral(" ") : QStringLiteral("- ");
    const QString u = manualContext ? QStringLiteral(", Unhandled") : QString();
    // For example ("T1", true, false) gives "ISR- T1, Unhandled", "", "'Insert your ISR code
    // here", "", "EndIsr- ".
    return {"ISR" + s + name + u, QString(), QStringLiteral("'Insert your ISR code here"), QString(), "EndIsr" + s};
}

int FontSizeFor(int dotsPerInch)
{
    // A zero or negative resolution falls back to 10 points.
    if (dotsPerInch <= 0)
        return 10;
    // 960 / dpi (x 5/4 above 96) as an exact fraction num / den.
    long long num = 960, den = dotsPerInch;
    if (dotsPerInch > 96) {
        num *= 5;
        den *= 4;
    }
    // Ceiling division. At 144 dpi: 4800 / 576 = 8.33, so whole is 9, and the division is not
    // exact, so 9 is returned.
    const long long whole = (num + den - 1) / den;
    if (num % den != 0)
        return int(whole);
    // A whole quotient still ends one higher when 96 / dpi has no exact binary form: the
    // upward rounding of that division then lifts the product just above the whole number.
    long long rest = dotsPerInch / std::gcd(96, dotsPerInch);
    const bool powerOfTwo = (rest & (rest - 1)) == 0;
    return int(whole) + (powerOfTwo ? 0 : 1);
}

}  // namespace InterruptNames

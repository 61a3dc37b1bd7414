/*
 * Registers the bundled monospace font with the application once, then hands out its family or a
 * font of that family at a given size.
 */
#include "TestFont.h"

#include "TestEnvironment.h"

#include <QFontDatabase>
#include <QStringList>
#include <QtGlobal>

namespace TestFont {

QString family()
{
    // The lambda runs on the first call only; later calls return the cached family without
    // registering the font again.
    static const QString registered = [] {
        const QString file = TestEnvironment::fixtures() + "/fonts/Go-Mono.ttf";
        const QStringList families = QFontDatabase::applicationFontFamilies(QFontDatabase::addApplicationFont(file));
        // A failed registration yields no families, so the test run aborts.
        if (families.isEmpty())
            qFatal("cannot load the test font %s", qPrintable(file));  // measuring another font proves nothing
        return families.first();
    }();
    return registered;
}

QFont font(int pointSize) { return QFont(family(), pointSize); }

}  // namespace TestFont

#include "DocPage.h"

bool TfmDocPage::DocSupported(const QString &Extension)
{
    if (Extension.isEmpty())
        return false;
    const QString ext = Extension.startsWith('.') ? Extension : "." + Extension;
    // A match anywhere in the list is the rule, so ".tif" and ".jpe" count too.
    return QStringLiteral(".DOCX.DOC.BMP.JPEG.PNG.WMF.EMF.TIFF").contains(ext, Qt::CaseInsensitive);
}

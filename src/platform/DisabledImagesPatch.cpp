#include "DisabledImagesPatch.h"

#include <QApplication>
#include <QPixmap>
#include <QPointer>
#include <QStyleFactory>

QImage greyImage(const QImage &image)
{
    // Averaging premultiplied values would darken half-transparent edges.
    QImage grey = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < grey.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(grey.scanLine(y));
        for (int x = 0; x < grey.width(); ++x) {
            const QRgb p = line[x];
            const int g = (qRed(p) + qGreen(p) + qBlue(p)) / 3;
            line[x] = qRgba(g, g, g, qAlpha(p));
        }
    }
    return grey;
}

QImage disabledImage(const QImage &image)
{
    // The share of each pixel's coverage a disabled picture keeps: black on a light button then
    // shows mid-grey, and a light picture fades as much.
    constexpr int KeptAlpha = 45;  // per cent
    QImage faded = greyImage(image);
    for (int y = 0; y < faded.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(faded.scanLine(y));
        for (int x = 0; x < faded.width(); ++x)
            line[x] = qRgba(qRed(line[x]), qGreen(line[x]), qBlue(line[x]), qAlpha(line[x]) * KeptAlpha / 100);
    }
    return faded;
}

DisabledImagesStyle::DisabledImagesStyle(QStyle *base) : QProxyStyle(base) {}

QPixmap DisabledImagesStyle::generatedIconPixmap(QIcon::Mode mode, const QPixmap &pixmap,
                                                 const QStyleOption *option) const
{
    if (mode != QIcon::Disabled)
        return QProxyStyle::generatedIconPixmap(mode, pixmap, option);
    QPixmap grey = QPixmap::fromImage(disabledImage(pixmap.toImage()));
    grey.setDevicePixelRatio(pixmap.devicePixelRatio());
    return grey;
}

int DisabledImagesStyle::pixelMetric(PixelMetric metric, const QStyleOption *option,
                                     const QWidget *widget) const
{
    if (metric == PM_SmallIconSize)
        return menuIconSize;
    return QProxyStyle::pixelMetric(metric, option, widget);
}

namespace {
QPointer<QStyle> installed;
}

DisabledImagesStyle *disabledImagesStyle()
{
    return static_cast<DisabledImagesStyle *>(installed.data());
}

void installDisabledImagesStyle()
{
    if (installed)
        return;
    // Fusion looks alike on every desktop and draws tab strips on all four edges.
    auto *style = new DisabledImagesStyle(QStyleFactory::create("Fusion"));
    QApplication::setStyle(style);  // the application takes ownership
    installed = style;
}

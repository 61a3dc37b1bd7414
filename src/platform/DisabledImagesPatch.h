#pragma once
// Disabled icons are drawn grey everywhere in the program: each pixel's red, green and blue all
// become (R + G + B) / 3, alpha kept as the mask. Installed once, before the first widget.
#include <QImage>
#include <QProxyStyle>

QImage greyImage(const QImage &image);
// The picture of a disabled icon: grey, and drawn faded. Grey alone leaves a black picture as
// black as it was, and most pictures of the icon themes are drawn in black or near it: they
// would look as when enabled.
QImage disabledImage(const QImage &image);

class DisabledImagesStyle : public QProxyStyle {
public:
    explicit DisabledImagesStyle(QStyle *base = nullptr);

    QPixmap generatedIconPixmap(QIcon::Mode mode, const QPixmap &pixmap,
                                const QStyleOption *option) const override;
    // Menus have no icon size of their own in Qt; the style carries the one in use.
    int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr,
                    const QWidget *widget = nullptr) const override;
    void setMenuIconSize(int size) { menuIconSize = size; }

private:
    int menuIconSize = 16;
};

// The style installed on the application, or null before installDisabledImagesStyle.
DisabledImagesStyle *disabledImagesStyle();
void installDisabledImagesStyle();

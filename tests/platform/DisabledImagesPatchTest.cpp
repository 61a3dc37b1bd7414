// Disabled icons are grey: (R + G + B) / 3 in every channel, alpha kept; drawn, they are also faded.
#include "DisabledImagesPatch.h"

#include <gtest/gtest.h>

TEST(DisabledImages, EachPixelBecomesTheMeanOfItsChannels)
{
    QImage image(3, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgba(10, 20, 31, 200));
    image.setPixel(1, 0, qRgba(255, 255, 254, 255));
    image.setPixel(2, 0, qRgba(0, 0, 0, 0));
    const QImage grey = greyImage(image);
    EXPECT_EQ(grey.pixel(0, 0), qRgba(20, 20, 20, 200));
    EXPECT_EQ(grey.pixel(1, 0), qRgba(254, 254, 254, 255));  // 764 / 3 rounds down
    EXPECT_EQ(qAlpha(grey.pixel(2, 0)), 0);
}

TEST(DisabledImages, HalfTransparentPixelsAreAveragedUnpremultiplied)
{
    QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
    image.setPixel(0, 0, qPremultiply(qRgba(90, 150, 210, 128)));
    const QRgb grey = greyImage(image).pixel(0, 0);
    EXPECT_EQ(qAlpha(grey), 128);
    EXPECT_NEAR(qRed(grey), 150, 2);
    EXPECT_EQ(qRed(grey), qGreen(grey));
    EXPECT_EQ(qGreen(grey), qBlue(grey));
}

// A black picture stays black in grey: the disabled picture is also faded, the grey kept.
TEST(DisabledImages, ADisabledPictureIsGreyAndFaded)
{
    QImage image(2, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgba(0, 0, 0, 255));
    image.setPixel(1, 0, qRgba(30, 60, 90, 200));
    const QImage disabled = disabledImage(image);
    EXPECT_EQ(qRed(disabled.pixel(0, 0)), 0);
    EXPECT_LT(qAlpha(disabled.pixel(0, 0)), 128);
    EXPECT_GT(qAlpha(disabled.pixel(0, 0)), 0);
    EXPECT_EQ(qRed(disabled.pixel(1, 0)), 60);
    EXPECT_EQ(qBlue(disabled.pixel(1, 0)), 60);
    EXPECT_LT(qAlpha(disabled.pixel(1, 0)), qAlpha(disabled.pixel(0, 0)));
}

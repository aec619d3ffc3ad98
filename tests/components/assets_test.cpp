// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The pictures generated at build time and exposed as Qt resources.
#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

#include <cstdint>

namespace {

QByteArray ReadResource(const char* path)
{
    QFile f(QString::fromLatin1(path));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path;
    return f.readAll();
}

std::uint32_t Le(const QByteArray& b, int at, int bytes)
{
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = v << 8 | std::uint8_t(b[at + i]);
    return v;
}

TEST(Assets, BannerIsAn24BitBitmapOf411By77)
{
    const QByteArray bmp = ReadResource(":/vantorel/banner.bmp");
    ASSERT_EQ(bmp.size(), 95226);
    EXPECT_EQ(bmp.left(2), "BM");
    EXPECT_EQ(Le(bmp, 2, 4), 95226u);
    EXPECT_EQ(Le(bmp, 10, 4), 54u); // pixels right after the two headers
    EXPECT_EQ(Le(bmp, 14, 4), 40u); // BITMAPINFOHEADER
    EXPECT_EQ(Le(bmp, 18, 4), 411u);
    EXPECT_EQ(Le(bmp, 22, 4), 77u); // bottom-up
    EXPECT_EQ(Le(bmp, 28, 2), 24u);
    EXPECT_EQ(Le(bmp, 30, 4), 0u); // uncompressed
    EXPECT_EQ(Le(bmp, 34, 4), 95172u);

    const QImage image = QImage::fromData(bmp, "BMP");
    ASSERT_EQ(image.size(), QSize(411, 77));
    for (int y = 0; y < 72; ++y)
        for (int x = 0; x < 411; ++x)
            ASSERT_EQ(image.pixel(x, y), qRgb(255, 255, 255)) << x << "," << y;
    for (int y = 72; y < 77; ++y) {
        const QColor left = image.pixelColor(0, y), middle = image.pixelColor(205, y), right = image.pixelColor(410, y);
        EXPECT_EQ(left, right);
        EXPECT_GT(left.blue(), left.red()); // blue at the ends...
        EXPECT_LT(left.lightness(), 80); // ...and dark
        EXPECT_GT(middle.blue(), middle.red()); // blue in the middle...
        EXPECT_GT(middle.lightness(), 180); // ...and light
        EXPECT_LT(image.pixelColor(100, y).lightness(), middle.lightness());
    }
}

TEST(Assets, IconIsOne32By32ImageIn16Colours)
{
    const QByteArray ico = ReadResource(":/vantorel/vantorel.ico");
    ASSERT_GE(ico.size(), 22 + 40 + 64);
    EXPECT_EQ(Le(ico, 0, 2), 0u);
    EXPECT_EQ(Le(ico, 2, 2), 1u); // icon
    EXPECT_EQ(Le(ico, 4, 2), 1u); // one image
    EXPECT_EQ(Le(ico, 6, 1), 32u);
    EXPECT_EQ(Le(ico, 7, 1), 32u);
    EXPECT_EQ(Le(ico, 8, 1), 16u); // colours
    EXPECT_EQ(Le(ico, 12, 2), 4u); // bits per pixel
    const int dib = int(Le(ico, 18, 4));
    EXPECT_EQ(Le(ico, 14, 4) + std::uint32_t(dib), std::uint32_t(ico.size()));
    EXPECT_EQ(Le(ico, dib + 14, 2), 4u);
    // The standard 16-colour palette (stored blue, green, red, 0: read back as 0xRRGGBB).
    const std::uint32_t palette[16] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
                                       0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(Le(ico, dib + 40 + 4 * i, 3), palette[i]) << i;
}

} // namespace

// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The icon image as bytes, without Qt: the pixels of every classic depth in the byte order
// of the format on any machine, the one-image .ico file that a browser shows, and the PNG
// sizes that may reach a decoder.
#include "iconimage.h"
#include "pe_builder.h"

#include <gtest/gtest.h>

using namespace fixture;

namespace {

TEST(IconImage, DecodesEveryClassicDepth)
{
    for (int bpp : {1, 4, 8, 24, 32}) {
        for (bool alpha : {false, true}) {
            if (alpha && bpp != 32)
                continue;
            SCOPED_TRACE(testing::Message() << bpp << " bits" << (alpha ? " with alpha" : ""));
            const Bytes dib = MakeDib(32, 32, bpp, alpha);
            const auto pixels = plat::icon::DecodeDib(dib.data(), dib.size());
            ASSERT_TRUE(pixels.has_value());
            ASSERT_EQ(pixels->width, 32);
            ASSERT_EQ(pixels->height, 32);
            for (int y = 0; y < 32; ++y)
                for (int x = 0; x < 32; ++x)
                    ASSERT_EQ(pixels->argb[std::size_t(32 * y + x)], ExpectedPixel(bpp, alpha, x, y)) << "at " << x << "," << y;
        }
    }
}

TEST(IconImage, TheChosenImageAsAnIcoFileIsChosenAgainUnchanged)
{
    const Bytes small = MakeDib(16, 16, 4), chosen = MakeDib(32, 32, 8), large = MakeDib(48, 48, 32);
    const PeImage pe = BuildPe(false, IconResources({{16, 16, 4, small, 1}, {32, 32, 8, chosen, 2}, {48, 48, 32, large, 3}}));
    const auto image = plat::icon::ChooseImageFromBytes(pe.bytes.data(), pe.bytes.size(), 0);
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->bytes, chosen);
    EXPECT_EQ(image->width, 32);
    EXPECT_EQ(image->depth, 8);
    const Bytes ico = plat::icon::IcoFileOf(*image);
    EXPECT_EQ(ico, IcoFile({{32, 32, 8, chosen}}));
    const auto again = plat::icon::ChooseImageFromBytes(ico.data(), ico.size(), 0);
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(again->bytes, chosen);
}

// A PNG stream's signature and IHDR chunk: the rest is the decoder's.
Bytes PngStart(std::uint32_t width, std::uint32_t height, const char* chunk = "IHDR")
{
    Bytes b{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13};
    for (int i = 0; i < 4; ++i)
        b.push_back(std::uint8_t(chunk[i]));
    for (std::uint32_t v : {width, height})
        for (int shift : {24, 16, 8, 0})
            b.push_back(std::uint8_t(v >> shift));
    return b;
}

TEST(IconImage, PngSizesThatMayReachTheDecoder)
{
    struct Case {
        const char* name;
        Bytes bytes;
        bool accepted;
    };
    Bytes cut = PngStart(32, 32);
    cut.resize(20);
    const Case cases[] = {
        {"32 x 32", PngStart(32, 32), true},
        {"1 x 1024", PngStart(1, 1024), true},
        {"1025 wide", PngStart(1025, 1), false},
        {"1025 high", PngStart(1, 1025), false},
        {"width 0", PngStart(0, 32), false},
        {"width 2^32 - 1", PngStart(0xFFFFFFFFu, 32), false},
        {"another chunk first", PngStart(32, 32, "tEXt"), false},
        {"cut in its height", cut, false},
        {"a DIB", MakeDib(32, 32, 4), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(plat::icon::PngHeaderAccepted(c.bytes.data(), c.bytes.size()), c.accepted) << c.name;
}

} // namespace

// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The shell's icon extraction as bytes: which image of a file's icon `index` it takes (from
// a PE image, a .ico file or our own ELF executable), that image as the file holds it, and
// a classic (DIB) image decoded into pixels. winfile/iconextract.h makes the picture of it.
#include "resourcefile.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace plat::icon {

// The size that the extraction asks for; other sizes are scaled to it.
inline constexpr int kIconSize = 32;

// One icon image: a DIB (BITMAPINFOHEADER, palette, XOR rows and AND mask) or a PNG
// stream, as the file holds it, and its entry in the icon directory.
struct IconImage {
    std::vector<std::uint8_t> bytes;
    int width = 0, height = 0; // 1 to 256
    int depth = 0; // bits per pixel
};

// The image that the extraction takes for icon `index`: in a PE image or a .res image, the
// index-th icon group of the resource directory; in a .ico file, index 0 alone. The choice
// among a directory's images is LookupIconIdFromDirectoryEx's for 32 x 32 on a 32-bit
// display. Empty when the file has no such icon or any other kind of content.
std::optional<IconImage> ChooseImage(res::ByteSource& src, std::uint32_t index);
std::optional<IconImage> ChooseImageFromBytes(const std::uint8_t* data, std::size_t size, std::uint32_t index);

// A .ico file that holds the one image: what a browser shows as it is.
std::vector<std::uint8_t> IcoFileOf(const IconImage& image);

// Whether bytes are a PNG stream (by their signature).
bool IsPng(const std::uint8_t* data, std::size_t size);

// Whether a PNG stream's header names a size that may be given to a decoder: its IHDR
// chunk first, each side 1 to 1024 pixels. Absurd sizes are refused before anything
// allocates for them.
bool PngHeaderAccepted(const std::uint8_t* data, std::size_t size);

// Pixels as 0xAARRGGBB words, the top row first.
struct Pixels {
    int width = 0, height = 0;
    std::vector<std::uint32_t> argb;
};

// A DIB icon image decoded: 1, 4, 8, 24 or 32 bits per pixel, uncompressed, up to 256 on
// a side. With an alpha channel (32 bits, some alpha not 0) the alpha gives transparency;
// otherwise the AND mask does, and a missing mask reads as opaque. Palette indices beyond
// the palette read as black. Empty when malformed.
std::optional<Pixels> DecodeDib(const std::uint8_t* data, std::size_t size);

} // namespace plat::icon

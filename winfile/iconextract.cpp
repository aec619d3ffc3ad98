// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "iconextract.h"
#include "iconextract_detail.h"
#include "lebytes.h"

#include "resourcefile.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace plat {

namespace {

using res::U16;
using res::U32;

constexpr int kIconSize = 32;
constexpr std::uint64_t kMaxImageBytes = 4u << 20;
constexpr std::uint64_t kMaxDirectoryBytes = 1u << 20;
constexpr int kMaxDibSide = 256;
constexpr std::uint32_t kMaxPngSide = 1024;

// A directory entry as both GRPICONDIR and ICONDIR give it.
struct Candidate {
    int width = 0, height = 0, depth = 0;
    std::uint32_t bytes = 0;
    std::uint32_t where = 0; // resource id, or file offset in a .ico file
};

int DepthOf(std::uint8_t colours, std::uint16_t bitCount)
{
    if (bitCount)
        return bitCount;
    switch (colours) {
    case 2:
        return 1;
    case 16:
        return 4;
    default:
        return 8;
    }
}

// LookupIconIdFromDirectoryEx's rule for a 32 x 32 request on a 32-bit display: the
// size closest to 32 x 32 without exceeding it (the smallest larger one when none fits);
// among images of that size, the display's depth, else the deepest below it, else the
// shallowest. Ties keep the first entry.
const Candidate* Best(const std::vector<Candidate>& all)
{
    constexpr int kDisplayDepth = 32;
    auto fits = [](const Candidate& c) { return c.width <= kIconSize && c.height <= kIconSize; };
    auto distance = [](const Candidate& c) { return std::abs(c.width - kIconSize) + std::abs(c.height - kIconSize); };
    auto depthRank = [](const Candidate& c) { return c.depth <= kDisplayDepth ? c.depth : -c.depth; };
    const Candidate* best = nullptr;
    for (const Candidate& c : all) {
        if (!best) {
            best = &c;
            continue;
        }
        const bool better = fits(c) != fits(*best) ? fits(c)
            : distance(c) != distance(*best)       ? distance(c) < distance(*best)
                                                   : depthRank(c) > depthRank(*best);
        if (better)
            best = &c;
    }
    return best;
}

// Entries of an icon directory: `entrySize` 14 in a resource (id last), 16 in a file (offset last).
std::vector<Candidate> ReadDirectory(const std::vector<std::uint8_t>& dir, std::size_t entrySize)
{
    std::vector<Candidate> all;
    if (dir.size() < 6 || U16(dir.data()) != 0 || U16(dir.data() + 2) != 1)
        return all;
    const std::size_t count = U16(dir.data() + 4);
    for (std::size_t i = 0; i < count && 6 + (i + 1) * entrySize <= dir.size(); ++i) {
        const std::uint8_t* e = dir.data() + 6 + i * entrySize;
        Candidate c;
        c.width = e[0] ? e[0] : 256;
        c.height = e[1] ? e[1] : 256;
        c.depth = DepthOf(e[2], U16(e + 6));
        c.bytes = U32(e + 8);
        c.where = entrySize == 14 ? U16(e + 12) : U32(e + 12);
        all.push_back(c);
    }
    return all;
}

QImage FromPng(const std::uint8_t* data, std::size_t size)
{
    // Refuse absurd dimensions before the decoder allocates for them.
    if (size < 24 || std::memcmp(data + 12, "IHDR", 4) != 0)
        return {};
    auto be32 = [&](std::size_t at) {
        return (std::uint32_t(data[at]) << 24) | (std::uint32_t(data[at + 1]) << 16) | (std::uint32_t(data[at + 2]) << 8)
            | data[at + 3];
    };
    const std::uint32_t w = be32(16), h = be32(20);
    if (w == 0 || h == 0 || w > kMaxPngSide || h > kMaxPngSide)
        return {};
    QImage image = QImage::fromData(data, int(size), "PNG");
    return image.isNull() ? image : image.convertToFormat(QImage::Format_ARGB32);
}

QImage FromDib(const std::uint8_t* d, std::size_t size)
{
    if (size < 40)
        return {};
    const std::uint32_t headerSize = U32(d);
    const std::int32_t width = std::int32_t(U32(d + 4));
    const std::int32_t doubleHeight = std::int32_t(U32(d + 8));
    const std::uint16_t bpp = U16(d + 14);
    const std::uint32_t compression = U32(d + 16);
    const std::uint32_t used = U32(d + 32);
    if (headerSize < 40 || headerSize > size || compression != 0 || width < 1 || width > kMaxDibSide || doubleHeight < 2
        || doubleHeight > 2 * kMaxDibSide)
        return {};
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32)
        return {};
    const int height = doubleHeight / 2;
    const std::uint32_t maxColours = bpp <= 8 ? (1u << bpp) : 0;
    if (used > 256)
        return {};
    const std::uint32_t colours = bpp <= 8 ? (used ? std::min(used, maxColours) : maxColours) : 0;
    const std::uint64_t paletteAt = headerSize;
    const std::uint64_t pixelsAt = paletteAt + std::uint64_t(bpp <= 8 && !used ? maxColours : used) * 4;
    const std::uint64_t xorStride = (std::uint64_t(width) * bpp + 31) / 32 * 4;
    const std::uint64_t andStride = (std::uint64_t(width) + 31) / 32 * 4;
    const std::uint64_t andAt = pixelsAt + xorStride * height;
    if (andAt > size)
        return {};
    // A missing mask reads as opaque; some writers leave it off 32-bit images.
    const bool hasMask = andAt + andStride * height <= size;

    QRgb palette[256] = {};
    for (std::uint32_t i = 0; i < colours; ++i) {
        const std::uint8_t* q = d + paletteAt + 4 * i;
        palette[i] = qRgb(q[2], q[1], q[0]);
    }

    bool alpha = false;
    if (bpp == 32)
        for (int y = 0; y < height && !alpha; ++y)
            for (int x = 0; x < width && !alpha; ++x)
                alpha = d[pixelsAt + y * xorStride + 4 * x + 3] != 0;

    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = d + pixelsAt + std::uint64_t(height - 1 - y) * xorStride; // bottom-up
        const std::uint8_t* mask = hasMask ? d + andAt + std::uint64_t(height - 1 - y) * andStride : nullptr;
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            QRgb c;
            if (bpp <= 8) {
                const unsigned i = bpp == 1 ? (row[x / 8] >> (7 - x % 8)) & 1
                    : bpp == 4              ? (row[x / 2] >> (x % 2 ? 0 : 4)) & 0xF
                                            : row[x];
                c = i < colours ? palette[i] : qRgb(0, 0, 0);
            } else if (bpp == 24) {
                c = qRgb(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
            } else {
                c = qRgba(row[4 * x + 2], row[4 * x + 1], row[4 * x], row[4 * x + 3]);
            }
            if (!alpha) {
                const bool clear = mask && ((mask[x / 8] >> (7 - x % 8)) & 1);
                c = clear ? qRgba(0, 0, 0, 0) : (c | 0xFF000000u);
            }
            out[x] = c;
        }
    }
    return image;
}

QImage ToIconSize(QImage image)
{
    if (image.isNull() || (image.width() == kIconSize && image.height() == kIconSize))
        return image;
    return image.scaled(kIconSize, kIconSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_ARGB32);
}

QImage FromIcoFile(res::ByteSource& src, std::uint32_t index)
{
    std::uint8_t head[6];
    if (index != 0 || !src.Read(0, head, sizeof head))
        return {};
    const auto dir = res::ReadBlock(src, 0, 6 + std::uint64_t(U16(head + 4)) * 16, kMaxDirectoryBytes);
    if (!dir)
        return {};
    const auto all = ReadDirectory(*dir, 16);
    const Candidate* best = Best(all);
    if (!best)
        return {};
    const auto bytes = res::ReadBlock(src, best->where, best->bytes, kMaxImageBytes);
    return bytes ? ToIconSize(detail::DecodeIconImage(bytes->data(), bytes->size())) : QImage();
}

QImage FromResources(res::ByteSource& src, std::uint32_t index)
{
    const auto resources = res::ResourceIndex::Open(src);
    if (!resources)
        return {};
    const auto group = resources->NthOfType(res::kTypeGroupIcon, index);
    if (!group)
        return {};
    const auto dir = res::ReadBlock(src, group->offset, group->size, kMaxDirectoryBytes);
    if (!dir)
        return {};
    const auto all = ReadDirectory(*dir, 14);
    const Candidate* best = Best(all);
    if (!best)
        return {};
    const auto blob = resources->ById(res::kTypeIcon, std::uint16_t(best->where));
    if (!blob)
        return {};
    const auto bytes = res::ReadBlock(src, blob->offset, blob->size, kMaxImageBytes);
    return bytes ? ToIconSize(detail::DecodeIconImage(bytes->data(), bytes->size())) : QImage();
}

QImage IconFrom(res::ByteSource& src, std::uint32_t index)
{
    std::uint8_t magic[4];
    if (!src.Read(0, magic, sizeof magic))
        return {};
    if (std::memcmp(magic, "\0\0\1\0", 4) == 0)
        return FromIcoFile(src, index);
    return FromResources(src, index);
}

} // namespace

namespace detail {

QImage DecodeIconImage(const std::uint8_t* data, std::size_t size)
{
    if (!data)
        return {};
    if (size >= 8 && std::memcmp(data, "\x89PNG\r\n\x1a\n", 8) == 0)
        return FromPng(data, size);
    return FromDib(data, size);
}

QImage IconFromBytes(const std::uint8_t* data, std::size_t size, std::uint32_t index)
{
    res::MemorySource src(data, size);
    return IconFrom(src, index);
}

} // namespace detail

QImage ExtractIconA(const QString& path, std::uint32_t index)
{
    res::FileSource src(path);
    if (!src.IsOpen())
        return {};
    return IconFrom(src, index);
}

} // namespace plat

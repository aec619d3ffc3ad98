// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "iconimage.h"

#include "fieldreader.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace plat::icon {

namespace {

using res::detail::ByteOrder;
using res::detail::FieldReader;

// Picks the one image of an icon that suits a 32 x 32 request and turns icon bytes into other
// forms. ChooseImage looks at the first four bytes, then takes the .ico path or the resource path;
// both parse a directory into Candidate values, let Best pick one and fetch its bytes with Take.
// The remaining functions work on bytes alone: they wrap an image as a .ico file, test a PNG
// header or decode a DIB. No state is kept between calls.
constexpr std::uint64_t kMaxImageBytes = 4u << 20;
constexpr std::uint64_t kMaxDirectoryBytes = 1u << 20;
constexpr int kMaxDibSide = 256;
constexpr std::uint32_t kMaxPngSide = 1024;

// A pixel of Pixels.
constexpr std::uint32_t Rgba(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a)
{
    // Each channel is widened before its shift: a uint8_t would be promoted to int, where 0xFF
    // shifted by 24 does not fit. Rgba(0x12, 0x34, 0x56, 0xFF) gives 0xFF123456.
    return (std::uint32_t(a) << 24) | (std::uint32_t(r) << 16) | (std::uint32_t(g) << 8) | b;
}
constexpr std::uint32_t Rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) { return Rgba(r, g, b, 0xFF); }

// A directory entry as both GRPICONDIR and ICONDIR give it.
struct Candidate {
    int width = 0, height = 0, depth = 0;
    // Used for a .ico file alone; for a resource, FromResources takes the size of the blob it
    // finds.
    std::uint32_t bytes = 0;
    std::uint32_t where = 0; // resource id, or file offset in a .ico file
};

// A nonzero bit count wins; otherwise the palette's colour count decides, so 0 bits with 16
// colours gives 4. When both are 0 the depth is 8.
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
    // Sum of both sides' differences: 16 x 16 is 32 away, 24 x 24 is 16 away and 48 x 48 is 32
    // away. fits is compared first, so 16 x 16 still beats 48 x 48.
    auto distance = [](const Candidate& c) { return std::abs(c.width - kIconSize) + std::abs(c.height - kIconSize); };
    // Depths above 32 turn negative, which ranks them below the others and puts the shallowest of
    // them first: 24 beats 48, and 48 (-48) beats 64 (-64).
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
    // Null for an empty list; otherwise it points into `all`, so the caller's vector must outlive
    // its use.
    return best;
}

// ICONDIR and GRPICONDIR: the same three words start a .ico file and an icon group.
struct IconDirHeader {
    static constexpr std::size_t kSize = 6;
    static constexpr std::uint16_t kIcon = 1; // idType; 2 would be a cursor
    std::uint16_t reserved = 0, type = 0, count = 0;

    // The reader moves on with each call, so the order of these reads is the stored layout. The
    // caller must ask r.Ok() or hand over enough bytes.
    static IconDirHeader Read(FieldReader& r)
    {
        IconDirHeader h;
        h.reserved = r.U16();
        h.type = r.U16();
        h.count = r.U16();
        return h;
    }
};

// ICONDIRENTRY (16 bytes, in a .ico file: the image's file offset last) and
// GRPICONDIRENTRY (14 bytes, in a resource: the RT_ICON id last).
enum class IconDirKind { File, Group };
struct IconDirEntry {
    static constexpr std::size_t kFileSize = 16, kGroupSize = 14;
    std::uint8_t width = 0, height = 0, colourCount = 0, reserved = 0; // 0 stands for 256 (or no palette)
    std::uint16_t planes = 0, bitCount = 0;
    std::uint32_t bytesInRes = 0;
    std::uint32_t imageOffset = 0; // ICONDIRENTRY
    std::uint16_t id = 0; // GRPICONDIRENTRY

    static std::size_t Size(IconDirKind kind) { return kind == IconDirKind::File ? kFileSize : kGroupSize; }
    static IconDirEntry Read(FieldReader& r, IconDirKind kind)
    {
        IconDirEntry e;
        e.width = r.U8();
        e.height = r.U8();
        e.colourCount = r.U8();
        e.reserved = r.U8();
        e.planes = r.U16();
        e.bitCount = r.U16();
        e.bytesInRes = r.U32();
        // The last field is 4 bytes in a file and 2 in a resource; reading the wrong one would
        // shift the entries after it by 2 bytes.
        if (kind == IconDirKind::File)
            e.imageOffset = r.U32();
        else
            e.id = r.U16();
        return e;
    }
};

// Entries of an icon directory, as far as the bytes read hold them.
std::vector<Candidate> ReadDirectory(const std::vector<std::uint8_t>& dir, IconDirKind kind)
{
    std::vector<Candidate> all;
    FieldReader r(dir.data(), dir.size());
    const IconDirHeader head = IconDirHeader::Read(r);
    // A cursor directory or other bytes give an empty list, which Best turns into null and the
    // callers into an empty result.
    if (!r.Ok() || head.reserved != 0 || head.type != IconDirHeader::kIcon)
        return all;
    // The count is only a claim, so the loop also needs a whole entry left: a 50-byte group that
    // claims 5 entries has 44 bytes after its header and gives 3.
    for (std::size_t i = 0; i < head.count && r.Remaining() >= IconDirEntry::Size(kind); ++i) {
        const IconDirEntry e = IconDirEntry::Read(r, kind);
        Candidate c;
        c.width = e.width ? e.width : 256;
        c.height = e.height ? e.height : 256;
        c.depth = DepthOf(e.colourCount, e.bitCount);
        c.bytes = e.bytesInRes;
        c.where = kind == IconDirKind::Group ? e.id : e.imageOffset;
        all.push_back(c);
    }
    return all;
}

// The start of a PNG stream: signature, then the IHDR chunk, whose fields are big-endian.
struct PngHeader {
    static constexpr std::size_t kSize = 8 + 4 + 4 + 4 + 4;
    std::uint8_t signature[8] = {};
    std::uint32_t chunkLength = 0;
    std::uint8_t chunkType[4] = {};
    std::uint32_t width = 0, height = 0;

    static PngHeader Read(FieldReader& r)
    {
        PngHeader h;
        r.Bytes(h.signature);
        h.chunkLength = r.U32();
        r.Bytes(h.chunkType);
        h.width = r.U32();
        h.height = r.U32();
        return h;
    }
};

// BITMAPINFOHEADER; an icon's height counts the XOR image and the AND mask together.
struct BitmapInfoHeader {
    static constexpr std::size_t kSize = 40;
    static constexpr std::uint32_t kRgb = 0; // BI_RGB: uncompressed
    std::uint32_t size = 0;
    std::int32_t width = 0, height = 0;
    std::uint16_t planes = 0, bitCount = 0;
    std::uint32_t compression = 0, imageSize = 0;
    std::int32_t xPixelsPerMetre = 0, yPixelsPerMetre = 0;
    std::uint32_t coloursUsed = 0, coloursImportant = 0;

    static BitmapInfoHeader Read(FieldReader& r)
    {
        BitmapInfoHeader h;
        h.size = r.U32();
        // The sides are signed in the format; a negative height marks a top-down image and must
        // stay negative for DecodeDib to refuse it.
        h.width = std::int32_t(r.U32());
        h.height = std::int32_t(r.U32());
        h.planes = r.U16();
        h.bitCount = r.U16();
        h.compression = r.U32();
        h.imageSize = r.U32();
        h.xPixelsPerMetre = std::int32_t(r.U32());
        h.yPixelsPerMetre = std::int32_t(r.U32());
        h.coloursUsed = r.U32();
        h.coloursImportant = r.U32();
        return h;
    }
};

// RGBQUAD: a palette entry, blue first.
struct RgbQuad {
    static constexpr std::size_t kSize = 4;
    std::uint8_t blue = 0, green = 0, red = 0, reserved = 0;

    static RgbQuad Read(FieldReader& r)
    {
        RgbQuad q;
        q.blue = r.U8();
        q.green = r.U8();
        q.red = r.U8();
        q.reserved = r.U8();
        return q;
    }
};

// The chosen image's bytes, when they lie in the file.
std::optional<IconImage> Take(res::ByteSource& src, const Candidate& c, std::uint64_t offset, std::uint64_t size)
{
    auto bytes = res::ReadBlock(src, offset, size, kMaxImageBytes);
    if (!bytes)
        return std::nullopt;
    // Width, height and depth are what the directory entry says; they are not compared with the
    // image's own header.
    return IconImage{std::move(*bytes), c.width, c.height, c.depth};
}

std::optional<IconImage> FromIcoFile(res::ByteSource& src, std::uint32_t index)
{
    std::uint8_t raw[IconDirHeader::kSize];
    if (index != 0 || !src.Read(0, raw, sizeof raw))
        return std::nullopt;
    FieldReader r(raw, sizeof raw);
    const IconDirHeader head = IconDirHeader::Read(r);
    // This second read starts at 0 again so that ReadDirectory sees the header too: 3 entries take
    // 6 + 3 * 16 = 54 bytes.
    const auto dir
        = res::ReadBlock(src, 0, IconDirHeader::kSize + std::uint64_t(head.count) * IconDirEntry::kFileSize, kMaxDirectoryBytes);
    if (!dir)
        return std::nullopt;
    const auto all = ReadDirectory(*dir, IconDirKind::File);
    const Candidate* best = Best(all);
    if (!best)
        return std::nullopt;
    return Take(src, *best, best->where, best->bytes);
}

std::optional<IconImage> FromResources(res::ByteSource& src, std::uint32_t index)
{
    const auto resources = res::ResourceIndex::Open(src);
    if (!resources)
        return std::nullopt;
    const auto group = resources->NthOfType(res::kTypeGroupIcon, index);
    if (!group)
        return std::nullopt;
    const auto dir = res::ReadBlock(src, group->offset, group->size, kMaxDirectoryBytes);
    if (!dir)
        return std::nullopt;
    const auto all = ReadDirectory(*dir, IconDirKind::Group);
    const Candidate* best = Best(all);
    if (!best)
        return std::nullopt;
    // A group holds no pixels: its entry names a separate icon resource by id. `where` came from a
    // 16-bit id, so the cast loses nothing.
    const auto blob = resources->ById(res::kTypeIcon, std::uint16_t(best->where));
    if (!blob)
        return std::nullopt;
    return Take(src, *best, blob->offset, blob->size);
}

} // namespace

std::optional<IconImage> ChooseImage(res::ByteSource& src, std::uint32_t index)
{
    std::uint8_t magic[4];
    if (!src.Read(0, magic, sizeof magic))
        return std::nullopt;
    // An ICONDIR's first two words, reserved 0 and type 1, little-endian.
    if (std::memcmp(magic, "\0\0\1\0", 4) == 0)
        return FromIcoFile(src, index);
    return FromResources(src, index);
}

std::optional<IconImage> ChooseImageFromBytes(const std::uint8_t* data, std::size_t size, std::uint32_t index)
{
    res::MemorySource src(data, size);
    return ChooseImage(src, index);
}

std::vector<std::uint8_t> IcoFileOf(const IconImage& image)
{
    std::vector<std::uint8_t> file;
    // Writes the low 16 bits, low byte first, whatever the host's byte order. put32 builds on it,
    // so 0x00010016 is written 16 00 01 00.
    auto put16 = [&file](std::uint32_t v) {
        file.push_back(std::uint8_t(v));
        file.push_back(std::uint8_t(v >> 8));
    };
    auto put32 = [&](std::uint32_t v) {
        put16(v & 0xFFFF);
        put16(v >> 16);
    };
    put16(0);
    put16(IconDirHeader::kIcon);
    put16(1);
    file.push_back(std::uint8_t(image.width & 0xFF)); // 256 is written 0
    file.push_back(std::uint8_t(image.height & 0xFF));
    // The inverse of DepthOf's table; 0 stands where the count does not fit a byte or there is no
    // palette.
    file.push_back(std::uint8_t(image.depth == 1 ? 2 : image.depth == 4 ? 16 : 0));
    file.push_back(0);
    put16(1);
    put16(std::uint32_t(image.depth));
    put32(std::uint32_t(image.bytes.size()));
    put32(IconDirHeader::kSize + IconDirEntry::kFileSize);
    file.insert(file.end(), image.bytes.begin(), image.bytes.end());
    return file;
}

bool IsPng(const std::uint8_t* data, std::size_t size)
{
    // The size is tested before memcmp reads 8 bytes, so a shorter buffer gives false.
    return data && size >= 8 && std::memcmp(data, "\x89PNG\r\n\x1a\n", 8) == 0;
}

bool PngHeaderAccepted(const std::uint8_t* data, std::size_t size)
{
    if (!IsPng(data, size))
        return false;
    // Big-endian, so 00 00 00 20 reads as 32. The reader sees at most 24 bytes; a stream cut at 8
    // to 23 bytes passes IsPng and then fails on r.Ok().
    FieldReader r(data, std::min(size, PngHeader::kSize), ByteOrder::Big);
    const PngHeader h = PngHeader::Read(r);
    return r.Ok() && std::memcmp(h.chunkType, "IHDR", 4) == 0 && h.width != 0 && h.height != 0 && h.width <= kMaxPngSide
        && h.height <= kMaxPngSide;
}

// Pixels are taken byte by byte in the order the format stores them (a 24-bit pixel
// blue, green, red; a 32-bit one blue, green, red, alpha), never as host words.
std::optional<Pixels> DecodeDib(const std::uint8_t* d, std::size_t size)
{
    if (!d)
        return std::nullopt;
    FieldReader r(d, size);
    const BitmapInfoHeader info = BitmapInfoHeader::Read(r);
    if (!r.Ok())
        return std::nullopt;
    const std::int32_t width = info.width;
    const std::int32_t doubleHeight = info.height;
    const std::uint16_t bpp = info.bitCount;
    const std::uint32_t used = info.coloursUsed;
    // Longer headers are accepted, since the palette is found from info.size. A height below 2
    // would leave no row after halving, and that test also refuses negative heights.
    if (info.size < BitmapInfoHeader::kSize || info.size > size || info.compression != BitmapInfoHeader::kRgb || width < 1
        || width > kMaxDibSide || doubleHeight < 2 || doubleHeight > 2 * kMaxDibSide)
        return std::nullopt;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32)
        return std::nullopt;
    // Half the rows are colour and half are mask: a stored 64 is a 32-row icon, and an odd 65 also
    // gives 32.
    const int height = doubleHeight / 2;
    const std::uint32_t maxColours = bpp <= 8 ? (1u << bpp) : 0;
    if (used > 256)
        return std::nullopt;
    // Palette entries to load, 0 above 8 bits. At 4 bits, a `used` of 0 means the full 16, 10
    // means 10, and 20 is cut to 16.
    const std::uint32_t colours = bpp <= 8 ? (used ? std::min(used, maxColours) : maxColours) : 0;
    const std::uint64_t paletteAt = info.size;
    // Skips the palette as stored, not as loaded: a 4-bit image with `used` 20 loads 16 entries
    // but steps over 80 bytes. Images of 24 and 32 bits may carry an unused palette too.
    const std::uint64_t pixelsAt = paletteAt + std::uint64_t(bpp <= 8 && !used ? maxColours : used) * RgbQuad::kSize;
    // Rows are padded to 4 bytes, and the division must come first to round up. 17 pixels at 24
    // bits are 408 bits, so (408 + 31) / 32 * 4 = 52 bytes hold 51 bytes of colour.
    const std::uint64_t xorStride = (std::uint64_t(width) * bpp + 31) / 32 * 4;
    const std::uint64_t andStride = (std::uint64_t(width) + 31) / 32 * 4;
    const std::uint64_t andAt = pixelsAt + xorStride * height;
    // This one test covers the palette and the colour rows, so the loops below index them without
    // checks. A 32 x 32 image at 32 bits needs 40 + 4096 = 4136 bytes; a mask that is only partly
    // there after them counts as missing.
    if (andAt > size)
        return std::nullopt;
    // A missing mask reads as opaque; some writers leave it off 32-bit images.
    const bool hasMask = andAt + andStride * height <= size;

    std::uint32_t palette[256] = {};
    FieldReader paletteReader(d + paletteAt, colours * RgbQuad::kSize);
    for (std::uint32_t i = 0; i < colours; ++i) {
        const RgbQuad q = RgbQuad::Read(paletteReader);
        palette[i] = Rgb(q.red, q.green, q.blue);
    }

    constexpr int kBlue = 0, kGreen = 1, kRed = 2, kAlpha = 3; // byte positions in a pixel
    // One nonzero alpha byte makes the whole image use its alpha and ignore the mask; when all are
    // 0, the mask decides.
    bool alpha = false;
    if (bpp == 32)
        for (int y = 0; y < height && !alpha; ++y)
            for (int x = 0; x < width && !alpha; ++x)
                alpha = d[pixelsAt + y * xorStride + 4 * x + kAlpha] != 0;

    Pixels image;
    image.width = width;
    image.height = height;
    image.argb.resize(std::size_t(width) * std::size_t(height));
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = d + pixelsAt + std::uint64_t(height - 1 - y) * xorStride; // bottom-up
        const std::uint8_t* mask = hasMask ? d + andAt + std::uint64_t(height - 1 - y) * andStride : nullptr;
        std::uint32_t* out = image.argb.data() + std::size_t(y) * std::size_t(width);
        for (int x = 0; x < width; ++x) {
            std::uint32_t c;
            if (bpp <= 8) {
                // The leftmost pixel sits in the highest bits: at 1 bit, x = 10 is byte 1 shifted
                // right by 5; at 4 bits, x = 2 is the high half of byte 1 and x = 3 the low half.
                const unsigned i = bpp == 1 ? (row[x / 8] >> (7 - x % 8)) & 1
                    : bpp == 4              ? (row[x / 2] >> (x % 2 ? 0 : 4)) & 0xF
                                            : row[x];
                c = i < colours ? palette[i] : Rgb(0, 0, 0);
            } else if (bpp == 24) {
                const std::uint8_t* p = row + 3 * x;
                c = Rgb(p[kRed], p[kGreen], p[kBlue]);
            } else {
                const std::uint8_t* p = row + 4 * x;
                c = Rgba(p[kRed], p[kGreen], p[kBlue], p[kAlpha]);
            }
            // A set mask bit makes the pixel 0, colour and all. Otherwise alpha is forced to 0xFF;
            // without that, a 32-bit image whose alpha bytes are all 0 would be invisible.
            if (!alpha) {
                const bool clear = mask && ((mask[x / 8] >> (7 - x % 8)) & 1);
                c = clear ? 0u : (c | 0xFF000000u);
            }
            out[x] = c;
        }
    }
    return image;
}

} // namespace plat::icon

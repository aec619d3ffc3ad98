// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Icon extraction from PE images, .ico files and our own executable; image choice,
// DIB decoding, and files that must give no picture.
#include "iconextract.h"
#include "iconextract_detail.h"
#include "pe_builder_gui.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace fixture;

namespace {

// Converts to ARGB32 first, so the comparison does not depend on the format the extractor returns.
// The ASSERT macros leave this helper at the first wrong pixel but not the calling test, so a
// caller's loop goes on to its next case.
void ExpectPixels(const QImage& image, int bpp, bool alpha)
{
    ASSERT_FALSE(image.isNull());
    ASSERT_EQ(image.size(), QSize(32, 32));
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            ASSERT_EQ(argb.pixel(x, y), ExpectedPixel(bpp, alpha, x, y)) << "at " << x << "," << y;
}

enum class Container { Pe32, Pe64, Ico, Elf, ElfBigEndian }; // the last as s390x writes it

// Wraps the same images in the chosen container. The file name is fixed per container, so a second
// call for the same container and directory reuses the name: take the icon out before writing the
// next one.
QString Write(const QTemporaryDir& dir, Container c, const std::vector<IconEntry>& images)
{
    switch (c) {
    case Container::Pe32:
        return WriteFile(dir, "i32.exe", BuildPe(false, IconResources(images)).bytes);
    case Container::Pe64:
        return WriteFile(dir, "i64.dll", BuildPe(true, IconResources(images)).bytes);
    case Container::Ico:
        return WriteFile(dir, "i.ico", IcoFile(images));
    case Container::Elf:
        return WriteFile(dir, "i.elf", BuildElf(true, BuildRes(IconResources(images))).bytes);
    case Container::ElfBigEndian:
        return WriteFile(dir, "ibe.elf", BuildElf(true, BuildRes(IconResources(images)), ".vantorel_rsrc", true).bytes);
    }
    // Reached only by a value outside the enumerators; it keeps a return on the path that the
    // switch leaves open.
    return {};
}

TEST(IconExtract, DecodesEveryClassicDepthFromEveryContainer)
{
    struct Case {
        int bpp;
        bool alpha;
    };
    // 32 bits comes twice because the alpha flag goes both to MakeDib and, through ExpectPixels,
    // to ExpectedPixel, so the picture and the expectation change together.
    const Case cases[] = {{1, false}, {4, false}, {8, false}, {24, false}, {32, false}, {32, true}};
    QTemporaryDir dir;
    for (Container c : {Container::Pe32, Container::Pe64, Container::Ico, Container::Elf, Container::ElfBigEndian}) {
        for (const Case& k : cases) {
            // The container appears as its enumerator's number, from 0 for Pe32 to 4 for
            // ElfBigEndian.
            SCOPED_TRACE(testing::Message() << "container " << int(c) << ", " << k.bpp << " bits"
                                            << (k.alpha ? " with alpha" : ""));
            const QString path = Write(dir, c, {{32, 32, k.bpp, MakeDib(32, 32, k.bpp, k.alpha)}});
            ExpectPixels(plat::ExtractIconA(path, 0), k.bpp, k.alpha);
        }
    }
}

TEST(IconExtract, OtherSizesComeBackAt32)
{
    QTemporaryDir dir;
    // One size on each side of 32, alone in its group, so there is nothing to choose and the
    // result must be brought to 32 x 32. Only presence and size are checked here, not the pixels.
    for (int side : {16, 48}) {
        const QImage image = plat::ExtractIconA(Write(dir, Container::Pe32, {{side, side, 8, MakeDib(side, side, 8)}}), 0);
        ASSERT_FALSE(image.isNull()) << side;
        EXPECT_EQ(image.size(), QSize(32, 32));
    }
}

TEST(IconExtract, ChoosesAsLookupIconIdFromDirectoryExDoesFor32)
{
    // The size closest to 32 x 32 without exceeding it; at that size the display's
    // 32 bits, else the deepest below, else the shallowest above.
    const QRgb a = qRgb(200, 0, 0), b = qRgb(0, 200, 0), c = qRgb(0, 0, 200), d = qRgb(200, 200, 0), e = qRgb(0, 200, 200);
    // Each candidate image in a row has its own colour, so the colour read back tells which entry
    // was chosen.
    struct Case {
        const char* name;
        std::vector<IconEntry> entries;
        QRgb expected;
    };
    // In the third row, for example, the 33 x 33 image is only one pixel off but exceeds 32, and
    // the 16 x 16 one is deeper, yet the 24 x 24 image at 8 bits wins because size is settled
    // before depth. Keep the colours within a row distinct, or a wrong choice would pass.
    const Case cases[] = {
        {"exact size at the display's depth",
         {{16, 16, 32, MakePng(16, 16, a), 1},
          {32, 32, 4, MakePng(32, 32, b), 2},
          {32, 32, 32, MakePng(32, 32, c), 3},
          {32, 32, 8, MakePng(32, 32, d), 4},
          {48, 48, 32, MakePng(48, 48, e), 5}},
         c},
        {"exact size, deepest below the display's",
         {{32, 32, 4, MakePng(32, 32, b), 1}, {32, 32, 8, MakePng(32, 32, c), 2}, {16, 16, 32, MakePng(16, 16, a), 3}},
         c},
        {"no 32 x 32: the largest below wins over depth and nearness",
         {{16, 16, 32, MakePng(16, 16, a), 1},
          {24, 24, 8, MakePng(24, 24, b), 2},
          {33, 33, 32, MakePng(33, 33, c), 3},
          {48, 48, 32, MakePng(48, 48, d), 4}},
         b},
        {"no 32 x 32: depth among the largest below",
         {{24, 24, 4, MakePng(24, 24, a), 1}, {24, 24, 32, MakePng(24, 24, b), 2}, {24, 24, 8, MakePng(24, 24, c), 3}},
         b},
        {"all larger: the smallest",
         {{256, 256, 32, MakePng(256, 256, a), 1}, {64, 64, 32, MakePng(64, 64, b), 2}, {48, 48, 8, MakePng(48, 48, c), 3}},
         c},
        {"every depth above the display's: the shallowest",
         {{32, 32, 64, MakePng(32, 32, a), 1}, {32, 32, 48, MakePng(32, 32, b), 2}},
         b},
        {"equal entries: the first", {{32, 32, 32, MakePng(32, 32, d), 1}, {32, 32, 32, MakePng(32, 32, e), 2}}, d},
        {"single image", {{256, 256, 32, MakePng(256, 256, b), 7}}, b},
    };
    QTemporaryDir dir;
    for (const Case& k : cases) {
        // A group resource names its images by id and an .ico directory by file offset, so both
        // are run to show that the choice does not depend on how the image is then found.
        for (Container c : {Container::Pe32, Container::Ico}) {
            SCOPED_TRACE(testing::Message() << k.name << ", container " << int(c));
            const QImage image = plat::ExtractIconA(Write(dir, c, k.entries), 0);
            ASSERT_FALSE(image.isNull());
            EXPECT_EQ(image.size(), QSize(32, 32));
            // The centre is covered by the picture whatever size was chosen. The comparison
            // includes alpha, so the pixel must also be opaque.
            EXPECT_EQ(image.pixel(16, 16), k.expected | 0xFF000000u);
        }
    }
}

TEST(IconExtract, IndexCountsIconGroups)
{
    // The red group has a name and the blue one the number 5. PE resource directories list names
    // before numbers, so red is index 0 and blue index 1. The image ids 1 and 2 must differ, as
    // both groups draw on the same set of images in one file.
    std::vector<Resource> resources = IconResources({{32, 32, 32, MakePng(32, 32, qRgb(255, 0, 0)), 1}}, u"MAINICON");
    for (auto& r : IconResources({{32, 32, 32, MakePng(32, 32, qRgb(0, 0, 255)), 2}}, std::uint16_t(5)))
        resources.push_back(r);
    QTemporaryDir dir;
    const QString pe = WriteFile(dir, "two.exe", BuildPe(false, resources).bytes);
    const QString elf = WriteFile(dir, "two.elf", BuildElf(false, BuildRes(resources)).bytes);
    for (const QString& path : {pe, elf}) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_EQ(plat::ExtractIconA(path, 0).pixel(3, 3), qRgb(255, 0, 0));
        EXPECT_EQ(plat::ExtractIconA(path, 1).pixel(3, 3), qRgb(0, 0, 255));
        EXPECT_TRUE(plat::ExtractIconA(path, 2).isNull());
        // On Windows this index asks for the number of icons; here it gives a null image like any
        // other index past the last group.
        EXPECT_TRUE(plat::ExtractIconA(path, 0xFFFFFFFFu).isNull());
    }
    // An .ico file counts as a single group, so index 1 has nothing to name.
    const QString ico = WriteFile(dir, "one.ico", IcoFile({{32, 32, 4, MakeDib(32, 32, 4)}}));
    EXPECT_FALSE(plat::ExtractIconA(ico, 0).isNull());
    EXPECT_TRUE(plat::ExtractIconA(ico, 1).isNull());
}

TEST(IconExtract, FilesWithoutAnIconGiveANullImage)
{
    QTemporaryDir dir;
    const Bytes dib = MakeDib(32, 32, 4);
    // The group asks for image 9 while the only image present has id 1.
    std::vector<Resource> missingImage{{kGroupIcon, u"MAINICON", GroupDirectory({{32, 32, 4, dib, 9}})},
                                       {kIcon, std::uint16_t(1), dib}};
    Bytes tooManyEntries = IcoFile({{32, 32, 4, dib}});
    // The count of entries follows two 16-bit words, at offset 4. With 0xFFFF entries of 16 bytes,
    // the directory would need 6 + 1,048,560 bytes, far more than the file has.
    Set16(tooManyEntries, 4, 0xFFFF);
    Bytes imageBeyondFile = IcoFile({{32, 32, 4, dib}});
    // The entry starts after the 6-byte header and holds the image's offset at its byte 12.
    Set32(imageBeyondFile, 6 + 12, 0xFFFFFF00u);
    Bytes imageHuge = IcoFile({{32, 32, 4, dib}});
    // The image's size is at byte 8 of the entry. Added to any offset past the header, 0x7FFFFFFF
    // goes beyond 2^31, so this also tries the arithmetic of the bounds check.
    Set32(imageHuge, 6 + 8, 0x7FFFFFFFu);
    Bytes emptyGroup = GroupDirectory({});
    struct Case {
        const char* name;
        QString path;
    };
    // The files are all written while this table is built, before the first one is read, so each
    // row needs a file name of its own. The cursor row differs from a good icon file in its type
    // word, 2 in place of 1.
    const Case cases[] = {
        {"PE without resources", WriteFile(dir, "bare.exe", BuildPe(false, {}).bytes)},
        {"PE with a version only",
         WriteFile(dir, "v.exe", BuildPe(true, {{kVersion, std::uint16_t(1), Serialise(VersionRoot({}))}}).bytes)},
        {"group naming a missing image", WriteFile(dir, "m.exe", BuildPe(false, missingImage).bytes)},
        {"group without entries", WriteFile(dir, "g.exe", BuildPe(false, {{kGroupIcon, std::uint16_t(1), emptyGroup}}).bytes)},
        {"cursor file", WriteFile(dir, "c.cur", IcoFile({{32, 32, 4, dib}}, 2))},
        {"icon directory beyond the file", WriteFile(dir, "n.ico", tooManyEntries)},
        {"icon image beyond the file", WriteFile(dir, "o.ico", imageBeyondFile)},
        {"icon image huge", WriteFile(dir, "h.ico", imageHuge)},
        {"ELF without our section", WriteFile(dir, "plain.elf", BuildElf(true, {1, 2, 3, 4}, ".data").bytes)},
        {"text", WriteFile(dir, "a.txt", Bytes{'h', 'e', 'l', 'l', 'o'})},
        {"empty", WriteFile(dir, "empty.ico", Bytes{})},
        {"directory", dir.path()},
        {"missing", dir.filePath("missing.exe")},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(plat::ExtractIconA(c.path, 0).isNull()) << c.name;
}

TEST(IconDecode, MalformedImagesGiveNothing)
{
    struct Case {
        const char* name;
        std::function<void(Bytes&)> corrupt;
    };
    // The offsets are those of BITMAPINFOHEADER: width at 4, height at 8, depth at 14, compression
    // at 16, colours used at 32. The negative width is -32 and the negative height -64, since an
    // icon's height counts picture and mask together. The cut row keeps the 40-byte header, 16
    // palette entries (64 bytes) and 100 of the 512 pixel bytes.
    const Case cases[] = {
        {"header size below 40", [](Bytes& b) { Set32(b, 0, 12); }},
        {"header size beyond the data", [](Bytes& b) { Set32(b, 0, 0x7FFFFFFFu); }},
        {"width zero", [](Bytes& b) { Set32(b, 4, 0); }},
        {"width huge", [](Bytes& b) { Set32(b, 4, 100000); }},
        {"width negative", [](Bytes& b) { Set32(b, 4, 0xFFFFFFE0u); }},
        {"height negative", [](Bytes& b) { Set32(b, 8, 0xFFFFFFC0u); }},
        {"height huge", [](Bytes& b) { Set32(b, 8, 0x7FFFFFFFu); }},
        {"seven bits per pixel", [](Bytes& b) { Set16(b, 14, 7); }},
        {"compressed", [](Bytes& b) { Set32(b, 16, 1); }},
        {"palette count huge", [](Bytes& b) { Set32(b, 32, 0xFFFFFFFFu); }},
        {"pixels cut short", [](Bytes& b) { b.resize(40 + 64 + 100); }},
        {"header only", [](Bytes& b) { b.resize(40); }},
        {"too short for a header", [](Bytes& b) { b.resize(39); }},
        {"PNG of absurd size",
         [](Bytes& b) {
             b = MakePng(4, 4, qRgb(1, 2, 3));
             // The width follows the 8-byte signature and the first chunk's length and type, hence
             // offset 16. Set32 stores the low byte first, so the bytes are FF FF FF 00.
             Set32(b, 16, 0x00FFFFFFu); // big-endian width 0xFFFFFF00
         }},
        {"PNG without its chunks",
         [](Bytes& b) {
             b = MakePng(4, 4, qRgb(1, 2, 3));
             // The first chunk's 13 data bytes end at 29, so 30 bytes leave a single byte of its
             // checksum and no pixel data.
             b.resize(30);
         }},
    };
    for (const Case& c : cases) {
        // A fresh image for each row, since the corruption is done in place.
        Bytes dib = MakeDib(32, 32, 4);
        c.corrupt(dib);
        EXPECT_TRUE(plat::detail::DecodeIconImage(dib.data(), dib.size()).isNull()) << c.name;
    }
}

TEST(IconDecode, MissingMaskLeavesTheImageOpaqueAndShortPaletteReadsBlack)
{
    Bytes dib = MakeDib(32, 32, 8);
    // The mask has one bit per pixel: 32 pixels make 4 bytes a row, and 32 rows make the last 128
    // bytes.
    dib.resize(dib.size() - 4 * 32); // no AND mask
    QImage image = plat::detail::DecodeIconImage(dib.data(), dib.size());
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 255);

    // Two palette entries declared: indices beyond them are black, not read past the palette.
    Bytes shortPalette = MakeDib(32, 32, 8);
    Set32(shortPalette, 32, 2);
    // Removes entries 2 to 255, bytes 48 to 1063, so that the pixels follow directly after the two
    // entries that the header now declares.
    shortPalette.erase(shortPalette.begin() + 40 + 2 * 4, shortPalette.begin() + 40 + 256 * 4);
    image = plat::detail::DecodeIconImage(shortPalette.data(), shortPalette.size());
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.pixel(1, 0), PaletteColour(8, 1));
    EXPECT_EQ(image.pixel(3, 0), qRgb(0, 0, 0));
}

// ---- The program's own icon ----

QImage IconFromQtResource()
{
    QTemporaryDir dir;
    QFile resource(":/vantorel/vantorel.ico");
    // EXPECT and not ASSERT, because ASSERT can be used only in functions returning void.
    EXPECT_TRUE(resource.open(QIODevice::ReadOnly));
    const QByteArray bytes = resource.readAll();
    return plat::ExtractIconA(WriteFile(dir, "vantorel.ico", Bytes(bytes.begin(), bytes.end())), 0);
}

TEST(IconExtract, RunningExecutableCarriesTheProgramIcon)
{
    const QImage own = plat::ExtractIconA(QStringLiteral("/proc/self/exe"), 0);
    ASSERT_FALSE(own.isNull());
    EXPECT_EQ(own.size(), QSize(32, 32));
    // The same icon reaches the extractor by two routes, as a resource linked into the ELF file
    // and as an .ico file, and must come out identical.
    EXPECT_EQ(own, IconFromQtResource());

    // A teal calculator with a yellow ruler, on a transparent ground.
    int teal = 0, yellow = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            // The comparison covers all 32 bits, so only fully opaque pixels of exactly this
            // colour are counted.
            teal += own.pixel(x, y) == qRgb(0x00, 0x80, 0x80);
            yellow += own.pixel(x, y) == qRgb(0xFF, 0xFF, 0x00);
        }
    EXPECT_GT(teal, 50);
    EXPECT_GT(yellow, 50);
    EXPECT_EQ(qAlpha(own.pixel(0, 0)), 0);
    EXPECT_TRUE(plat::ExtractIconA(QStringLiteral("/proc/self/exe"), 1).isNull());
}

} // namespace

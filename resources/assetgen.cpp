// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Writes the program's pictures at build time: the main icon (vantorel.ico, one
// 32 x 32 image in the standard 16 colours) and the About banner (banner.bmp,
// 411 x 77, 24 bits per pixel). Usage: assetgen <output directory>
#include <QDir>
#include <QImage>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

void Put16(Bytes& b, unsigned v)
{
    b.push_back(std::uint8_t(v));
    b.push_back(std::uint8_t(v >> 8));
}
void Put32(Bytes& b, std::uint32_t v)
{
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}

void PutInfoHeader(Bytes& b, int width, int height, int bpp, std::uint32_t imageSize, std::uint32_t ppm)
{
    Put32(b, 40);
    Put32(b, std::uint32_t(width));
    Put32(b, std::uint32_t(height));
    Put16(b, 1);
    Put16(b, unsigned(bpp));
    Put32(b, 0); // uncompressed
    Put32(b, imageSize);
    Put32(b, ppm);
    Put32(b, ppm);
    Put32(b, 0);
    Put32(b, 0);
}

bool WriteFile(const std::string& path, const Bytes& b)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    const bool ok = std::fwrite(b.data(), 1, b.size(), f) == b.size();
    return std::fclose(f) == 0 && ok;
}

// ---- Icon ----

enum Colour : std::uint8_t {
    Black,
    Maroon,
    Green,
    Olive,
    Navy,
    Purple,
    Teal,
    Silver,
    Gray,
    Red,
    Lime,
    Yellow,
    Blue,
    Fuchsia,
    Aqua,
    White,
    Clear = 0xFF
};

constexpr std::array<std::uint32_t, 16> kPalette = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};

constexpr int N = 32;
using Canvas = std::array<std::array<std::uint8_t, N>, N>; // [y][x], top row first

void Fill(Canvas& c, int x0, int y0, int x1, int y1, std::uint8_t colour)
{
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            c[y][x] = colour;
}

// 3 x 5 digits for the display.
constexpr const char* kDigits[] = {"111101101101111", "010110010010111", "111001111100111", "111001111001111", "101101111001001"};

void Digit(Canvas& c, int d, int x0, int y0, std::uint8_t colour)
{
    for (int i = 0; i < 15; ++i)
        if (kDigits[d][i] == '1')
            c[y0 + i / 3][x0 + i % 3] = colour;
}

Canvas DrawIcon()
{
    Canvas c;
    for (auto& row : c)
        row.fill(Clear);

    // Calculator body: black outline with cut corners, teal face lit from the top left.
    const int bx0 = 4, by0 = 1, bx1 = 25, by1 = 30;
    Fill(c, bx0, by0, bx1, by1, Black);
    c[by0][bx0] = c[by0][bx1] = c[by1][bx0] = c[by1][bx1] = Clear;
    Fill(c, bx0 + 1, by0 + 1, bx1 - 1, by1 - 1, Teal);
    Fill(c, bx0 + 1, by0 + 1, bx1 - 1, by0 + 1, Aqua);
    Fill(c, bx0 + 1, by0 + 1, bx0 + 1, by1 - 1, Aqua);

    // Display: sunken, dark, with lime digits.
    Fill(c, 7, 4, 22, 11, Black);
    Fill(c, 8, 5, 22, 11, Navy);
    Fill(c, 7, 11, 22, 11, Aqua);
    Fill(c, 22, 4, 22, 11, Aqua);
    Digit(c, 4, 13, 5, Lime);
    Digit(c, 2, 17, 5, Lime);

    // Keypad: four columns of raised keys, the last column and the bottom key red.
    for (int row = 0; row < 5; ++row) {
        for (int col = 0; col < 4; ++col) {
            const int x = 7 + col * 4, y = 14 + row * 3;
            const bool accent = col == 3;
            Fill(c, x, y, x + 2, y + 1, accent ? Red : Silver);
            c[y][x] = accent ? Fuchsia : White;
            Fill(c, x, y + 2, x + 2, y + 2, Black);
            if (row == 4 && col == 0)
                Fill(c, x + 1, y, x + 2, y + 1, accent ? Red : Silver);
        }
    }

    // Ruler laid across from the bottom left to the top right, with its shadow on the body.
    auto onRuler = [](int x, int y) { return x + y >= 27 && x + y <= 35 && std::abs(x - y) <= 27; };
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x)
            if (c[y][x] != Clear && !onRuler(x, y) && x + y >= 36 && x + y <= 37 && std::abs(x - y) <= 28)
                c[y][x] = x + y == 36 ? Black : Gray;
    for (int y = 0; y < N; ++y) {
        for (int x = 0; x < N; ++x) {
            if (!onRuler(x, y))
                continue;
            const int s = x + y, k = x - y;
            std::uint8_t colour = Yellow;
            if (s == 27 || s == 35 || std::abs(k) == 27)
                colour = Black;
            else if (s == 34)
                colour = Olive;
            // Ticks from the upper edge, two pixels thick so that they read as strokes;
            // every other one longer.
            const int m = (k + 60) % 12;
            if (std::abs(k) < 24 && m % 6 < 2 && s <= (m < 6 ? 31 : 29))
                colour = Black;
            c[y][x] = colour;
        }
    }
    return c;
}

Bytes IconFile(const Canvas& c)
{
    constexpr std::uint32_t xorStride = N / 2, andStride = 4;
    constexpr std::uint32_t imageBytes = 40 + 16 * 4 + xorStride * N + andStride * N;
    Bytes b;
    Put16(b, 0);
    Put16(b, 1); // icon
    Put16(b, 1); // one image
    b.push_back(N);
    b.push_back(N);
    b.push_back(16);
    b.push_back(0);
    Put16(b, 1);
    Put16(b, 4);
    Put32(b, imageBytes);
    Put32(b, 6 + 16);
    PutInfoHeader(b, N, 2 * N, 4, xorStride * N + andStride * N, 0);
    for (std::uint32_t rgb : kPalette) {
        b.push_back(std::uint8_t(rgb));
        b.push_back(std::uint8_t(rgb >> 8));
        b.push_back(std::uint8_t(rgb >> 16));
        b.push_back(0);
    }
    for (int y = N - 1; y >= 0; --y) // bottom-up
        for (int x = 0; x < N; x += 2) {
            auto index = [&](int xx) { return c[y][xx] == Clear ? 0 : c[y][xx]; };
            b.push_back(std::uint8_t(index(x) << 4 | index(x + 1)));
        }
    for (int y = N - 1; y >= 0; --y)
        for (int x = 0; x < N; x += 8) {
            std::uint8_t bits = 0;
            for (int i = 0; i < 8; ++i)
                if (c[y][x + i] == Clear)
                    bits |= std::uint8_t(0x80 >> i);
            b.push_back(bits);
        }
    return b;
}

// ---- Banner ----

Bytes BannerFile()
{
    constexpr int width = 411, height = 77, band = 5;
    constexpr std::uint32_t stride = (width * 3 + 3) / 4 * 4;
    constexpr std::uint32_t pixels = stride * height;
    Bytes b;
    b.push_back('B');
    b.push_back('M');
    Put32(b, 54 + pixels);
    Put32(b, 0);
    Put32(b, 54);
    PutInfoHeader(b, width, height, 24, pixels, 3780); // 96 pixels per inch
    for (int row = height - 1; row >= 0; --row) { // bottom-up
        for (int x = 0; x < width; ++x) {
            int r = 255, g = 255, bl = 255;
            if (row >= height - band) {
                // Dark blue at both ends, light blue in the middle.
                const double t = 1.0 - std::abs(x - (width - 1) / 2.0) / ((width - 1) / 2.0);
                const double lit = t * t * (3 - 2 * t);
                r = int(0x00 + (0xA8 - 0x00) * lit + 0.5);
                g = int(0x10 + (0xD0 - 0x10) * lit + 0.5);
                bl = int(0x60 + (0xF8 - 0x60) * lit + 0.5);
            }
            b.push_back(std::uint8_t(bl));
            b.push_back(std::uint8_t(g));
            b.push_back(std::uint8_t(r));
        }
        b.resize(b.size() + (stride - width * 3), 0);
    }
    return b;
}

} // namespace

// The same drawing for the desktop's icon theme: each pixel a square block, so the
// larger sizes stay as sharp as the 32 x 32 original.
bool WriteThemeIcons(const std::string& dir, const Canvas& c)
{
    for (const int size : {32, 64, 128, 256}) {
        const int scale = size / N;
        QImage image(size, size, QImage::Format_ARGB32);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const std::uint8_t colour = c[y / scale][x / scale];
                image.setPixel(x, y, colour == Clear ? 0u : 0xFF000000u | kPalette[colour]);
            }
        const std::string folder = dir + "/hicolor/" + std::to_string(size) + "x" + std::to_string(size) + "/apps";
        if (!QDir().mkpath(QString::fromStdString(folder))
            || !image.save(QString::fromStdString(folder + "/org.example.vantorel.png")))
            return false;
    }
    return true;
}

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: assetgen <output directory>\n");
        return 2;
    }
    const std::string dir = argv[1];
    const Canvas icon = DrawIcon();
    if (!WriteFile(dir + "/vantorel.ico", IconFile(icon)) || !WriteFile(dir + "/banner.bmp", BannerFile())
        || !WriteThemeIcons(dir, icon)) {
        std::perror("assetgen");
        return 1;
    }
    return 0;
}

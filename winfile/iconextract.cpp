// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "iconextract.h"
#include "iconextract_detail.h"

#include "filesource.h"
#include "iconimage.h"

#include <algorithm>

namespace plat {

namespace {

// Turns an icon in a file or in memory into a 32-bit picture of the icon size. Both entry points
// wrap their input in a byte source and meet in IconFrom, which chooses one image of the icon,
// decodes it as PNG or DIB and scales it if needed. A failure at any step travels on as a null
// image.
QImage ToIconSize(QImage image)
{
    if (image.isNull() || (image.width() == icon::kIconSize && image.height() == icon::kIconSize))
        return image;
    // Smooth scaling may return premultiplied alpha; converting back keeps the format the same as
    // for an image that needed no scaling.
    return image.scaled(icon::kIconSize, icon::kIconSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_ARGB32);
}

QImage IconFrom(res::ByteSource& src, std::uint32_t index)
{
    const auto image = icon::ChooseImage(src, index);
    return image ? ToIconSize(detail::DecodeIconImage(image->bytes.data(), image->bytes.size())) : QImage();
}

} // namespace

namespace detail {

QImage DecodeIconImage(const std::uint8_t* data, std::size_t size)
{
    if (!data)
        return {};
    if (icon::IsPng(data, size)) {
        // The header is checked before Qt decodes, so a refused picture costs no decoding.
        if (!icon::PngHeaderAccepted(data, size))
            return {};
        QImage image = QImage::fromData(data, int(size), "PNG");
        return image.isNull() ? image : image.convertToFormat(QImage::Format_ARGB32);
    }
    const auto pixels = icon::DecodeDib(data, size);
    if (!pixels)
        return {};
    // Rows are copied one by one because QImage finds each through scanLine, while the source is
    // packed: at width 48, row 2 starts at pixel 96.
    QImage image(pixels->width, pixels->height, QImage::Format_ARGB32);
    // Format_ARGB32 holds each pixel as a host-order 0xAARRGGBB word, as Pixels does.
    for (int y = 0; y < pixels->height; ++y)
        std::copy_n(pixels->argb.data() + std::size_t(y) * std::size_t(pixels->width), pixels->width,
                    reinterpret_cast<QRgb*>(image.scanLine(y)));
    return image;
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

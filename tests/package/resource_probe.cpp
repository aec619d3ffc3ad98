// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Prints what the version reader and the icon extraction find in a file: the fixed
// versions, the string values of the first translation, and icon 0 with a digest of
// its pixels. Exit status 1 when the file has no version data or no icon.
#include <QCryptographicHash>
#include <QTextStream>
#include <cstring>
#include <vector>

#include "ansi.h"
#include "iconextract.h"
#include "numtext.h"
#include "verinfo.h"

namespace {
QString versionAt(const std::uint8_t* fixed, int offset)
{
    // Little-endian words, as the resource stores them.
    auto word = [&](int at) {
        return std::uint32_t(fixed[at]) | std::uint32_t(fixed[at + 1]) << 8 | std::uint32_t(fixed[at + 2]) << 16
            | std::uint32_t(fixed[at + 3]) << 24;
    };
    const std::uint32_t ms = word(offset), ls = word(offset + 4);
    return QStringLiteral("%1.%2.%3.%4").arg(ms >> 16).arg(ms & 0xFFFF).arg(ls >> 16).arg(ls & 0xFFFF);
}
} // namespace

int main(int argc, char** argv)
{
    QTextStream out(stdout);
    if (argc != 2) {
        QTextStream(stderr) << "usage: resource_probe FILE\n";
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    int status = 0;

    const std::uint32_t size = plat::GetFileVersionInfoSizeA(path, nullptr);
    std::vector<std::uint8_t> block(size);
    const void* found = nullptr;
    std::uint32_t length = 0;
    if (size == 0 || !plat::GetFileVersionInfoA(path, 0, size, block.data())) {
        out << "no version data\n";
        status = 1;
    } else {
        if (plat::VerQueryValueA(block.data(), QStringLiteral("\\"), &found, &length) && length >= 24) {
            const auto* fixed = static_cast<const std::uint8_t*>(found);
            out << "fixed file version=" << versionAt(fixed, 8) << "\n";
            out << "fixed product version=" << versionAt(fixed, 16) << "\n";
        }
        if (plat::VerQueryValueA(block.data(), QStringLiteral("\\VarFileInfo\\Translation"), &found, &length) && length >= 4) {
            const auto* bytes = static_cast<const std::uint8_t*>(found);
            const std::uint16_t translation[2]
                = {std::uint16_t(bytes[0] | bytes[1] << 8), std::uint16_t(bytes[2] | bytes[3] << 8)};
            const QString table = plat::IntToHex(translation[0], 4) + plat::IntToHex(translation[1], 4);
            out << "translation=" << table << "\n";
            for (const char* key : {"CompanyName", "FileDescription", "FileVersion", "InternalName", "LegalCopyright",
                                    "LegalTrademarks", "OriginalFilename", "ProductName", "ProductVersion", "Comments"}) {
                const QString sub = QStringLiteral("\\StringFileInfo\\") + table + u'\\' + QLatin1String(key);
                QString text;
                if (plat::VerQueryValueA(block.data(), sub, &found, &length)) {
                    const char* chars = static_cast<const char*>(found);
                    text = plat::FromAnsi(chars, strnlen(chars, length));
                }
                out << key << "=" << text << "\n";
            }
        } else {
            out << "no translation\n";
            status = 1;
        }
    }

    const QImage icon = plat::ExtractIconA(path, 0).convertToFormat(QImage::Format_ARGB32);
    if (icon.isNull()) {
        out << "no icon\n";
        status = 1;
    } else {
        // Bytes in R, G, B, A order, so that the digest is the same on every machine.
        const QImage rgba = icon.convertToFormat(QImage::Format_RGBA8888);
        QCryptographicHash digest(QCryptographicHash::Sha256);
        for (int y = 0; y < rgba.height(); ++y)
            digest.addData(QByteArrayView(reinterpret_cast<const char*>(rgba.constScanLine(y)), rgba.width() * 4));
        out << "icon=" << icon.width() << "x" << icon.height() << " " << digest.result().toHex().left(16) << "\n";
    }
    return status;
}

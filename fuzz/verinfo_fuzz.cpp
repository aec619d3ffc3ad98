// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Any bytes as a file image: version data through the readers' core (block, every query
// the About box makes, plus the root and the translation) and icon extraction as the
// desktop does it. The block is copied into an allocation of exactly its size, so that a
// query reading past what GetFileVersionInfoA would have written is caught by the
// address sanitizer.
#include "iconextract.h"
#include "iconextract_detail.h"
#include "versionblock.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace {

const char16_t* const kKeys[] = {u"CompanyName",    u"ProductName", u"FileDescription", u"ProductVersion",   u"FileVersion",
                                 u"LegalCopyright", u"Comments",    u"InternalName",    u"OriginalFilename", u"LegalTrademarks"};
constexpr std::uint16_t kFrench = 0x040C;

volatile std::uint32_t g_sink;

void Touch(const void* p, std::uint32_t len)
{
    const auto* b = static_cast<const std::uint8_t*>(p);
    std::uint32_t sum = 0;
    for (std::uint32_t i = 0; i < len; ++i)
        sum += b[i];
    g_sink = sum;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::vector<std::uint8_t> built = plat::version::BlockFromBytes(data, size, kFrench);
    if (!built.empty()) {
        const std::unique_ptr<std::uint8_t[]> block(new std::uint8_t[built.size()]);
        std::memcpy(block.get(), built.data(), built.size());
        const void* p = nullptr;
        std::uint32_t len = 0;
        if (plat::version::QueryValue(block.get(), u"\\", &p, &len))
            Touch(p, len);
        std::u16string table = u"040C04E4";
        if (plat::version::QueryValue(block.get(), u"\\VarFileInfo\\Translation", &p, &len)) {
            Touch(p, len);
            if (len >= 4) {
                const auto* w = static_cast<const std::uint8_t*>(p);
                char hex[9];
                std::snprintf(hex, sizeof hex, "%04X%04X", unsigned(w[0] | w[1] << 8), unsigned(w[2] | w[3] << 8));
                table.assign(hex, hex + 8);
            }
        }
        for (const char16_t* key : kKeys) {
            if (!plat::version::QueryValue(block.get(), u"\\StringFileInfo\\" + table + u"\\" + key, &p, &len))
                continue;
            Touch(p, len);
            if (static_cast<const char*>(p)[len] != 0) // every value is NUL-terminated inside the block
                __builtin_trap();
        }
    }
    const QImage icon = plat::detail::IconFromBytes(data, size, 0);
    if (!icon.isNull() && icon.size() != QSize(32, 32))
        __builtin_trap();
    return 0;
}

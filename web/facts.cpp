// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What the page generator takes from the module and from the desktop's About box, as
// JSON on standard output: the field capacity the module exports, and the version
// captions the About box shows for this very program, whose version resource is the
// desktop program's (it carries the same resource section), read by the desktop's reader
// and worded by the About box core.
//   {"fieldCapacity": 32767, "about": {"Label1": "...", ..., "Label9": "..."}}
// Exit status 1 when the program's version resource cannot be read.
#include "ansi.h"
#include "module.h"
#include "qutf16.h"
#include "verinfo.h"
#include "versioncaptions.h"

#include <QCoreApplication>
#include <QString>
#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace {

// JSON string text: ASCII as it is, everything else as \u escapes (surrogates in pairs).
std::string Json(std::u16string_view text)
{
    std::string out = "\"";
    for (const char16_t c : text) {
        if (c >= 0x20 && c < 0x7F && c != u'"' && c != u'\\') {
            out += static_cast<char>(c);
        } else {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
            out += escape;
        }
    }
    return out + "\"";
}

std::optional<aboutcore::VersionCaptions> CaptionsOf(const QString& path)
{
    const std::uint32_t size = plat::GetFileVersionInfoSizeA(path, nullptr);
    std::vector<std::uint8_t> buffer(std::size_t(size) + 10);
    if (size == 0 || !plat::GetFileVersionInfoA(path, 0, size, buffer.data()))
        return std::nullopt;
    const auto query = [&buffer](std::u16string_view subBlock) -> std::optional<std::span<const std::uint8_t>> {
        const void* found = nullptr;
        std::uint32_t length = 0;
        if (!plat::VerQueryValueA(buffer.data(), plat::ToQString(subBlock), &found, &length))
            return std::nullopt;
        return std::span<const std::uint8_t>(static_cast<const std::uint8_t*>(found), length);
    };
    return aboutcore::ReadVersionCaptions(query, [&query](std::u16string_view subBlock) -> std::optional<std::u16string> {
        const auto bytes = query(subBlock);
        if (!bytes)
            return std::nullopt;
        const std::size_t length = std::min(bytes->size(), aboutcore::kValueRoom);
        return plat::FromAnsi(reinterpret_cast<const char*>(bytes->data()), length).toStdU16String();
    });
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const std::optional<aboutcore::VersionCaptions> captions = CaptionsOf(QCoreApplication::applicationFilePath());
    if (!captions) {
        std::fprintf(stderr, "vantorel_web_facts: no version resource in %s\n", argv[0]);
        return 1;
    }
    std::string out = "{\"fieldCapacity\": " + std::to_string(vantorel_slot_capacity()) + ", \"about\": {";
    for (std::size_t i = 0; i < aboutcore::kVersionControlCount; ++i) {
        if (i > 0)
            out += ", ";
        out += '"' + std::string(aboutcore::ControlName(static_cast<aboutcore::VersionControl>(i)))
            + "\": " + Json(captions->text[i]);
    }
    out += "}}\n";
    std::fputs(out.c_str(), stdout);
    return 0;
}

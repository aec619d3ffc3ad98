// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "versioncaptions.h"

namespace aboutcore {

std::string_view ControlName(VersionControl control)
{
    // The enumerator itself is the index, so this list must keep the enum's order. URLLink1 stands
    // seventh, between Label6 and Label8.
    static constexpr std::string_view names[kVersionControlCount]
        = {"Label1", "Label2", "Label3", "Label4", "Label5", "Label6", "URLLink1", "Label8", "Label9"};
    return names[static_cast<std::size_t>(control)];
}

void ShowValue(VersionCaptions& captions, const VersionKey& key, std::u16string_view value)
{
    if (value.empty())
        return;
    value = value.substr(0, kValueRoom);
    // Without a NUL, find gives npos and substr keeps the whole value.
    value = value.substr(0, value.find(u'\0'));
    std::u16string& caption = captions[key.control];
    if (!key.appends)
        caption.clear();
    caption += key.before;
    caption += value;
    caption += key.after;
}

std::optional<Translation> FirstTranslation(std::span<const std::uint8_t> table)
{
    if (table.size() < 4)
        return std::nullopt;
    // Bytes 0C 04 E4 04 give language 0x040C and code page 0x04E4.
    return Translation{static_cast<std::uint16_t>(table[0] | table[1] << 8),
                       static_cast<std::uint16_t>(table[2] | table[3] << 8)};
}

std::u16string StringValuePath(Translation translation, std::u16string_view key)
{
    std::u16string path = u"\\StringFileInfo\\";
    // Shifts 12, 8, 4 and 0 take the highest digit first and keep leading zeros: 0x040C gives
    // "040C".
    for (const std::uint16_t word : {translation.language, translation.codePage})
        for (int shift = 12; shift >= 0; shift -= 4)
            path += u"0123456789ABCDEF"[word >> shift & 0xF];
    path += u'\\';
    path += key;
    return path;
}

} // namespace aboutcore

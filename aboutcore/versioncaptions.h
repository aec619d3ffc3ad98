// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The About box's version captions: the ten keys in the order they are read, the control
// each one fills and how ("Version " + ProductVersion, then " (Build " + FileVersion + ")"
// on the same label), and the sub-block paths a version query asks for. Each front end
// answers the queries in its own way: the desktop's and the web module's readers,
// VerQueryValueW on Windows.
// Errors: none; a key that is missing or empty leaves its control's caption empty.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace aboutcore {

// The controls of the About form that show version values, in key order.
enum class VersionControl { Label1, Label2, Label3, Label4, Label5, Label6, URLLink1, Label8, Label9 };
inline constexpr std::size_t kVersionControlCount = 9;

// The control's name in the About form: "Label1", ..., "URLLink1", ...
std::string_view ControlName(VersionControl control);

struct VersionKey {
    std::u16string_view key;
    VersionControl control;
    std::u16string_view before = u""; // around the value
    std::u16string_view after = u"";
    bool appends = false; // to the caption the control already holds
};

// "ProductVersion" comes before "FileVersion", so that the build follows the version.
inline constexpr std::array<VersionKey, 10> kVersionKeys = {{
    {u"CompanyName", VersionControl::Label1},
    {u"ProductName", VersionControl::Label2},
    {u"FileDescription", VersionControl::Label3},
    {u"ProductVersion", VersionControl::Label4, u"Version "},
    {u"FileVersion", VersionControl::Label4, u" (Build ", u")", true},
    {u"LegalCopyright", VersionControl::Label5},
    {u"Comments", VersionControl::Label6},
    {u"InternalName", VersionControl::URLLink1},
    {u"OriginalFilename", VersionControl::Label8},
    {u"LegalTrademarks", VersionControl::Label9},
}};

// A value is shown up to its first NUL and at most this many units.
inline constexpr std::size_t kValueRoom = 256;

struct VersionCaptions {
    std::array<std::u16string, kVersionControlCount> text; // all empty to begin with

    std::u16string& operator[](VersionControl c) { return text[static_cast<std::size_t>(c)]; }
    const std::u16string& operator[](VersionControl c) const { return text[static_cast<std::size_t>(c)]; }
};

// One key's value as a query gives it (`length` units as reported, NULs and all): an
// empty value changes nothing; otherwise the text up to its first NUL within kValueRoom,
// with the key's words around it, sets or extends the control's caption.
void ShowValue(VersionCaptions& captions, const VersionKey& key, std::u16string_view value);

// The ten keys through query(key) -> std::optional<std::u16string> (empty when the
// resource lacks the key), in order.
template <class Query> VersionCaptions CaptionsOf(Query&& query)
{
    VersionCaptions captions;
    for (const VersionKey& key : kVersionKeys)
        if (const std::optional<std::u16string> value = query(key.key))
            ShowValue(captions, key, *value);
    return captions;
}

// The sub-blocks a version query asks for.
inline constexpr std::u16string_view kRootBlock = u"\\";
inline constexpr std::u16string_view kTranslationBlock = u"\\VarFileInfo\\Translation";

struct Translation {
    std::uint16_t language = 0;
    std::uint16_t codePage = 0;
};

// The first entry of a translation table as the resource stores it (little-endian words,
// on every machine); empty when the table holds less than one entry.
std::optional<Translation> FirstTranslation(std::span<const std::uint8_t> table);

// "\StringFileInfo\040C04E4\" + key: the language and code page as four upper-case
// hexadecimal digits each.
std::u16string StringValuePath(Translation translation, std::u16string_view key);

// The whole reading, for a front end whose queries answer a sub-block path:
//   block(path) -> std::optional<std::span<const std::uint8_t>>  the root and the
//                  translation table as stored (empty when the query fails)
//   text(path)  -> std::optional<std::u16string>                 a string value
// Empty when the root or the translation table is missing: the About box is then not
// shown. Otherwise the captions of the first translation's string table.
template <class Block, class Text> std::optional<VersionCaptions> ReadVersionCaptions(Block&& block, Text&& text)
{
    if (!block(kRootBlock))
        return std::nullopt;
    const auto table = block(kTranslationBlock);
    if (!table)
        return std::nullopt;
    const std::optional<Translation> translation = FirstTranslation(*table);
    if (!translation)
        return std::nullopt;
    return CaptionsOf([&](std::u16string_view key) { return text(StringValuePath(*translation, key)); });
}

} // namespace aboutcore

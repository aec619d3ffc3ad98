// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "module.h"

#include "codepage.h"
#include "conversion.h"
#include "fileline.h"
#include "iconimage.h"
#include "messages.h"
#include "pathstages.h"
#include "versionblock.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#if defined(__wasm__)
// The name is turned into a string as written, so the page finds the function under exactly that
// name. In other builds the macro is empty and the functions link as ordinary C ones, which is how
// the page generator calls vantorel_slot_capacity().
#define VANTOREL_EXPORT(name) __attribute__((export_name(#name)))
#else
#define VANTOREL_EXPORT(name)
#endif

namespace {

// The page is French whatever the browser's language, as the window is where no locale is named.
constexpr char16_t kDecimal = u',';
constexpr aboutcore::NumberSettings kNumbers{kDecimal, u'\u202F'};
const aboutcore::DateTimeSettings kDates;

// The page writes its input here and passes the lengths separately, so no terminator is needed.
// Slot 0 serves both the conversion and the path shortening.
std::array<std::array<char16_t, kVantorelFieldCapacity>, 7> g_slots;
// Kept between calls because the page fetches the writes one by one afterwards; the next
// vantorel_convert replaces it.
core::Conversion g_last;
// The message quotes the whole bad text, so it holds a field and the fixed words.
std::array<char16_t, kVantorelFieldCapacity + 64> g_message;
// Tells how much of g_message is current. Units past it may be left over from a longer message, so
// pointer and length must be read together.
int g_messageLength = 0;
// About box texts: a shortened address is never longer than the address.
std::array<char16_t, kVantorelFieldCapacity + 8> g_text;
// Empty until vantorel_shorten_first has run; g_stage is the index of the form last handed out.
std::optional<aboutcore::PathStages> g_stages;
std::size_t g_stage = 0;

// The file being described and the last description.
unsigned char* g_file = nullptr;
// The bytes usable at g_file, and 0 whenever g_file is null. vantorel_describe relies on this to
// stay inside the room.
int g_fileRoom = 0;
// Owns the memory behind the caption and icon pointers given to the page, so those pointers end
// with the next vantorel_describe.
web::Description g_described;

// The language of a French user, as the desktop's loader chooses a resource for one.
constexpr std::uint16_t kFrenchUser = 0x040C;

// The copy stops at the buffer's end and returns the units really copied, so the stored length
// never exceeds the buffer.
void SetMessage(std::u16string_view text) { g_messageLength = static_cast<int>(text.copy(g_message.data(), g_message.size())); }

// Keeps a length from the page within its slot: -5 becomes 0 and 40000 becomes 32767.
int Clamp(int length) { return length < 0 ? 0 : (length > kVantorelFieldCapacity ? kVantorelFieldCapacity : length); }

// The date line and the path forms share g_text, so each call overwrites the previous result. No
// terminator is written; the returned count marks the end.
int Put(std::u16string_view text)
{
    const std::size_t n = text.size() < g_text.size() ? text.size() : g_text.size();
    text.copy(g_text.data(), n);
    return static_cast<int>(n);
}

} // namespace

namespace web {

std::u16string SizeText(std::int32_t size) { return aboutcore::SizeText(size, kNumbers); }

// A file's time reaches the desktop's About box through the file search, in local time,
// packed in two-second steps for years 1980 to 2107; outside them it shows the zero date.
std::u16string DateText(double seconds, int offsetMinutes)
{
    // Beyond this, no year the packed form holds; NaN and infinities are no time either.
    constexpr double kFar = 1e13;
    // Stays empty in two cases: a time too far away to convert, and one whose year the packed form
    // cannot hold.
    std::optional<std::uint32_t> packed;
    // NaN fails both comparisons, so the cast to a 64-bit integer sees only values that fit.
    // Rounding down takes -0.5 s to -1, the second it belongs to.
    if (seconds > -kFar && seconds < kFar)
        packed
            = aboutcore::PackDosDateTime(aboutcore::LocalTimeOf(static_cast<std::int64_t>(std::floor(seconds)), offsetMinutes));
    // 0 can stand for "no date" because its month field is 0, which no real date has.
    return aboutcore::FileDateTimeText(packed.value_or(0), kDates);
}

Description Describe(const std::uint8_t* data, std::size_t size)
{
    // Icon and captions are found independently: a file without version data can still show its
    // icon, and the reverse.
    Description d;
    // The shell's icon 0, shown when the desktop can decode it.
    if (const std::optional<plat::icon::IconImage> image = plat::icon::ChooseImageFromBytes(data, size, 0)) {
        const std::vector<std::uint8_t>& bytes = image->bytes;
        if (plat::icon::IsPng(bytes.data(), bytes.size())) {
            // A PNG is passed on as a stream, not decoded here. If its header is refused the icon
            // stays None; the bytes are not tried as a bitmap.
            if (plat::icon::PngHeaderAccepted(bytes.data(), bytes.size())) {
                d.icon = Description::Icon::Png;
                d.png = bytes;
            }
        } else if (std::optional<plat::icon::Pixels> pixels = plat::icon::DecodeDib(bytes.data(), bytes.size())) {
            d.icon = Description::Icon::Pixels;
            // Width and height are set for pixels alone; with a PNG they stay 0.
            d.width = pixels->width;
            d.height = pixels->height;
            d.pixels = std::move(pixels->argb);
        }
    }
    // What GetFileVersionInfoA writes, queried as VerQueryValueA does; no data shows the
    // box with empty captions.
    const std::vector<std::uint8_t> block = plat::version::BlockFromBytes(data, size, kFrenchUser);
    if (block.empty()) {
        // Present but empty captions mean that the box shows, so vantorel_describe returns 1.
        // Absent captions would mean that it does not.
        d.captions.emplace();
        return d;
    }
    // The spans returned point into block, so they must not outlive this function. A key that is
    // not found gives nullopt, which differs from a value of length 0.
    const auto query = [&block](std::u16string_view subBlock) -> std::optional<std::span<const std::uint8_t>> {
        const void* found = nullptr;
        std::uint32_t length = 0;
        if (!plat::version::QueryValue(block.data(), subBlock, &found, &length))
            return std::nullopt;
        return std::span<const std::uint8_t>(static_cast<const std::uint8_t*>(found), length);
    };
    d.captions = aboutcore::ReadVersionCaptions(query, [&query](std::u16string_view subBlock) -> std::optional<std::u16string> {
        const auto value = query(subBlock);
        if (!value)
            return std::nullopt;
        // The value in code page 1252, never past its reported length.
        std::u16string text(std::min(value->size(), aboutcore::kValueRoom), u'\0');
        // One byte gives one unit, so the size set above stays right.
        for (std::size_t i = 0; i < text.size(); ++i)
            text[i] = plat::FromAnsiChar((*value)[i]);
        return text;
    });
    return d;
}

} // namespace web

extern "C" {

VANTOREL_EXPORT(vantorel_slot) char16_t* vantorel_slot(int slot)
{
    // The bound must match the number of arrays in g_slots; another index gives null.
    return slot >= 0 && slot < 7 ? g_slots[static_cast<std::size_t>(slot)].data() : nullptr;
}

VANTOREL_EXPORT(vantorel_slot_capacity) int vantorel_slot_capacity() { return kVantorelFieldCapacity; }

VANTOREL_EXPORT(vantorel_convert)
int vantorel_convert(int unit, int sourceLength, int length1, int length2, int length3, int length4, int length5, int length6)
{
    // No such field: nothing is read or converted, and no earlier result stays readable.
    if (unit < 0 || unit >= core::kUnitCount) {
        g_last = core::Conversion();
        g_messageLength = 0;
        return -1;
    }
    const int lengths[7] = {sourceLength, length1, length2, length3, length4, length5, length6};
    std::u16string_view texts[7];
    // The views look straight into the slots. Only the given length counts, so what a longer
    // earlier text left behind is not read.
    for (int i = 0; i < 7; ++i)
        texts[i] = {g_slots[static_cast<std::size_t>(i)].data(), static_cast<std::size_t>(Clamp(lengths[i]))};
    const core::ConstantTexts constants = {texts[1], texts[2], texts[3], texts[4], texts[5], texts[6]};
    g_last = core::Convert(static_cast<core::Unit>(unit), texts[0], constants, kDecimal);
    const std::u16string message = plat::msg::FailureText(g_last.Message());
    // Set on each accepted conversion, so a success also replaces the text of an earlier failure.
    g_messageLength = static_cast<int>(message.copy(g_message.data(), g_message.size()));
    return g_last.writeCount;
}

VANTOREL_EXPORT(vantorel_write_unit) int vantorel_write_unit(int index)
{
    // The limit is the count of writes of the last conversion, so after a refused unit every index
    // gives -1.
    return index >= 0 && index < g_last.writeCount ? static_cast<int>(g_last.writes[static_cast<std::size_t>(index)].target) : -1;
}

VANTOREL_EXPORT(vantorel_write_text) const char16_t* vantorel_write_text(int index)
{
    return index >= 0 && index < g_last.writeCount ? g_last.writes[static_cast<std::size_t>(index)].text : nullptr;
}

VANTOREL_EXPORT(vantorel_write_length) int vantorel_write_length(int index)
{
    return index >= 0 && index < g_last.writeCount ? g_last.writes[static_cast<std::size_t>(index)].length : 0;
}

VANTOREL_EXPORT(vantorel_message) const char16_t* vantorel_message() { return g_message.data(); }
VANTOREL_EXPORT(vantorel_message_length) int vantorel_message_length() { return g_messageLength; }

VANTOREL_EXPORT(vantorel_date_size) int vantorel_date_size(double milliseconds, int offsetMinutes, int size)
{
    // Rounds down, so one millisecond before 1970 falls in second -1 and not in second 0.
    const std::u16string line = web::DateText(std::floor(milliseconds / 1000), offsetMinutes);
    return Put(aboutcore::FileLine(line, web::SizeText(size)));
}

VANTOREL_EXPORT(vantorel_shorten_first) int vantorel_shorten_first(int length)
{
    g_stages.emplace(std::u16string_view(g_slots[0].data(), static_cast<std::size_t>(Clamp(length))),
                     aboutcore::PathForm::Address);
    // Restarts the walk, so vantorel_shorten_next goes on from the new address and not from the
    // old position.
    g_stage = 0;
    return Put((*g_stages)[0]);
}

VANTOREL_EXPORT(vantorel_shorten_next) int vantorel_shorten_next()
{
    // With three forms, two calls succeed and the third gives -1. The index then stays put, so
    // further calls give -1 too and g_text keeps the shortest form.
    if (!g_stages || g_stage + 1 >= g_stages->size())
        return -1;
    ++g_stage;
    return Put((*g_stages)[g_stage]);
}

VANTOREL_EXPORT(vantorel_text) const char16_t* vantorel_text() { return g_text.data(); }

VANTOREL_EXPORT(vantorel_file) unsigned char* vantorel_file(int size)
{
    // The old room is freed before the new one is requested, so two large files are never held at
    // once. Pointer and size are reset before the checks, so a refusal leaves no dangling room
    // behind.
    std::free(g_file);
    g_file = nullptr;
    g_fileRoom = 0;
    g_messageLength = 0;
    if (size < 0 || size > kVantorelFileCapacity) {
        SetMessage(u"Ce fichier est trop grand pour être décrit ici : 256 Mo au plus.");
        return nullptr;
    }
    // At least one byte is requested because malloc(0) may return null, which would look like
    // refused memory for an empty file. The call may enlarge the module's memory, after which the
    // page needs a fresh view of it.
    g_file = static_cast<unsigned char*>(std::malloc(size > 0 ? static_cast<std::size_t>(size) : 1));
    if (!g_file) {
        SetMessage(u"La mémoire manque pour décrire ce fichier ici.");
        return nullptr;
    }
    g_fileRoom = size;
    return g_file;
}

VANTOREL_EXPORT(vantorel_file_capacity) int vantorel_file_capacity() { return kVantorelFileCapacity; }

VANTOREL_EXPORT(vantorel_describe) int vantorel_describe(int size)
{
    // The size is cut to the room: 500 with a room of 100 reads 100 bytes. Before any
    // vantorel_file the room is 0, so nothing is read.
    const int n = size < 0 ? 0 : (size > g_fileRoom ? g_fileRoom : size);
    g_described = web::Describe(g_file, static_cast<std::size_t>(n));
    return g_described.captions ? 1 : 0;
}

VANTOREL_EXPORT(vantorel_caption) const char16_t* vantorel_caption(int control)
{
    if (!g_described.captions || control < 0 || control >= static_cast<int>(aboutcore::kVersionControlCount))
        return nullptr;
    return g_described.captions->text[static_cast<std::size_t>(control)].data();
}

VANTOREL_EXPORT(vantorel_caption_length) int vantorel_caption_length(int control)
{
    if (!g_described.captions || control < 0 || control >= static_cast<int>(aboutcore::kVersionControlCount))
        return 0;
    return static_cast<int>(g_described.captions->text[static_cast<std::size_t>(control)].size());
}

// The enum's order is part of the interface: None, Png and Pixels reach the page as 0, 1 and 2.
VANTOREL_EXPORT(vantorel_icon_kind) int vantorel_icon_kind() { return static_cast<int>(g_described.icon); }

VANTOREL_EXPORT(vantorel_icon) const void* vantorel_icon()
{
    switch (g_described.icon) {
    case web::Description::Icon::Png:
        return g_described.png.data();
    case web::Description::Icon::Pixels:
        return g_described.pixels.data();
    default:
        return nullptr;
    }
}

VANTOREL_EXPORT(vantorel_icon_length) int vantorel_icon_length()
{
    switch (g_described.icon) {
    case web::Description::Icon::Png:
        return static_cast<int>(g_described.png.size());
    case web::Description::Icon::Pixels:
        // In bytes, not pixels: a 32 by 32 image gives 4096.
        return static_cast<int>(g_described.pixels.size() * sizeof(std::uint32_t));
    default:
        return 0;
    }
}

VANTOREL_EXPORT(vantorel_icon_width) int vantorel_icon_width() { return g_described.width; }
VANTOREL_EXPORT(vantorel_icon_height) int vantorel_icon_height() { return g_described.height; }
}

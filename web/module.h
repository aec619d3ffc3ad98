// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The web page's side of the conversion core: a small C API that the WebAssembly module
// exports and the page calls. The page passes texts in and shows the texts that come back;
// every number it shows is parsed, computed and written here. Texts are UTF-16, in
// fixed buffers of the module's memory, so a call allocates nothing.
#include <cstdint>

extern "C" {

// A field holds at most this many UTF-16 units, as the window's fields do; a longer
// paste is cut there by the page (maxlength), so memory stays bounded.
inline constexpr int kVantorelFieldCapacity = 32767;

// The seven input texts: slot 0 the edited distance, slots 1 to 6 Edit1 to Edit6, each
// of vantorel_slot_capacity() units.
char16_t* vantorel_slot(int slot);
int vantorel_slot_capacity();

// Converts the text of slot 0, typed into the field of `unit` (0 Edit11 pc ... 7 Edit18
// Mkm), with the constants of slots 1 to 6, under French settings (decimal comma).
// Returns the count of writes (0 to 7); the writes are in the window's order, up to the
// step that failed. Another unit is refused: -1, no writes and no message. A write index
// outside 0 to count - 1 gives unit -1, a null text and length 0.
int vantorel_convert(int unit, int sourceLength, int length1, int length2, int length3, int length4, int length5, int length6);
int vantorel_write_unit(int index);
const char16_t* vantorel_write_text(int index);
int vantorel_write_length(int index);
// The error box's text of the last conversion (its final "." included); empty when it
// did not fail.
const char16_t* vantorel_message();
int vantorel_message_length();

// The About box's date and size line for a file last written at `milliseconds` since
// 1970-01-01 UTC, `offsetMinutes` west of UTC there (as a browser's Date gives both), of
// `size` bytes: "16/12/2026 04:14:44 (52,3 Ko)", as the desktop writes it (two-second
// steps; outside 1980 to 2107 the zero date, "30/12/1899"). Written into the text buffer below.
int vantorel_date_size(double milliseconds, int offsetMinutes, int size);
// Path shortening for the About box: the address of slot 0 first whole, then each
// shorter form in turn ("http://host/.../file", ".../file", "file"); -1 when there is
// no shorter form.
int vantorel_shorten_first(int length);
int vantorel_shorten_next();
const char16_t* vantorel_text();

// The About box for a file the page was given, read as the desktop reads it, on the
// machine. The page asks for room for the file's `size` bytes and writes them there:
// null, with the message above saying why in French, when the module cannot hold that
// many (more than vantorel_file_capacity(), or the memory is refused). The room lasts
// until the next call.
inline constexpr int kVantorelFileCapacity = 256 * 1024 * 1024;
unsigned char* vantorel_file(int size);
int vantorel_file_capacity();
// Describes the `size` bytes written there (at most the room's): 1 when the desktop's
// About box shows for such a file, 0 when it does not (version data without a root or a
// translation table). Then, of the last description:
// the caption of version control `control` (0 Label1 ... 6 URLLink1, 7 Label8, 8 Label9,
// as aboutcore::VersionControl counts them), empty for a key the file lacks;
const char16_t* vantorel_caption(int control);
int vantorel_caption_length(int control);
// its first icon's image: 0 none (the image shows nothing), 1 a PNG stream of
// vantorel_icon_length() bytes at vantorel_icon(), 2 pixels, vantorel_icon_width() by
// vantorel_icon_height() 0xAARRGGBB words from the top row, at vantorel_icon().
int vantorel_describe(int size);
int vantorel_icon_kind();
const void* vantorel_icon();
int vantorel_icon_length();
int vantorel_icon_width();
int vantorel_icon_height();
}

#include <string>

#include "versioncaptions.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace web {
// The About box's texts, as the desktop's About component writes them under French
// settings (aboutcore/fileline.h).
std::u16string SizeText(std::int32_t size);
std::u16string DateText(double seconds, int offsetMinutes);

// What the About box shows of a file's bytes, read as the desktop reads a file for a
// French user: no captions at all when the box is not shown.
struct Description {
    std::optional<aboutcore::VersionCaptions> captions;
    enum class Icon { None, Png, Pixels } icon = Icon::None;
    std::vector<std::uint8_t> png;
    std::vector<std::uint32_t> pixels; // 0xAARRGGBB, top row first
    int width = 0, height = 0;
};
Description Describe(const std::uint8_t* data, std::size_t size);
} // namespace web

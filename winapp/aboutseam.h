// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// SEAM, until the Qt-free About layer (aboutcore/, target vantorel_aboutcore) is merged:
// the About box's key table and version wording, the path shortening and the date-time
// text, as that layer will give them. The stand-ins in aboutseam.cpp go when it lands;
// the window calls nothing else for these facts.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace aboutseam {

// The ten version keys in the order they are read, the dialog control each fills, and
// how: "FileVersion" follows "ProductVersion" on Label4.
struct VersionField {
    const char16_t* key;
    const wchar_t* control;
    const char16_t* before;
    const char16_t* after;
    bool appends; // to the caption already there
};
extern const VersionField kVersionFields[10];

// Shortens a path to maxWidth pixels by replacing leading directories with "...", then
// dropping the drive, then the directory.
std::u16string ShortenPath(std::u16string_view path, const std::function<int(std::u16string_view)>& width, int maxWidth);

struct DateTimeParts {
    int year, month, day, hour, minute, second;
};
struct DateTimeSettings {
    std::u16string shortDate; // Windows picture
    char16_t dateSeparator, timeSeparator;
    bool timeLeadingZero, twelveHourClock, timeMarkBefore;
    std::u16string am, pm;
};
// The date in the short date picture, then, unless it is midnight, a blank and the long time.
std::u16string DateTimeText(const DateTimeParts& when, const DateTimeSettings& settings);

} // namespace aboutseam

// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The converter's bytes and the core's UTF-16 texts: arguments and input lines are read as
// UTF-8, a byte that starts no valid sequence becoming U+FFFD, as the window's field would
// show it.
#include <string>
#include <string_view>

namespace vconvert {

void AppendUtf16(std::string_view in, std::u16string& out);
void AppendUtf8(std::u16string_view in, std::string& out);
// Writes the UTF-8 of in at out (at most 3 bytes a unit); returns the end.
char* WriteUtf8(std::u16string_view in, char* out);

inline std::u16string FromUtf8(std::string_view in)
{
    std::u16string out;
    AppendUtf16(in, out);
    return out;
}

inline std::string ToUtf8(std::u16string_view in)
{
    std::string out;
    AppendUtf8(in, out);
    return out;
}

} // namespace vconvert

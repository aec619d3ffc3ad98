// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ansi.h"

namespace plat {

// Maps each byte through FromAnsiChar to one QChar; a zero byte does not end the text.
QString FromAnsi(const char* text, std::size_t length)
{
    QString result;
    if (!text || length == 0)
        return result;
    result.resize(qsizetype(length));
    // Where char is signed, byte 0xE9 would arrive as -23 without the cast; with it, 233.
    for (std::size_t i = 0; i < length; ++i)
        result[qsizetype(i)] = QChar(FromAnsiChar(static_cast<unsigned char>(text[i])));
    return result;
}

} // namespace plat

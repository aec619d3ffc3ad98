// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The French failure texts, one copy for the Qt exceptions and the Qt-free conversion core.
#include <string>
#include <string_view>

namespace plat::msg {

inline constexpr char16_t kInvalidOp[] = u"Opération flottante incorrecte";
inline constexpr char16_t kZeroDivide[] = u"Division flottante par zéro";
inline constexpr char16_t kOverflow[] = u"Débordement flottant";

// "'<text>' n'est pas une valeur flottante correcte", the whole text as read.
inline std::u16string NotAFloat(std::u16string_view text)
{
    constexpr std::u16string_view tail = u"' n'est pas une valeur flottante correcte";
    std::u16string message;
    message.reserve(text.size() + tail.size() + 1);
    message += u'\'';
    message += text;
    message += tail;
    return message;
}

// What a failure shows, in the window's error box and on vantorel-convert's error output:
// the message, with "." appended when it is not empty and its last character's code is
// above that of ".".
inline std::u16string FailureText(std::u16string message)
{
    if (!message.empty() && message.back() > u'.')
        message += u'.';
    return message;
}

} // namespace plat::msg

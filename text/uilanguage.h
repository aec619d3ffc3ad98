// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The user's language as the system's resource loader sees it: a Windows language id
// (primary language in the low 10 bits, sub-language above) taken from the regional
// settings for messages.
#include <QString>
#include <cstdint>

namespace plat {

// The id of a locale name ("fr_FR", "de_CH.UTF-8", "pt", "sr_RS@latin"): the language
// with the sub-language of its territory; the neutral sub-language (0) when the name
// gives no territory or one without its own id; 0 (neutral) for an unknown language.
std::uint16_t LanguageIdOfLocale(const QString& name);

// The id for LC_ALL, then LC_MESSAGES, then LANG; French (0x040C) where they name no
// locale, as for the other regional settings.
std::uint16_t UserLanguageId();

} // namespace plat

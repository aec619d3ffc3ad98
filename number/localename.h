// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The locale name the environment asks for, without Qt: the converter and the window
// read the same variables in the same order.
#include <string>

namespace plat {

// LC_ALL, then the category's variable (LC_NUMERIC, LC_TIME; may be null), then LANG; the
// first one set and not empty gives the name without its codeset and modifier
// ("de_DE.UTF-8@euro" gives "de_DE"). "fr_FR" where it names no locale (unset, C, POSIX,
// C.UTF-8).
std::string LocaleNameFromEnvironmentBytes(const char* category);

} // namespace plat

// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "localename.h"

#include <cstdlib>
#include <string_view>

namespace plat {

std::string LocaleNameFromEnvironmentBytes(const char* category)
{
    // POSIX precedence: LC_ALL, then the category, then LANG.
    for (const char* variable : {"LC_ALL", category, "LANG"}) {
        if (!variable)
            continue;
        const char* value = std::getenv(variable);
        if (!value || !*value)
            continue;
        std::string_view base(value);
        base = base.substr(0, base.find('.'));
        base = base.substr(0, base.find('@'));
        if (base.empty() || base == "C" || base == "POSIX")
            return "fr_FR";
        return std::string(base);
    }
    return "fr_FR";
}

} // namespace plat

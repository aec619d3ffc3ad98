// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The name of a parameterised case, from its own description: what GoogleTest accepts
// (letters, digits, "_"), every other run of characters as one "_".
#include <cctype>
#include <string>
#include <string_view>

namespace fixture {

inline std::string CaseName(std::string_view what)
{
    std::string name;
    for (const char c : what) {
        if (std::isalnum(static_cast<unsigned char>(c)))
            name += c;
        else if (!name.empty() && name.back() != '_')
            name += '_';
    }
    while (!name.empty() && name.back() == '_')
        name.pop_back();
    return name;
}

// For INSTANTIATE_TEST_SUITE_P: each case named by its "what".
struct NamedByWhat {
    template <class Info> std::string operator()(const Info& info) const { return CaseName(info.param.what); }
};

} // namespace fixture

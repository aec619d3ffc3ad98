// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Names of the version resource match ignoring case, as the desktop's Qt text compares
// them: code point by code point after Unicode's simple case folding.
#include <string_view>

namespace plat::res {

// The simple case folding of one code point (itself when it has none).
char32_t FoldCase(char32_t c);

// Whether two UTF-16 texts are equal once folded.
bool EqualIgnoringCase(std::u16string_view a, std::u16string_view b);

} // namespace plat::res

// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The stream benchmarks' values, one fixed mix so that every run and every benchmark
// converts the same text: integers, decimals and exponents, about one in a thousand
// failing. One value a call; MixedLines gives them one a line.
#include <cstdint>
#include <random>
#include <string>

namespace bench {

inline std::string MixedValue(std::uint64_t r)
{
    std::string t;
    switch (r % 8) {
    case 0:
    case 1:
    case 2:
        t = std::to_string(r % 1000000);
        break;
    case 3:
    case 4:
    case 5:
        t = std::to_string(r % 100000) + ',' + std::to_string((r >> 20) % 1000);
        break;
    default:
        t = std::to_string(1 + r % 9) + ',' + std::to_string((r >> 8) % 100) + 'E' + ((r >> 30) % 2 ? "-" : "")
            + std::to_string((r >> 32) % 40);
        break;
    }
    if (r % 1000 == 999)
        t += (r >> 40) % 2 ? "x" : ".5";
    return t;
}

// count values, each followed by a line feed.
inline std::string MixedLines(int count)
{
    std::mt19937_64 random(16);
    std::string text;
    text.reserve(static_cast<std::size_t>(count) * 12);
    for (int i = 0; i < count; ++i) {
        text += MixedValue(random());
        text += '\n';
    }
    return text;
}

} // namespace bench

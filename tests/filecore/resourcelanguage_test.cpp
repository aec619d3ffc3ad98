// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The language that the resource loader takes among those a resource has.
#include "resourcefile.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A language id holds the primary language in its low 10 bits and the sub-language above them:
// 0x0C0C, 0x080C and 0x040C all have primary 0x0C, while 0x0000, 0x0400 and 0x0800 have primary 0,
// the neutral one.
TEST(ResourceLanguage, ExactThenPrimaryThenNeutralThenUsEnglishThenLowest)
{
    struct Case {
        const char* name;
        std::uint16_t user;
        std::vector<std::uint16_t> present;
        std::uint16_t chosen;
    };
    // Several lists are out of order on purpose, so that taking the first match fails: for 0x0C0C
    // the list meets 0x100C and 0x080C before the expected 0x040C.
    const Case cases[] = {
        {"exact", 0x040C, {0x0401, 0x0409, 0x040C, 0x080C}, 0x040C},
        {"exact sub-language", 0x0C0C, {0x0401, 0x040C, 0x0C0C}, 0x0C0C},
        {"lowest of the same primary", 0x0C0C, {0x0401, 0x0409, 0x100C, 0x080C, 0x040C}, 0x040C},
        {"primary before neutral", 0x0407, {0x0000, 0x0807, 0x0409}, 0x0807},
        {"neutral 0x0000 first", 0x0407, {0x0401, 0x0800, 0x0400, 0x0000, 0x0409}, 0x0000},
        {"then 0x0400", 0x0407, {0x0401, 0x0800, 0x0400, 0x0409}, 0x0400},
        {"then 0x0800", 0x0407, {0x0401, 0x0800, 0x0409}, 0x0800},
        {"then US English", 0x0407, {0x0411, 0x0809, 0x0409, 0x0401}, 0x0409},
        {"then the lowest id, wherever it stands", 0x0407, {0x0411, 0x0809, 0x0401, 0x040C}, 0x0401},
        {"one language", 0x040C, {0x0411}, 0x0411},
        {"unknown user language: neutral", 0x0000, {0x0409, 0x0400}, 0x0400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t i = plat::res::ChooseLanguage(c.present, c.user);
        // The answer is an index into the list, so it must be in range before it is used below.
        ASSERT_LT(i, c.present.size());
        EXPECT_EQ(c.present[i], c.chosen);
    }
}

} // namespace

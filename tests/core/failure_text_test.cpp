// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The one rule for what a failure shows, in the error box and on the converter's output.
#include "messages.h"

#include <gtest/gtest.h>

namespace {

TEST(FailureText, AddsAFullStopOnlyAfterACharacterAboveIt)
{
    struct Case {
        const char* what;
        std::u16string message, shown;
    };
    const Case cases[] = {
        {"a trap's message", u"Division flottante par zéro", u"Division flottante par zéro."},
        {"a parse error", u"'x' n'est pas une valeur flottante correcte", u"'x' n'est pas une valeur flottante correcte."},
        {"ends in the full stop", u"fin.", u"fin."},
        {"ends below the full stop", u"fin-", u"fin-"},
        {"ends in the first code above it", u"fin/", u"fin/."},
        {"ends in an accented letter", u"zéro é", u"zéro é."},
        {"empty", u"", u""},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(plat::msg::FailureText(c.message) == c.shown) << c.what;
}

} // namespace

// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The user's language id from the regional settings.
#include "locale_env.h"
#include "uilanguage.h"

#include <gtest/gtest.h>

namespace {

// A Windows language id holds the primary language in its low ten bits and the sub-language above
// them: fr_CA is 3 << 10 | 0x0C, which is 0x0C0C. For fr_SN only the language is kept, giving
// 0x000C, and an unknown language gives 0. An encoding suffix changes nothing, and '-' separates
// language and country as '_' does.
TEST(UiLanguage, LocaleNamesGiveWindowsLanguageIds)
{
    const std::pair<const char*, std::uint16_t> cases[] = {
        {"fr_FR", 0x040C}, {"fr_FR.UTF-8", 0x040C}, {"fr_CA.UTF-8", 0x0C0C},
        {"fr_BE", 0x080C}, {"fr", 0x000C},          {"fr_SN", 0x000C},
        {"en_US", 0x0409}, {"en_GB.UTF-8", 0x0809}, {"de_DE@euro", 0x0407},
        {"de-AT", 0x0C07}, {"de_CH", 0x0807},       {"es_ES", 0x0C0A},
        {"es_MX", 0x080A}, {"pt_BR", 0x0416},       {"pt_PT", 0x0816},
        {"zh_CN", 0x0804}, {"zh_TW", 0x0404},       {"ja_JP.eucJP", 0x0411},
        {"ar_EG", 0x0C01}, {"sr_RS@latin", 0x001A}, {"xx_YY", 0x0000},
        {"", 0x0000},
    };
    for (const auto& [name, id] : cases)
        EXPECT_EQ(plat::LanguageIdOfLocale(QString::fromLatin1(name)), id) << name;
}

// LC_ALL goes before LC_MESSAGES, and that before LANG. The first one set decides alone: with
// LC_ALL at "C" the answer is French, 0x040C, even though both later variables name German.
TEST(UiLanguage, MessagesSettingsInPosixOrderWithFrenchByDefault)
{
    struct Case {
        const char *lcAll, *lcMessages, *lang, *lcNumeric;
        std::uint16_t id;
    };
    const Case cases[] = {
        {nullptr, nullptr, nullptr, nullptr, 0x040C},
        {"", "", "", nullptr, 0x040C},
        {"it_IT.UTF-8", "de_DE.UTF-8", "en_US.UTF-8", nullptr, 0x0410},
        {nullptr, "de_DE.UTF-8", "en_US.UTF-8", nullptr, 0x0407},
        {nullptr, nullptr, "en_GB.UTF-8", nullptr, 0x0809},
        {nullptr, nullptr, "en_US.UTF-8", "de_DE.UTF-8", 0x0409}, // numbers do not choose the language
        {"C", "de_DE.UTF-8", "de_DE.UTF-8", nullptr, 0x040C},
        {"C.UTF-8", nullptr, nullptr, nullptr, 0x040C},
        {nullptr, "POSIX", "en_US.UTF-8", nullptr, 0x040C},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.lcAll ? c.lcAll : "-") << " / " << (c.lcMessages ? c.lcMessages : "-") << " / "
                                        << (c.lang ? c.lang : "-"));
        // Built in the loop's scope before the call, so that this row's settings are in place when
        // UserLanguageId reads them.
        const fixture::LocaleEnv env(c.lcAll, c.lcMessages, c.lang, c.lcNumeric);
        EXPECT_EQ(plat::UserLanguageId(), c.id);
    }
}

} // namespace

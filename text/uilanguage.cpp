// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "uilanguage.h"

#include "localename.h"

namespace plat {

namespace {

// Primary language ids, with the territory whose sub-language is 1 (the default one).
struct Primary {
    const char* code;
    std::uint16_t id;
    // Empty where no territory gets sub-language 1 from this table; kSubs may still supply one.
    const char* territory;
};
// LanguageIdOfLocale stops at the first row with a matching code, so each code has one row.
// Several codes may share an id, as hr, sr and bs do with 0x1A.
constexpr Primary kPrimaries[] = {
    {"ar", 0x01, "SA"}, {"bg", 0x02, "BG"}, {"ca", 0x03, "ES"}, {"zh", 0x04, "TW"}, {"cs", 0x05, "CZ"}, {"da", 0x06, "DK"},
    {"de", 0x07, "DE"}, {"el", 0x08, "GR"}, {"en", 0x09, "US"}, {"es", 0x0A, ""},   {"fi", 0x0B, "FI"}, {"fr", 0x0C, "FR"},
    {"he", 0x0D, "IL"}, {"hu", 0x0E, "HU"}, {"is", 0x0F, "IS"}, {"it", 0x10, "IT"}, {"ja", 0x11, "JP"}, {"ko", 0x12, "KR"},
    {"nl", 0x13, "NL"}, {"nb", 0x14, "NO"}, {"no", 0x14, "NO"}, {"nn", 0x14, ""},   {"pl", 0x15, "PL"}, {"pt", 0x16, "BR"},
    {"rm", 0x17, "CH"}, {"ro", 0x18, "RO"}, {"ru", 0x19, "RU"}, {"hr", 0x1A, "HR"}, {"sr", 0x1A, ""},   {"bs", 0x1A, ""},
    {"sk", 0x1B, "SK"}, {"sq", 0x1C, "AL"}, {"sv", 0x1D, "SE"}, {"th", 0x1E, "TH"}, {"tr", 0x1F, "TR"}, {"ur", 0x20, "PK"},
    {"id", 0x21, "ID"}, {"uk", 0x22, "UA"}, {"be", 0x23, "BY"}, {"sl", 0x24, "SI"}, {"et", 0x25, "EE"}, {"lv", 0x26, "LV"},
    {"lt", 0x27, "LT"}, {"fa", 0x29, "IR"}, {"vi", 0x2A, "VN"}, {"hy", 0x2B, "AM"}, {"eu", 0x2D, "ES"}, {"mk", 0x2F, "MK"},
    {"af", 0x36, "ZA"}, {"ka", 0x37, "GE"}, {"fo", 0x38, "FO"}, {"hi", 0x39, "IN"}, {"mt", 0x3A, "MT"}, {"ga", 0x3C, ""},
    {"ms", 0x3E, "MY"}, {"kk", 0x3F, "KZ"}, {"sw", 0x41, "KE"}, {"bn", 0x45, ""},   {"ta", 0x49, "IN"}, {"te", 0x4A, "IN"},
    {"mr", 0x4E, "IN"}, {"cy", 0x52, "GB"}, {"gl", 0x56, "ES"}, {"lb", 0x6E, "LU"}, {"br", 0x7E, "FR"}, {"oc", 0x82, "FR"},
    {"co", 0x83, "FR"},
};

// Sub-languages of further territories.
struct Sub {
    const char* code;
    const char* territory;
    std::uint16_t sub;
};
// A row takes effect only if its language code is also in kPrimaries, because this table is
// searched after a match there.
constexpr Sub kSubs[] = {
    {"ar", "IQ", 2},  {"ar", "EG", 3},  {"ar", "LY", 4},  {"ar", "DZ", 5},  {"ar", "MA", 6},  {"ar", "TN", 7},  {"ar", "OM", 8},
    {"ar", "YE", 9},  {"ar", "SY", 10}, {"ar", "JO", 11}, {"ar", "LB", 12}, {"ar", "KW", 13}, {"ar", "AE", 14}, {"ar", "BH", 15},
    {"ar", "QA", 16}, {"zh", "CN", 2},  {"zh", "HK", 3},  {"zh", "SG", 4},  {"zh", "MO", 5},  {"de", "CH", 2},  {"de", "AT", 3},
    {"de", "LU", 4},  {"de", "LI", 5},  {"en", "GB", 2},  {"en", "AU", 3},  {"en", "CA", 4},  {"en", "NZ", 5},  {"en", "IE", 6},
    {"en", "ZA", 7},  {"en", "JM", 8},  {"en", "BZ", 10}, {"en", "TT", 11}, {"en", "ZW", 12}, {"en", "PH", 13}, {"en", "IN", 16},
    {"en", "MY", 17}, {"en", "SG", 18}, {"es", "MX", 2},  {"es", "ES", 3},  {"es", "GT", 4},  {"es", "CR", 5},  {"es", "PA", 6},
    {"es", "DO", 7},  {"es", "VE", 8},  {"es", "CO", 9},  {"es", "PE", 10}, {"es", "AR", 11}, {"es", "EC", 12}, {"es", "CL", 13},
    {"es", "UY", 14}, {"es", "PY", 15}, {"es", "BO", 16}, {"es", "SV", 17}, {"es", "HN", 18}, {"es", "NI", 19}, {"es", "PR", 20},
    {"es", "US", 21}, {"fr", "BE", 2},  {"fr", "CA", 3},  {"fr", "CH", 4},  {"fr", "LU", 5},  {"fr", "MC", 6},  {"it", "CH", 2},
    {"nl", "BE", 2},  {"nn", "NO", 2},  {"pt", "PT", 2},  {"sv", "FI", 2},  {"hr", "BA", 4},  {"ms", "BN", 2},  {"ga", "IE", 2},
    {"bn", "IN", 1},  {"bn", "BD", 2},
};

} // namespace

std::uint16_t LanguageIdOfLocale(const QString& name)
{
    // Drops the encoding and the modifier, in whichever combination they occur: "de_CH.UTF-8"
    // leaves "de_CH" and "sr_RS@latin" leaves "sr_RS".
    const QString base = name.section(u'.', 0, 0).section(u'@', 0, 0);
    const QString language = base.section(u'_', 0, 0).section(u'-', 0, 0).toLower();
    // Skips the language and one separator, either '_' or '-'. For a bare "pt" the start lies past
    // the end and the territory is empty.
    const QString territory = base.mid(language.size() + 1).toUpper();
    const QByteArray code = language.toLatin1(), where = territory.toLatin1();
    for (const Primary& p : kPrimaries) {
        if (code != p.code)
            continue;
        // The empty check matters for rows without a default territory: a bare "es" would
        // otherwise equal the empty text and get sub-language 1 instead of 0.
        std::uint16_t sub = !where.isEmpty() && where == p.territory ? 1 : 0;
        // A match here replaces the value set above: "es_ES" has no default in kPrimaries and gets
        // 3 from this table. A territory found in neither table leaves 0, so "sr_RS" gives 0x001A.
        for (const Sub& s : kSubs)
            if (code == s.code && where == s.territory)
                sub = s.sub;
        // The ids stay below 0x400, so the shifted sub-language never overlaps them: "de_CH" gives
        // 2 << 10 | 0x07 = 0x0807, and "fr_FR" gives 1 << 10 | 0x0C = 0x040C.
        return std::uint16_t(p.id | (sub << 10));
    }
    return 0;
}

std::uint16_t UserLanguageId()
{
    return LanguageIdOfLocale(QString::fromLocal8Bit(LocaleNameFromEnvironmentBytes("LC_MESSAGES")));
}

} // namespace plat

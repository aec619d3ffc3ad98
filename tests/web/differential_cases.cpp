// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The native side of the web module's differential test: the project's conversion tables
// (under French settings, as the page has them) and a seeded set of generated inputs, each
// with what the native core gives. One JSON object a line:
//   {"u":unit,"s":source text,"c":[six constant texts],"w":[[unit,text],...],"m":error box text}
// Every UTF-16 unit outside printable ASCII is written as \uXXXX, so unpaired surrogates and
// NUL survive the trip. Usage: differential_cases COUNT SEED > cases.jsonl
#include "command_line_cases.h"
#include "conversion.h"
#include "conversion_cases.h"
#include "messages.h"
#include "utf16.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

// One input for Emit. The unit is cast to core::Unit unchecked, so it must be a valid index; the
// texts own their units and may hold NUL or lone surrogates.
struct Case {
    int unit;
    std::u16string source;
    std::array<std::u16string, core::kConstantCount> constants;
};

// Starts from the core's default constants, so callers overwrite only those a case changes.
Case Defaults(int unit, std::u16string source)
{
    Case c{unit, std::move(source), {}};
    for (int i = 0; i < core::kConstantCount; ++i)
        c.constants[static_cast<std::size_t>(i)] = std::u16string(core::kDefaultConstants[static_cast<std::size_t>(i)]);
    return c;
}

void Json(std::string& out, std::u16string_view text)
{
    out += '"';
    for (const char16_t u : text) {
        if (u >= 0x20 && u < 0x7F && u != '"' && u != '\\') {
            out += static_cast<char>(u);
        } else {
            // A backslash, the u, four hex digits and the closing NUL need seven bytes, since a
            // UTF-16 unit never exceeds ffff.
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(u));
            out += buf;
        }
    }
    out += '"';
}

// Converts the case and appends its line to out, inputs first and then results, so a line can be
// replayed without the tables or the seed. The separator is a comma whatever the case came from,
// which is why main filters its tables.
void Emit(const Case& c, std::string& out)
{
    core::ConstantTexts constants;
    for (int i = 0; i < core::kConstantCount; ++i)
        constants[static_cast<std::size_t>(i)] = c.constants[static_cast<std::size_t>(i)];
    const core::Conversion r = core::Convert(static_cast<core::Unit>(c.unit), c.source, constants, u',');
    out += "{\"u\":" + std::to_string(c.unit) + ",\"s\":";
    Json(out, c.source);
    out += ",\"c\":[";
    for (int i = 0; i < core::kConstantCount; ++i) {
        if (i)
            out += ',';
        Json(out, c.constants[static_cast<std::size_t>(i)]);
    }
    out += "],\"w\":[";
    // Writes keep the order the core gives them; with none, the line holds an empty list.
    for (int i = 0; i < r.writeCount; ++i) {
        if (i)
            out += ',';
        out += '[' + std::to_string(static_cast<int>(r.writes[static_cast<std::size_t>(i)].target)) + ',';
        Json(out, r.writes[static_cast<std::size_t>(i)].Text());
        out += ']';
    }
    out += "],\"m\":";
    Json(out, plat::msg::FailureText(r.Message()));
    out += "}\n";
}

// Seeded inputs: every source unit in turn; ordinary values, edge values, long digit runs,
// exponents at the ends of the extended range, texts that are not numbers, and constants
// changed or broken.
class Generator {
public:
    explicit Generator(std::uint64_t seed) : m_rng(seed) { }

    // The unit follows the index, not the random numbers: with eight units, index 10 gives unit 2.
    // Every draw advances the one engine, so adding, removing or moving one can change all later
    // cases of the same seed.
    Case Next(int index)
    {
        Case c = Defaults(index % core::kUnitCount, {});
        // Out of ten draws, four give ordinary numbers, one each an edge value, a long digit run,
        // an extreme exponent and junk, and the last two changed constants.
        switch (Below(10)) {
        case 0:
        case 1:
        case 2:
        case 3:
            c.source = Number(20, 20, 40);
            break;
        case 4:
            c.source = fixture::Utf16FromUtf8(kEdges[Below(std::size(kEdges))]);
            break;
        case 5:
            // One case in 50 of this kind allows up to 5000 integer digits instead of 400, and one
            // in three has room for a fraction.
            c.source = Number(Below(50) == 0 ? 5000 : 400, Below(3) == 0 ? 300 : 0, 60);
            break;
        case 6:
            // The zero keeps Number from adding an exponent of its own; the one added here runs
            // from 4880 to 4959 with either sign, across both ends of the extended range. Trailing
            // spaces from Number end up before the E.
            c.source = Number(19, 19, 0) + u'E' + (Below(2) ? u"-" : u"") + fixture::FromAscii(std::to_string(4880 + Below(80)));
            break;
        case 7:
            c.source = Junk();
            break;
        default:
            c.source = Number(18, 12, 30);
            for (auto& k : c.constants)
                if (Below(10) < 3)
                    k = Number(12, 8, 6);
            break;
        }
        // This runs after every kind of source and may replace a constant set above. At one in 40
        // for each of six constants, about 14 cases in 100 get at least one.
        for (auto& k : c.constants)
            if (Below(40) == 0)
                k = fixture::Utf16FromUtf8(kBroken[Below(std::size(kBroken))]);
        return c;
    }

private:
    // Gives 0 to n - 1; n must not be zero.
    std::size_t Below(std::size_t n) { return static_cast<std::size_t>(m_rng() % n); }

    // The length runs from 0 to most inclusive, and leading zeros are kept.
    std::u16string Digits(std::size_t most, bool allowEmpty)
    {
        std::u16string d;
        const std::size_t n = Below(most + 1);
        for (std::size_t i = 0; i < n; ++i)
            d += static_cast<char16_t>(u'0' + Below(10));
        if (d.empty() && !allowEmpty)
            d = u"1";
        return d;
    }

    // Builds optional spaces, sign, integer digits, comma with fraction, exponent and spaces, in
    // that order. The digit limits are upper bounds, and the result need not be a number: a lone
    // comma can come out.
    std::u16string Number(std::size_t intDigits, std::size_t fracDigits, int maxExponent)
    {
        std::u16string t;
        if (Below(20) == 0)
            t += std::u16string(Below(3) + 1, u' ');
        const std::size_t sign = Below(6);
        if (sign == 0)
            t += u'-';
        else if (sign == 1)
            t += u'+';
        t += Digits(intDigits, fracDigits > 0);
        if (fracDigits > 0 && Below(2)) {
            t += u',';
            t += Digits(fracDigits, true);
        }
        // An empty text or a bare sign gets a digit, so "-" becomes "-0". A text of spaces alone,
        // or one ending in a comma, is left as it is.
        if (t.empty() || t.back() == u'-' || t.back() == u'+')
            t += u'0';
        if (maxExponent > 0 && Below(3) == 0) {
            t += Below(2) ? u'E' : u'e';
            const std::size_t es = Below(3);
            if (es == 0)
                t += u'-';
            else if (es == 1)
                t += u'+';
            // The added one makes the limit inclusive: 60 allows exponents 0 to 60.
            t += fixture::FromAscii(std::to_string(Below(static_cast<std::size_t>(maxExponent) + 1)));
        }
        if (Below(20) == 0)
            t += std::u16string(Below(3) + 1, u' ');
        return t;
    }

    // Gives 0 to 11 units. The comma is listed twice to come up twice as often, and the surrogate
    // halves are drawn separately, so they mostly stand unpaired. The 0 entry is a real NUL, not a
    // terminator.
    std::u16string Junk()
    {
        static constexpr char16_t alphabet[]
            = {u'0', u'1', u'9', u',',   u',',   u'.',      u' ',   u'\t',  u'e', u'E',   u'+',
               u'-', u'a', u'x', 0x00A0, 0x202F, u'\u00e9', 0xD800, 0xDC00, 0,    0x0661, 0xFF11};
        std::u16string t;
        const std::size_t n = Below(12);
        for (std::size_t i = 0; i < n; ++i)
            t += alphabet[Below(std::size(alphabet))];
        return t;
    }

    // Chosen with Below over the list's size, so adding or reordering entries changes what a seed
    // produces. The values include the limits of the extended range, incomplete exponents, and
    // 2^64 with its predecessor.
    static constexpr const char* kEdges[] = {"0",
                                             "-0",
                                             ",",
                                             "-,",
                                             "+,",
                                             "0,0",
                                             "1",
                                             "-1",
                                             "1E4932",
                                             "1,18973149535723176502E4932",
                                             "1,1897314953572317E4932",
                                             "-1,18973149535723176502E4932",
                                             "3,64519953188247460253E-4951",
                                             "3,6E-4951",
                                             "1E-4951",
                                             "1E-4940",
                                             "1E-4932",
                                             "1E-4933",
                                             "1E4930",
                                             "1E-4930",
                                             "1E499",
                                             "1E500",
                                             "1e-499",
                                             "1E",
                                             "1E+",
                                             "1E-",
                                             "999999999999999",
                                             "9999999999999995",
                                             "0,0001",
                                             "0,00001",
                                             "1E15",
                                             "1E16",
                                             "123456789012345678901234567890",
                                             "0,5",
                                             "2,5",
                                             "-2,5",
                                             " 1",
                                             "1 ",
                                             "  1,50  ",
                                             "00000000000000000000001",
                                             "1,00000000000000000000",
                                             "18446744073709551615",
                                             "18446744073709551616",
                                             "36028797018963968",
                                             "4294967296"};
    // Some of these parse well, such as "0" and "-1", but are odd as constants; "1.5" has a point
    // where the settings want a comma.
    static constexpr const char* kBroken[] = {"abc", "", "0", "-0", "1E5000", ",", " ", "1.5", "1E-4950", "1E4931", "-1"};

    std::mt19937_64 m_rng;
};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: differential_cases COUNT SEED\n");
        return 2;
    }
    // A COUNT that does not start with a number reads as 0, which leaves just the table cases.
    const long count = std::strtol(argv[1], nullptr, 10);
    const std::uint64_t seed = std::strtoull(argv[2], nullptr, 10);
    std::string out;
    auto flush = [&out] {
        std::fwrite(out.data(), 1, out.size(), stdout);
        out.clear();
    };
    // The tables, where they hold under French settings.
    for (const fixture::ConversionCase& t : fixture::ConversionCases()) {
        // Emit converts with a comma, so a case written for another separator would be read
        // wrongly.
        if (t.separator != u',')
            continue;
        Case c = Defaults(static_cast<int>(t.source), t.typed);
        for (const auto& [k, text] : t.constants)
            c.constants[static_cast<std::size_t>(k)] = text;
        Emit(c, out);
    }
    for (const convtest::WindowCase& t : convtest::kWindowCases) {
        // The size test comes first, so env[0] exists. A case is kept only if LC_ALL=fr_FR.UTF-8
        // is its sole setting.
        if (t.env.size() != 1 || std::strcmp(t.env[0].variable, "LC_ALL") != 0 || std::strcmp(t.env[0].value, "fr_FR.UTF-8") != 0)
            continue;
        Case c = Defaults(t.unit, fixture::Utf16FromUtf8(t.value));
        for (const auto& [k, text] : t.constants)
            c.constants[static_cast<std::size_t>(k)] = fixture::Utf16FromUtf8(text);
        Emit(c, out);
    }
    Generator generator(seed);
    for (long i = 0; i < count; ++i) {
        Emit(generator.Next(static_cast<int>(i)), out);
        // Checked after each whole case, so the buffer passes 1,048,576 bytes by at most one line.
        if (out.size() > (1 << 20))
            flush();
    }
    // Writes the lines left since the last full buffer; for a small COUNT that is all of them.
    flush();
    return std::fflush(stdout) == 0 ? 0 : 1;
}

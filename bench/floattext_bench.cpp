// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Number text against glibc: the field parse beside strtold on the same texts, the general
// format beside snprintf("%.17Le") (the 18 correctly rounded digits it starts from) on the
// same values. "per_value" is the time per text or value.
#include "floattext.h"
#include "x87_reference.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

using plat::Extended;

// Values a conversion of the default constants writes, and typical inputs.
const char* const kConverterTexts[] = {
    "0,306644365258284",
    "1",
    "365,25",
    "8766",
    "525960",
    "31557600",
    "63250",
    "9460731,798",
    "0,000114077116130504",
    "3,4981104866334E-5",
    "0,0416666666666667",
    "60",
    "3600",
    "7,21537759525439",
    "1079,253",
    "149,576787320158",
    "299792,5",
    "206264,806247096",
    "149597870",
    "1,50",
    "3,26156377716743",
    "0,5",
    "1E15",
    "2,06264806247096E-6",
    "42",
};

// What FormatGeneral returns marks where the text in out ends, so the buffer needs no terminator.
std::u16string General(Extended v)
{
    char16_t out[40];
    return std::u16string(out, plat::FormatGeneral(v, u',', out));
}

// The two lists run in parallel: the same index holds the same number in both, which keeps the two
// parse timings comparable.
struct Texts {
    std::vector<std::u16string> ours; // ',' as separator
    std::vector<std::string> glibc; // the same numbers with '.' (the C locale's point)
};

Texts MakeTexts(const std::vector<std::u16string>& ours)
{
    Texts t;
    t.ours = ours;
    for (const std::u16string& s : ours) {
        std::string a;
        // Narrowing to char loses nothing because number texts are ASCII; "365,25" becomes
        // "365.25".
        for (char16_t c : s)
            a += c == u',' ? '.' : static_cast<char>(c);
        t.glibc.push_back(a);
    }
    return t;
}

// Everyday magnitudes with 15 significant digits, as the converter writes them.
std::vector<Extended> TypicalValues()
{
    std::vector<Extended> v;
    // The fixed seed yields the same values in each run and each call, so results can be compared.
    std::mt19937_64 rng(1);
    for (const char* text : kConverterTexts) {
        const std::u16string u(text, text + std::strlen(text));
        Extended x;
        plat::TryParseFloat(u.data(), u.size(), u',', x);
        v.push_back(x);
    }
    // The 25 table texts come first; generated ones fill the list up to 1000.
    while (v.size() < 1000) {
        // The sum lies between 100000000000000 and 999999999999999, so there are always 15 digits
        // and the first is not zero. The exponent runs from -10 to 19; the cast to int comes
        // before the subtraction because an unsigned 3 - 10 would wrap to a huge number.
        const std::string text = "0," + std::to_string(100000000000000ULL + rng() % 900000000000000ULL) + "E"
            + std::to_string(static_cast<int>(rng() % 30) - 10);
        const std::u16string u(text.begin(), text.end());
        Extended x;
        plat::TryParseFloat(u.data(), u.size(), u',', x);
        v.push_back(x);
    }
    return v;
}

// Any finite normal extended value.
std::vector<Extended> RandomValues()
{
    std::vector<Extended> v;
    std::mt19937_64 rng(2);
    // The exponent field stays within 1 to 0x7FFE: 0 would give zeros and denormals, 0x7FFF
    // infinities and NaNs. The forced top bit is the explicit integer bit, which a normal extended
    // value must have set.
    while (v.size() < 1000)
        v.push_back(plat::MakeExtended(static_cast<std::uint16_t>(1 + rng() % 0x7FFE), rng() | (1ULL << 63), rng() & 1));
    return v;
}

// The texts to parse come from our own formatter, so the typical ones are table entries parsed and
// written again, not the table's spelling.
std::vector<std::u16string> TextsOf(const std::vector<Extended>& values)
{
    std::vector<std::u16string> t;
    for (Extended x : values)
        t.push_back(General(x));
    return t;
}

// Built on the first call and then shared by both parsers. The call is an argument of the
// benchmark function, so the building ends before the timed loop starts.
const Texts& TypicalTexts()
{
    static const Texts t = MakeTexts(TextsOf(TypicalValues()));
    return t;
}

const Texts& RandomTexts()
{
    static const Texts t = MakeTexts(TextsOf(RandomValues()));
    return t;
}

// The count is multiplied by the iterations and divided by the time, then inverted: 1000 values
// taking 27.3 microseconds per iteration give 27.3 ns.
void SetPerValue(benchmark::State& state, std::size_t count)
{
    // Shown in seconds per value ("27.3n" is 27.3 ns).
    state.counters["per_value"] = benchmark::Counter(static_cast<double>(count),
                                                     benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void ParseOurs(benchmark::State& state, const Texts& texts)
{
    for (auto _ : state) {
        for (const std::u16string& s : texts.ours) {
            Extended v;
            benchmark::DoNotOptimize(plat::TryParseFloat(s.data(), s.size(), u',', v));
            benchmark::DoNotOptimize(v);
        }
    }
    SetPerValue(state, texts.ours.size());
}

void ParseGlibc(benchmark::State& state, const Texts& texts)
{
    for (auto _ : state) {
        for (const std::string& s : texts.glibc)
            benchmark::DoNotOptimize(std::strtold(s.c_str(), nullptr));
    }
    SetPerValue(state, texts.glibc.size());
}

void FormatOurs(benchmark::State& state, const std::vector<Extended>& values)
{
    char16_t out[40];
    for (auto _ : state) {
        for (Extended v : values) {
            benchmark::DoNotOptimize(plat::FormatGeneral(v, u',', out));
            // Makes the characters written to out count as used, so the compiler cannot drop those
            // writes.
            benchmark::ClobberMemory();
        }
    }
    SetPerValue(state, values.size());
}

void FormatGlibc(benchmark::State& state, const std::vector<Extended>& values)
{
    char out[64];
    for (auto _ : state) {
        for (Extended v : values) {
#if VANTOREL_X87
            // One digit before the point and 17 after it make the 18. The conversion to long
            // double is inside the timing.
            benchmark::DoNotOptimize(std::snprintf(out, sizeof out, "%.17Le", x87::ToLongDouble(v)));
#else
            // Without x87 long double nothing is formatted here, and the time is that of the bare
            // loop.
            benchmark::DoNotOptimize(out);
            benchmark::DoNotOptimize(v);
#endif
            benchmark::ClobberMemory();
        }
    }
    SetPerValue(state, values.size());
}

void BM_Parse_Typical_Ours(benchmark::State& s) { ParseOurs(s, TypicalTexts()); }
void BM_Parse_Typical_Strtold(benchmark::State& s) { ParseGlibc(s, TypicalTexts()); }
void BM_Parse_Random_Ours(benchmark::State& s) { ParseOurs(s, RandomTexts()); }
void BM_Parse_Random_Strtold(benchmark::State& s) { ParseGlibc(s, RandomTexts()); }
// The values are generated anew for each format benchmark, outside the timed loop; equal seeds
// give both sides the same ones.
void BM_Format_Typical_Ours(benchmark::State& s) { FormatOurs(s, TypicalValues()); }
void BM_Format_Typical_Snprintf(benchmark::State& s) { FormatGlibc(s, TypicalValues()); }
void BM_Format_Random_Ours(benchmark::State& s) { FormatOurs(s, RandomValues()); }
void BM_Format_Random_Snprintf(benchmark::State& s) { FormatGlibc(s, RandomValues()); }

void BM_FixedDecimals_Sizes(benchmark::State& state)
{
    // The About box's file sizes: quotients by powers of 1024 with one or two decimals.
    std::vector<Extended> sizes;
    std::mt19937_64 rng(3);
    // Byte counts below 2^31 divided by 1024 * 1024 give sizes from 0 to just under 2048; 1572864
    // gives 1.5.
    for (int i = 0; i < 1000; ++i)
        sizes.push_back(Extended::FromInteger(static_cast<std::int64_t>(rng() % 2147483648ULL)) / Extended::FromInteger(1048576));
    for (auto _ : state) {
        // The result is a temporary, so destroying it is timed as well.
        for (Extended v : sizes)
            benchmark::DoNotOptimize(plat::FormatFloatNumber(v, 2, u',', QChar(0x00A0)));
    }
    SetPerValue(state, sizes.size());
}

BENCHMARK(BM_Parse_Typical_Ours);
BENCHMARK(BM_Parse_Typical_Strtold);
BENCHMARK(BM_Parse_Random_Ours);
BENCHMARK(BM_Parse_Random_Strtold);
BENCHMARK(BM_Format_Typical_Ours);
BENCHMARK(BM_Format_Typical_Snprintf);
BENCHMARK(BM_Format_Random_Ours);
BENCHMARK(BM_Format_Random_Snprintf);
BENCHMARK(BM_FixedDecimals_Sizes);

} // namespace

BENCHMARK_MAIN();

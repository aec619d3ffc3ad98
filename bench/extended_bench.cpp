// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The extended type beside the x87 it replaces, in one run (x86 only for the x87 side):
// - Mul, Div: one product or quotient of everyday operands, "per_op";
// - Parse, Format: one field parse and one general format of the type, "per_op";
// - Keystroke: one conversion of the light-year field with the default constants;
// - Stream: the core on a million mixed values from pc, constants parsed once, as
//   vantorel-convert's stream form converts them; "values_per_s".
// The x87 side is the conversion as it was: the core's own steps (core/conversion_steps.h)
// and number text, with each product and quotient done by the chip on long double. Before
// measuring, both sides must give the same texts on every value.
#include <benchmark/benchmark.h>

#include "bench_support.h"
#include "conversion.h"
#include "conversion_steps.h"
#include "extended.h"
#include "numbertext.h"
#include "x87_reference.h"

#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace {

using plat::Extended;

// count is the number of operations in one iteration. The rate flag multiplies it by the
// iterations and divides by the time, and kInvert turns operations per second into seconds per
// operation: 1000 operations in 2 microseconds show as 2 ns.
void SetPerOp(benchmark::State& state, std::size_t count)
{
    state.counters["per_op"] = benchmark::Counter(static_cast<double>(count),
                                                  benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Operands from 1e-3 to 1e9, as the converter's distances and constants are.
const std::vector<Extended>& Operands()
{
    static const std::vector<Extended> v = [] {
        std::mt19937_64 rng(5);
        std::vector<Extended> out;
        // The biased exponent runs from 16373 to 16412, that is from 2^-10 to 2^29, and setting
        // the top significand bit makes each number normal and never zero. The values thus lie
        // between about 0.00098 and 1.07e9. The fixed seed repeats them from run to run.
        for (int i = 0; i < 1024; ++i)
            out.push_back(plat::MakeExtended(static_cast<std::uint16_t>(16383 - 10 + rng() % 40), rng() | (1ull << 63)));
        return out;
    }();
    return v;
}

void BM_Mul_Extended(benchmark::State& state)
{
    const std::vector<Extended>& v = Operands();
    for (auto _ : state)
        for (std::size_t i = 0; i + 1 < v.size(); ++i)
            benchmark::DoNotOptimize(v[i] * v[i + 1]);
    SetPerOp(state, v.size() - 1);
}

void BM_Div_Extended(benchmark::State& state)
{
    const std::vector<Extended>& v = Operands();
    // No operand is zero, so the loop times plain quotients and never a division by zero.
    for (auto _ : state)
        for (std::size_t i = 0; i + 1 < v.size(); ++i)
            benchmark::DoNotOptimize(v[i] / v[i + 1]);
    SetPerOp(state, v.size() - 1);
}

const std::vector<std::u16string>& FieldTexts()
{
    static const std::vector<std::u16string> t = [] {
        std::vector<std::u16string> out;
        char16_t buffer[40];
        // FormatGeneral returns the number of units it put in buffer, which becomes the string's
        // length. The texts use the decimal comma, the separator BM_Parse_Extended must pass to
        // read them back.
        for (Extended x : Operands())
            out.emplace_back(buffer, plat::FormatGeneral(x, u',', buffer));
        return out;
    }();
    return t;
}

void BM_Parse_Extended(benchmark::State& state)
{
    for (auto _ : state)
        for (const std::u16string& s : FieldTexts()) {
            Extended v;
            // Both the success flag and the parsed number are kept alive, so neither half of the
            // work can be optimised away.
            benchmark::DoNotOptimize(plat::TryParseFloat(s.data(), s.size(), u',', v));
            benchmark::DoNotOptimize(v);
        }
    SetPerOp(state, FieldTexts().size());
}

void BM_Format_Extended(benchmark::State& state)
{
    char16_t out[40];
    for (auto _ : state)
        for (Extended x : Operands()) {
            benchmark::DoNotOptimize(plat::FormatGeneral(x, u',', out));
            // DoNotOptimize covers only the returned length; this is for the characters stored in
            // out.
            benchmark::ClobberMemory();
        }
    SetPerOp(state, Operands().size());
}

// The stream's values: the same mix as the stream benchmark's.
const std::vector<std::u16string>& StreamValues()
{
    static const std::vector<std::u16string> values = [] {
        // The seed must stay equal to the one in bench::MixedLines, or the two benchmarks would no
        // longer convert the same values.
        std::mt19937_64 random(16);
        std::vector<std::u16string> out;
        for (int i = 0; i < 1000000; ++i) {
            const std::string t = bench::MixedValue(random());
            // MixedValue yields only ASCII, so widening each char to one UTF-16 unit is a full
            // conversion.
            out.emplace_back(t.begin(), t.end());
        }
        return out;
    }();
    return values;
}

// convert receives the constants as texts, so on the x87 side each measured call parses them anew,
// as ConvertX87 shows. Stream hands over a ParsedConstants instead.
template <class Convert> void Keystroke(benchmark::State& state, Convert convert)
{
    const std::u16string_view texts[2] = {u"2,5", u"1"};
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(convert(core::Unit::LightYear, texts[i], core::kDefaultConstants));
        i ^= 1;
    }
}

template <class Convert> void Stream(benchmark::State& state, Convert convert)
{
    const std::vector<std::u16string>& values = StreamValues();
    for (auto _ : state) {
        // Built once for each pass over the values and shared by all its conversions, so its cost
        // is spread over a million of them.
        core::ParsedConstants constants(core::kDefaultConstants, u',');
        for (const std::u16string& v : values)
            benchmark::DoNotOptimize(convert(core::Unit::Pc, v, constants));
    }
    // Not inverted, unlike per_op: two passes a second over the million values show as 2,000,000.
    state.counters["values_per_s"]
        = benchmark::Counter(static_cast<double>(values.size()), benchmark::Counter::kIsIterationInvariantRate);
}

core::Conversion ConvertExtended(core::Unit source, std::u16string_view text, const core::ConstantTexts& constants)
{
    return core::Convert(source, text, constants, u',');
}
core::Conversion StreamExtended(core::Unit source, std::u16string_view text, core::ParsedConstants& constants)
{
    return core::Convert(source, text, constants);
}

void BM_Keystroke_Extended(benchmark::State& state) { Keystroke(state, ConvertExtended); }
void BM_Stream_Extended(benchmark::State& state) { Stream(state, StreamExtended); }

BENCHMARK(BM_Mul_Extended);
BENCHMARK(BM_Div_Extended);
BENCHMARK(BM_Parse_Extended);
BENCHMARK(BM_Format_Extended);
BENCHMARK(BM_Keystroke_Extended);
// One iteration is already a million conversions, so the count is fixed at three instead of being
// left to the library to choose.
BENCHMARK(BM_Stream_Extended)->Unit(benchmark::kMillisecond)->Iterations(3);

#if VANTOREL_X87

void BM_Mul_X87(benchmark::State& state)
{
    // Converted before the timed loop, so that only the chip's products are measured, on the same
    // operands as BM_Mul_Extended.
    std::vector<long double> v;
    for (Extended x : Operands())
        v.push_back(x87::ToLongDouble(x));
    for (auto _ : state)
        for (std::size_t i = 0; i + 1 < v.size(); ++i)
            benchmark::DoNotOptimize(v[i] * v[i + 1]);
    SetPerOp(state, v.size() - 1);
}

void BM_Div_X87(benchmark::State& state)
{
    std::vector<long double> v;
    for (Extended x : Operands())
        v.push_back(x87::ToLongDouble(x));
    for (auto _ : state)
        for (std::size_t i = 0; i + 1 < v.size(); ++i)
            benchmark::DoNotOptimize(v[i] / v[i + 1]);
    SetPerOp(state, v.size() - 1);
}

// The conversion as it was: the core's steps on long double and the chip's arithmetic.
class X87Steps {
public:
    using Number = long double;

    // Both references must outlive this object. The failure is kept in out alone: once it is set,
    // later steps compute nothing, write nothing and leave the first failure in place, while
    // writes made before it stay.
    X87Steps(core::Conversion& out, core::ParsedConstants& constants) : m_out(out), m_constants(constants) { }
    bool failed() const { return m_out.failure != core::Failure::None; }

    long double parse(std::u16string_view text)
    {
        Extended v;
        if (!failed() && !plat::TryParseFloat(text.data(), text.size(), m_constants.Separator(), v)) {
            m_out.failure = core::Failure::NotAFloat;
            m_out.badText = text;
        }
        return x87::ToLongDouble(v);
    }
    long double operator[](core::Constant c)
    {
        Extended v;
        // A constant is looked up only when a step asks for it, so one that does not parse fails
        // only the conversions that use it.
        if (!failed() && !m_constants.Value(c, v)) {
            m_out.failure = core::Failure::NotAFloat;
            m_out.badText = m_constants.Text(c);
        }
        return failed() ? 0 : x87::ToLongDouble(v);
    }
    long double mul(long double a, long double b)
    {
        const long double r = a * b;
        // The result itself tells the failure: NaN is an invalid operation, infinity an overflow,
        // as when 1e4000 is multiplied by 1e4000. A product that underflows to zero is finite and
        // passes.
        if (!failed() && !std::isfinite(r))
            m_out.failure = std::isnan(r) ? core::Failure::InvalidOp : core::Failure::Overflow;
        return failed() ? 0 : r;
    }
    long double div(long double a, long double b)
    {
        // The zero divisor has to be caught before dividing: 5 / 0 would give infinity, which the
        // test below would report as Overflow. Here 5 / 0 is ZeroDivide and 0 / 0 is InvalidOp.
        if (!failed() && b == 0)
            m_out.failure = a == 0 || std::isnan(a) ? core::Failure::InvalidOp : core::Failure::ZeroDivide;
        const long double r = failed() ? 0 : a / b;
        if (!failed() && !std::isfinite(r))
            m_out.failure = std::isnan(r) ? core::Failure::InvalidOp : core::Failure::Overflow;
        return failed() ? 0 : r;
    }
    void write(core::Unit target, long double value)
    {
        if (failed())
            return;
        // Writes are stored in the order the steps make them, which SameResults relies on when it
        // compares them by index.
        core::Write& w = m_out.writes[static_cast<std::size_t>(m_out.writeCount++)];
        w.target = target;
        // The number goes back to Extended so that both sides share one formatter, and a differing
        // text then points to the arithmetic or the type conversions.
        w.length = static_cast<std::uint8_t>(plat::FormatGeneral(x87::FromLongDouble(value), m_constants.Separator(), w.text));
    }
    static long double integer(int n) { return n; }
    static long double fixed(Extended x) { return x87::ToLongDouble(x); }

private:
    core::Conversion& m_out;
    core::ParsedConstants& m_constants;
};

core::Conversion StreamX87(core::Unit source, std::u16string_view text, core::ParsedConstants& constants)
{
    core::Conversion out;
    X87Steps k(out, constants);
    // The steps fill out through k's reference, so out is complete when RunSteps returns.
    core::RunSteps(source, text, k);
    return out;
}

core::Conversion ConvertX87(core::Unit source, std::u16string_view text, const core::ConstantTexts& constants)
{
    core::ParsedConstants parsed(constants, u',');
    return StreamX87(source, text, parsed);
}

// Both sides give the same texts and failures on every stream value, from every unit.
bool SameResults()
{
    // Convert and StreamX87 take the constants by non-const reference, so each side gets its own
    // set and cannot affect the other's.
    core::ParsedConstants a(core::kDefaultConstants, u','), b(core::kDefaultConstants, u',');
    for (const std::u16string& v : StreamValues())
        for (int unit = 0; unit < core::kUnitCount; ++unit) {
            const core::Conversion x = core::Convert(static_cast<core::Unit>(unit), v, a);
            const core::Conversion y = StreamX87(static_cast<core::Unit>(unit), v, b);
            // Comparing the counts first makes the index below valid for both sides. Conversions
            // that fail must agree too, both in the kind of failure and in the writes made before
            // it.
            if (x.failure != y.failure || x.writeCount != y.writeCount)
                return false;
            for (int i = 0; i < x.writeCount; ++i)
                if (x.writes[i].target != y.writes[i].target || x.writes[i].Text() != y.writes[i].Text())
                    return false;
        }
    return true;
}

void BM_Keystroke_X87(benchmark::State& state)
{
    plat::SetFPUEnvironment();
    Keystroke(state, ConvertX87);
}
void BM_Stream_X87(benchmark::State& state)
{
    // Set before SameResults, so that the check and the measurement run under the same
    // floating-point settings.
    plat::SetFPUEnvironment();
    // The check runs before the loop over state, so its time is not counted. On a mismatch the
    // benchmark reports an error and no speed.
    if (!SameResults()) {
        state.SkipWithError("the x87 and the extended type give different texts");
        return;
    }
    Stream(state, StreamX87);
}

BENCHMARK(BM_Mul_X87);
BENCHMARK(BM_Div_X87);
BENCHMARK(BM_Keystroke_X87);
// Unit and iteration count match BM_Stream_Extended, so the two lines can be read side by side.
BENCHMARK(BM_Stream_X87)->Unit(benchmark::kMillisecond)->Iterations(3);

#endif

} // namespace

BENCHMARK_MAIN();

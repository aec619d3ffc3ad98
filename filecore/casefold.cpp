// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "casefold.h"

#include <cstdint>
#include <iterator>

namespace plat::res {

namespace {

// Unicode's simple case folding (CaseFolding.txt, statuses C and S), 202 runs of code
// points folded by the same offset: `count` of them from `first`, every `stride`-th.
struct FoldRun {
    // The runs are sorted by this field and do not overlap, which the binary search in FoldCase
    // relies on: a run added out of order could hide others from it.
    std::uint32_t first;
    // The longest run has 80 entries, so a byte is enough for the count. The stride must not be 0,
    // as FoldCase divides by it. A stride of 2 serves alphabets where capitals and small letters
    // alternate: {0x00100, 24, 2, 1} covers 0x100, 0x102 and so on up to 0x12E, each folding to
    // the code point after it.
    std::uint8_t count, stride;
    // Signed, because some capitals fold downwards: 0x178 with -121 gives 0xFF.
    std::int32_t offset;
};
// Code points between runs fold to themselves: the run at 0xC0 ends at 0xD6 and the next starts at
// 0xD8, so 0xD7 is left alone. Several code points may share one result, as 0x1C4 (+2) and 0x1C5
// (+1) both give 0x1C6. No fold crosses 0x10000 in either direction, so a folded code point takes
// as many UTF-16 units as before; EqualIgnoringCase needs this for its early length test.
constexpr FoldRun kRuns[] = {
    {0x00041, 26, 1, 32},     {0x000B5, 1, 1, 775},    {0x000C0, 23, 1, 32},    {0x000D8, 7, 1, 32},     {0x00100, 24, 2, 1},
    {0x00132, 3, 2, 1},       {0x00139, 8, 2, 1},      {0x0014A, 23, 2, 1},     {0x00178, 1, 1, -121},   {0x00179, 3, 2, 1},
    {0x0017F, 1, 1, -268},    {0x00181, 1, 1, 210},    {0x00182, 2, 2, 1},      {0x00186, 1, 1, 206},    {0x00187, 1, 1, 1},
    {0x00189, 2, 1, 205},     {0x0018B, 1, 1, 1},      {0x0018E, 1, 1, 79},     {0x0018F, 1, 1, 202},    {0x00190, 1, 1, 203},
    {0x00191, 1, 1, 1},       {0x00193, 1, 1, 205},    {0x00194, 1, 1, 207},    {0x00196, 1, 1, 211},    {0x00197, 1, 1, 209},
    {0x00198, 1, 1, 1},       {0x0019C, 1, 1, 211},    {0x0019D, 1, 1, 213},    {0x0019F, 1, 1, 214},    {0x001A0, 3, 2, 1},
    {0x001A6, 1, 1, 218},     {0x001A7, 1, 1, 1},      {0x001A9, 1, 1, 218},    {0x001AC, 1, 1, 1},      {0x001AE, 1, 1, 218},
    {0x001AF, 1, 1, 1},       {0x001B1, 2, 1, 217},    {0x001B3, 2, 2, 1},      {0x001B7, 1, 1, 219},    {0x001B8, 1, 1, 1},
    {0x001BC, 1, 1, 1},       {0x001C4, 1, 1, 2},      {0x001C5, 1, 1, 1},      {0x001C7, 1, 1, 2},      {0x001C8, 1, 1, 1},
    {0x001CA, 1, 1, 2},       {0x001CB, 9, 2, 1},      {0x001DE, 9, 2, 1},      {0x001F1, 1, 1, 2},      {0x001F2, 2, 2, 1},
    {0x001F6, 1, 1, -97},     {0x001F7, 1, 1, -56},    {0x001F8, 20, 2, 1},     {0x00220, 1, 1, -130},   {0x00222, 9, 2, 1},
    {0x0023A, 1, 1, 10795},   {0x0023B, 1, 1, 1},      {0x0023D, 1, 1, -163},   {0x0023E, 1, 1, 10792},  {0x00241, 1, 1, 1},
    {0x00243, 1, 1, -195},    {0x00244, 1, 1, 69},     {0x00245, 1, 1, 71},     {0x00246, 5, 2, 1},      {0x00345, 1, 1, 116},
    {0x00370, 2, 2, 1},       {0x00376, 1, 1, 1},      {0x0037F, 1, 1, 116},    {0x00386, 1, 1, 38},     {0x00388, 3, 1, 37},
    {0x0038C, 1, 1, 64},      {0x0038E, 2, 1, 63},     {0x00391, 17, 1, 32},    {0x003A3, 9, 1, 32},     {0x003C2, 1, 1, 1},
    {0x003CF, 1, 1, 8},       {0x003D0, 1, 1, -30},    {0x003D1, 1, 1, -25},    {0x003D5, 1, 1, -15},    {0x003D6, 1, 1, -22},
    {0x003D8, 12, 2, 1},      {0x003F0, 1, 1, -54},    {0x003F1, 1, 1, -48},    {0x003F4, 1, 1, -60},    {0x003F5, 1, 1, -64},
    {0x003F7, 1, 1, 1},       {0x003F9, 1, 1, -7},     {0x003FA, 1, 1, 1},      {0x003FD, 3, 1, -130},   {0x00400, 16, 1, 80},
    {0x00410, 32, 1, 32},     {0x00460, 17, 2, 1},     {0x0048A, 27, 2, 1},     {0x004C0, 1, 1, 15},     {0x004C1, 7, 2, 1},
    {0x004D0, 48, 2, 1},      {0x00531, 38, 1, 48},    {0x010A0, 38, 1, 7264},  {0x010C7, 1, 1, 7264},   {0x010CD, 1, 1, 7264},
    {0x013F8, 6, 1, -8},      {0x01C80, 1, 1, -6222},  {0x01C81, 1, 1, -6221},  {0x01C82, 1, 1, -6212},  {0x01C83, 2, 1, -6210},
    {0x01C85, 1, 1, -6211},   {0x01C86, 1, 1, -6204},  {0x01C87, 1, 1, -6180},  {0x01C88, 1, 1, 35267},  {0x01C90, 43, 1, -3008},
    {0x01CBD, 3, 1, -3008},   {0x01E00, 75, 2, 1},     {0x01E9B, 1, 1, -58},    {0x01E9E, 1, 1, -7615},  {0x01EA0, 48, 2, 1},
    {0x01F08, 8, 1, -8},      {0x01F18, 6, 1, -8},     {0x01F28, 8, 1, -8},     {0x01F38, 8, 1, -8},     {0x01F48, 6, 1, -8},
    {0x01F59, 4, 2, -8},      {0x01F68, 8, 1, -8},     {0x01F88, 8, 1, -8},     {0x01F98, 8, 1, -8},     {0x01FA8, 8, 1, -8},
    {0x01FB8, 2, 1, -8},      {0x01FBA, 2, 1, -74},    {0x01FBC, 1, 1, -9},     {0x01FBE, 1, 1, -7173},  {0x01FC8, 4, 1, -86},
    {0x01FCC, 1, 1, -9},      {0x01FD8, 2, 1, -8},     {0x01FDA, 2, 1, -100},   {0x01FE8, 2, 1, -8},     {0x01FEA, 2, 1, -112},
    {0x01FEC, 1, 1, -7},      {0x01FF8, 2, 1, -128},   {0x01FFA, 2, 1, -126},   {0x01FFC, 1, 1, -9},     {0x02126, 1, 1, -7517},
    {0x0212A, 1, 1, -8383},   {0x0212B, 1, 1, -8262},  {0x02132, 1, 1, 28},     {0x02160, 16, 1, 16},    {0x02183, 1, 1, 1},
    {0x024B6, 26, 1, 26},     {0x02C00, 48, 1, 48},    {0x02C60, 1, 1, 1},      {0x02C62, 1, 1, -10743}, {0x02C63, 1, 1, -3814},
    {0x02C64, 1, 1, -10727},  {0x02C67, 3, 2, 1},      {0x02C6D, 1, 1, -10780}, {0x02C6E, 1, 1, -10749}, {0x02C6F, 1, 1, -10783},
    {0x02C70, 1, 1, -10782},  {0x02C72, 1, 1, 1},      {0x02C75, 1, 1, 1},      {0x02C7E, 2, 1, -10815}, {0x02C80, 50, 2, 1},
    {0x02CEB, 2, 2, 1},       {0x02CF2, 1, 1, 1},      {0x0A640, 23, 2, 1},     {0x0A680, 14, 2, 1},     {0x0A722, 7, 2, 1},
    {0x0A732, 31, 2, 1},      {0x0A779, 2, 2, 1},      {0x0A77D, 1, 1, -35332}, {0x0A77E, 5, 2, 1},      {0x0A78B, 1, 1, 1},
    {0x0A78D, 1, 1, -42280},  {0x0A790, 2, 2, 1},      {0x0A796, 10, 2, 1},     {0x0A7AA, 1, 1, -42308}, {0x0A7AB, 1, 1, -42319},
    {0x0A7AC, 1, 1, -42315},  {0x0A7AD, 1, 1, -42305}, {0x0A7AE, 1, 1, -42308}, {0x0A7B0, 1, 1, -42258}, {0x0A7B1, 1, 1, -42282},
    {0x0A7B2, 1, 1, -42261},  {0x0A7B3, 1, 1, 928},    {0x0A7B4, 8, 2, 1},      {0x0A7C4, 1, 1, -48},    {0x0A7C5, 1, 1, -42307},
    {0x0A7C6, 1, 1, -35384},  {0x0A7C7, 2, 2, 1},      {0x0A7D0, 1, 1, 1},      {0x0A7D6, 2, 2, 1},      {0x0A7F5, 1, 1, 1},
    {0x0AB70, 80, 1, -38864}, {0x0FF21, 26, 1, 32},    {0x10400, 40, 1, 40},    {0x104B0, 36, 1, 40},    {0x10570, 11, 1, 39},
    {0x1057C, 15, 1, 39},     {0x1058C, 7, 1, 39},     {0x10594, 2, 1, 39},     {0x10C80, 51, 1, 64},    {0x118A0, 32, 1, 32},
    {0x16E40, 32, 1, 32},     {0x1E900, 34, 1, 34},
};

// The next code point of `s` from `at`, a surrogate pair taken together; advances `at`.
// A lone surrogate stands for itself.
char32_t NextCodePoint(std::u16string_view s, std::size_t& at)
{
    // The caller must make sure that at is inside s; an empty rest is not tested for here.
    const char16_t unit = s[at++];
    // By now at points to the following unit, so its bound is tested before that unit is read. The
    // pair 0xD801 0xDC00 gives 0x10000 + (1 << 10) + 0 = 0x10400, and at moves on by two in all.
    if (unit >= 0xD800 && unit < 0xDC00 && at < s.size() && s[at] >= 0xDC00 && s[at] < 0xE000)
        return 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (char32_t(s[at++]) - 0xDC00);
    // No run covers the surrogates, so a lone one later equals only the same lone one.
    return unit;
}

} // namespace

// Finds the single run that could hold c by binary search, then checks that c really is one of its
// entries, since c may lie past the run's end or between two strides.
char32_t FoldCase(char32_t c)
{
    // The last run that starts at or before c.
    const FoldRun* first = std::begin(kRuns);
    // The search keeps every run before first starting at or below c, and every run from last
    // onwards starting above it; the two meet at the first run past c.
    const FoldRun* last = std::end(kRuns);
    while (first != last) {
        const FoldRun* mid = first + (last - first) / 2;
        if (mid->first <= c)
            first = mid + 1;
        else
            last = mid;
    }
    // Below 0x41 no run starts early enough, and stepping back one would leave the table.
    if (first == std::begin(kRuns))
        return c;
    const FoldRun& run = *(first - 1);
    // Cannot wrap below zero, as the search ensured that run.first is at most c.
    const char32_t step = c - run.first;
    // With the run at 0x100, 0x101 is 1 step in, not a multiple of 2, and stays itself. With the
    // run at 0x41, 0x5B is 26 steps in, equal to the count, so it is already past the last
    // capital.
    if (step % run.stride != 0 || step / run.stride >= run.count)
        return c;
    // Added as signed numbers so that a negative offset works; only code points found in the table
    // get here, far below the signed limit.
    return char32_t(std::int32_t(c) + run.offset);
}

bool EqualIgnoringCase(std::u16string_view a, std::u16string_view b)
{
    // Folding keeps a text's length in units, so texts of other lengths differ.
    if (a.size() != b.size())
        return false;
    // Each text has its own index because a code point takes one or two units. The two calls below
    // may run in either order, since each advances only its own index.
    std::size_t i = 0, k = 0;
    // Stops at the first pair of code points that fold differently. Two empty texts skip the loop
    // and are equal.
    while (i < a.size() && k < b.size())
        if (FoldCase(NextCodePoint(a, i)) != FoldCase(NextCodePoint(b, k)))
            return false;
    // Equality needs both texts used up, not just one.
    return i == a.size() && k == b.size();
}

} // namespace plat::res

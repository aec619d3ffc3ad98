// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "blockconverter.h"

#include "messages.h"

#include "utf8.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace vconvert {

namespace {

// One text of a write, in UTF-8: at most 32 UTF-16 units of 3 bytes each.
constexpr std::size_t kTextRoom = sizeof(core::Write::text) / sizeof(char16_t) * 3;

// The message of each constant that does not parse, as a line reading it gives it.
std::array<std::string, core::kConstantCount> ConstantMessages(core::ParsedConstants& constants)
{
    std::array<std::string, core::kConstantCount> messages;
    for (std::size_t k = 0; k < core::kConstantCount; ++k) {
        const auto constant = static_cast<core::Constant>(k);
        core::Extended value;
        if (constants.Value(constant, value))
            continue;
        core::Conversion failed;
        failed.failure = core::Failure::NotAFloat;
        failed.badText = constants.Text(constant);
        AppendUtf8(plat::msg::FailureText(failed.Message()), messages[k]);
    }
    return messages;
}

} // namespace

BlockConverter::BlockConverter(const StreamOptions& options)
    : m_options(options),
      m_constants(options.constants, options.separator),
      m_constantMessages(std::make_shared<const std::array<std::string, core::kConstantCount>>(ConstantMessages(m_constants))),
      m_tooLong("ligne trop longue (plus de " + std::to_string(options.lineLimit) + " octets).")
{
}

std::size_t BlockConverter::LineCost() const
{
    // Out: seven texts and eight tabs or LF (the line's own bytes are the 1 of the 4).
    // Err: "ligne N : ", and the message, which quotes the line (3 bytes each, the other
    // 3 of the 4) or a constant that does not parse.
    std::size_t message = std::max<std::size_t>(m_tooLong.size(), 64);
    for (const std::string& m : *m_constantMessages)
        message = std::max(message, m.size());
    return 7 * kTextRoom + 8 + 32 + message;
}

void BlockConverter::Convert(const Block& block, BlockOutput& output)
{
    output.out.Clear();
    output.err.Clear();
    output.lines = block.lines;
    output.failed = 0;
    std::string_view rest = block.text;
    std::uint64_t number = block.firstLine;
    while (!rest.empty()) {
        const auto* lf = static_cast<const char*>(std::memchr(rest.data(), '\n', rest.size()));
        std::string_view text = rest.substr(0, lf ? static_cast<std::size_t>(lf - rest.data()) : rest.size());
        rest.remove_prefix(lf ? text.size() + 1 : rest.size());
        if (lf && !text.empty() && text.back() == '\r')
            text.remove_suffix(1);
        Line(text, number++, output);
    }
}

void BlockConverter::Line(std::string_view text, std::uint64_t number, BlockOutput& output)
{
    const bool tooLong = text.size() > m_options.lineLimit;
    if (!tooLong)
        Widen(text);
    const core::Conversion c = tooLong ? core::Conversion{} : core::Convert(m_options.unit, m_value, m_constants);
    const bool failed = tooLong || c.failure != core::Failure::None;
    WriteColumns(text, c, failed, tooLong, output.out);
    if (!failed)
        return;
    ++output.failed;
    WriteMessage(number, c, tooLong, output.err);
}

// Lines are ASCII as a rule: widened byte by byte, anything else decoded.
void BlockConverter::Widen(std::string_view text)
{
    m_value.resize(text.size());
    bool ascii = true;
    for (std::size_t i = 0; i < text.size(); ++i) {
        ascii = ascii && static_cast<unsigned char>(text[i]) < 0x80;
        m_value[i] = static_cast<unsigned char>(text[i]);
    }
    if (!ascii) {
        m_value.clear();
        AppendUtf16(text, m_value);
    }
}

// Converted: the line as read in its unit's column and the seven texts. Failed: the
// line in its column, the seven others empty; a line too long, or one holding a TAB,
// which would shift the columns after it, leaves its own column empty too.
void BlockConverter::WriteColumns(std::string_view text, const core::Conversion& c, bool failed, bool tooLong, Bytes& out) const
{
    const core::Write* byUnit[core::kUnitCount] = {};
    if (!failed)
        for (int i = 0; i < c.writeCount; ++i)
            byUnit[static_cast<int>(c.writes[static_cast<std::size_t>(i)].target)] = &c.writes[static_cast<std::size_t>(i)];
    const bool shown = !tooLong && text.find('\t') == std::string_view::npos;
    const int source = shown ? static_cast<int>(m_options.unit) : -1;
    char* p = out.Room(text.size() + (core::kUnitCount - 1) * kTextRoom + core::kUnitCount);
    for (int u = 0; u < core::kUnitCount; ++u) {
        if (u == source) {
            std::memcpy(p, text.data(), text.size());
            p += text.size();
        } else if (byUnit[u]) {
            p = WriteUtf8(byUnit[u]->Text(), p);
        }
        *p++ = u < core::kUnitCount - 1 ? '\t' : '\n';
    }
    out.Commit(p);
}

void BlockConverter::WriteMessage(std::uint64_t number, const core::Conversion& c, bool tooLong, Bytes& err)
{
    const std::string* message = tooLong ? &m_tooLong : ConstantMessage(c);
    if (!message) {
        m_message.clear();
        AppendUtf8(plat::msg::FailureText(c.Message()), m_message);
        message = &m_message;
    }
    char digits[24];
    const auto [digitsEnd, ec] = std::to_chars(digits, digits + sizeof digits, number);
    err.Append("ligne ");
    err.Append({digits, static_cast<std::size_t>(digitsEnd - digits)});
    err.Append(" : ");
    err.Append(*message);
    err.Append("\n");
}

// The message held for the constant a failure quotes, or null when it quotes the line.
const std::string* BlockConverter::ConstantMessage(const core::Conversion& c) const
{
    if (c.failure != core::Failure::NotAFloat)
        return nullptr;
    for (std::size_t k = 0; k < core::kConstantCount; ++k) {
        const std::u16string_view text = m_constants.Text(static_cast<core::Constant>(k));
        if (c.badText.data() == text.data() && c.badText.size() == text.size() && !(*m_constantMessages)[k].empty())
            return &(*m_constantMessages)[k];
    }
    return nullptr;
}

} // namespace vconvert

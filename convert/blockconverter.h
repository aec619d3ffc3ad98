// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Part two of the stream: a block of lines into its output lines and messages.
#include "blocks.h"
#include "stream.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace vconvert {

// The lines of a block as the one-value form reads them, into their output line and,
// when one fails, "ligne N : " and the error box's text. One per thread, copied from a
// first one: the constants are parsed once, and the message of a constant that does not
// parse, which every line reading it repeats, is held once for all the copies.
class BlockConverter {
public:
    explicit BlockConverter(const StreamOptions& options);
    void Convert(const Block& block, BlockOutput& output);
    // The most one line adds to out and err besides 4 bytes for each of its bytes.
    std::size_t LineCost() const;

private:
    void Line(std::string_view text, std::uint64_t number, BlockOutput& output);
    void Widen(std::string_view text);
    void WriteColumns(std::string_view text, const core::Conversion& c, bool failed, bool tooLong, Bytes& out) const;
    void WriteMessage(std::uint64_t number, const core::Conversion& c, bool tooLong, Bytes& err);
    const std::string* ConstantMessage(const core::Conversion& c) const;

    StreamOptions m_options;
    core::ParsedConstants m_constants;
    // Each constant's message, empty where the constant parses.
    std::shared_ptr<const std::array<std::string, core::kConstantCount>> m_constantMessages;
    std::string m_tooLong; // the message of a line past the limit
    std::u16string m_value;
    std::string m_message;
};

} // namespace vconvert

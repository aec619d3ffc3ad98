// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Icons from bytes in memory: for the readers' own tests and fuzz target.
#include <QImage>
#include <cstddef>
#include <cstdint>

namespace plat {

namespace detail {
// The same from a whole file image in memory.
QImage IconFromBytes(const std::uint8_t* data, std::size_t size, std::uint32_t index);
// One icon image: a DIB with its AND mask, or a PNG. Null when malformed.
QImage DecodeIconImage(const std::uint8_t* data, std::size_t size);
} // namespace detail

} // namespace plat

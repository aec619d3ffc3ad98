// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "verinfo.h"
#include "verinfo_detail.h"

#include "filesource.h"
#include "qutf16.h"
#include "uilanguage.h"
#include "versionblock.h"

namespace plat {

namespace {

// Builds version blocks from files or memory and answers queries on them. A caller asks for the
// size, fetches the block into its own buffer, then queries that buffer without the file. The size
// and data calls each read the file anew through BlockOfFile, so the size can differ if the file
// changes in between.
std::vector<std::uint8_t> BlockOfFile(const QString& path)
{
    res::FileSource src(path);
    if (!src.IsOpen())
        return {};
    return version::BlockFromSource(src, UserLanguageId());
}

} // namespace

namespace detail {

std::vector<std::uint8_t> VersionBlockFromResource(const std::uint8_t* data, std::size_t size)
{
    // No language is passed: the data is already a single resource, so there is none to choose.
    return version::BlockFromResource(data, size);
}

std::vector<std::uint8_t> VersionBlockFromBytes(const std::uint8_t* data, std::size_t size)
{
    return version::BlockFromBytes(data, size, UserLanguageId());
}

} // namespace detail

std::uint32_t GetFileVersionInfoSizeA(const QString& path, std::uint32_t* handle)
{
    if (handle)
        *handle = 0;
    return std::uint32_t(BlockOfFile(path).size());
}

bool GetFileVersionInfoA(const QString& path, std::uint32_t /*handle*/, std::uint32_t len, void* data)
{
    if (!data)
        return false;
    // An empty block goes to WriteBlock too, which decides the result in that case as well.
    return version::WriteBlock(BlockOfFile(path), len, data);
}

bool VerQueryValueA(const void* block, const QString& subBlock, const void** buffer, std::uint32_t* len)
{
    return version::QueryValue(block, Utf16View(subBlock), buffer, len);
}

} // namespace plat

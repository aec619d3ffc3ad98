// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Locates resources in a file without loading it whole: a PE image (32- or 64-bit)
// through its resource directory, or our own ELF executable through the .res image
// that it carries in the ".vantorel_rsrc" section. Every offset and length read from
// the file is checked against what was really read.
// Error style of filecore/ and winfile/: a missing, short or malformed file is no
// exception: false, empty or null.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace plat::res {

inline constexpr std::uint16_t kTypeIcon = 3;
inline constexpr std::uint16_t kTypeGroupIcon = 14;
inline constexpr std::uint16_t kTypeVersion = 16;

// Random access to the bytes of a file or of a memory range.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    virtual std::uint64_t Size() const = 0;
    // True only when all `count` bytes at `offset` were read.
    virtual bool Read(std::uint64_t offset, void* dst, std::size_t count) = 0;
};

class MemorySource final : public ByteSource {
public:
    MemorySource(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) { }
    std::uint64_t Size() const override { return m_size; }
    bool Read(std::uint64_t offset, void* dst, std::size_t count) override;

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
};

// Reads `size` bytes at `offset` when size <= cap; empty optional otherwise.
std::optional<std::vector<std::uint8_t>> ReadBlock(ByteSource& src, std::uint64_t offset, std::uint64_t size, std::uint64_t cap);

// Where one resource's data lies in the file.
struct Blob {
    std::uint64_t offset = 0;
    std::uint32_t size = 0;
};

class ResourceIndex {
public:
    virtual ~ResourceIndex() = default;
    // The first language of the n-th named resource of a type, in directory order.
    virtual std::optional<Blob> NthOfType(std::uint16_t type, std::uint32_t n) = 0;
    // The first language of the resource of a type with a numeric name.
    virtual std::optional<Blob> ById(std::uint16_t type, std::uint16_t id) = 0;
    // The resource of a type with a numeric name in the language that ChooseLanguage
    // takes for a user of `user`.
    virtual std::optional<Blob> ByIdForLanguage(std::uint16_t type, std::uint16_t id, std::uint16_t user) = 0;

    // Null when the file is neither a PE image nor an ELF file with our section,
    // or when its headers do not hold together.
    static std::unique_ptr<ResourceIndex> Open(ByteSource& src);
};

// Which of the languages present (at least one) the system's resource loader takes for a
// user whose language id is `user`: that id; else the lowest of the same primary
// language; else neutral, 0x0000, 0x0400 then 0x0800; else English (United States),
// 0x0409; else the lowest id. Gives an index into `present`.
std::size_t ChooseLanguage(const std::vector<std::uint16_t>& present, std::uint16_t user);

} // namespace plat::res

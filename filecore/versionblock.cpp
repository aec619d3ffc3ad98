// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "versionblock.h"

#include "casefold.h"
#include "codepage.h"
#include "fieldreader.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

namespace plat::version {

namespace {

using res::detail::FieldReader;
using res::detail::Le16;
using res::detail::Le32;

// ---- The block ----
//
// Header (16 bytes): "VTVI", then little-endian 32-bit words: the valid byte count, the
// resource's length R, a zero word. Then the VS_VERSIONINFO resource, R bytes as the file
// holds them, and a text area of R + 1 bytes: the code-page text of each string value at
// its offset in the resource, followed by a NUL. A value of n units takes 2n bytes of the
// resource and n + 1 of the text area (one at its offset when empty), so no two texts
// overlap, as no two values do. Whatever follows a variable's value (a whole translation
// entry taken from a shorter one) is still inside the block.
constexpr char kMagic[4] = {'V', 'T', 'V', 'I'};
constexpr std::size_t kMaxResource = 0xFFFF; // the root's 16-bit length bounds the resource

std::uint32_t BlockSize(std::size_t resource) { return std::uint32_t(kHeaderSize + 2 * resource + 1); }

void PutHeader(std::uint8_t* block, std::uint32_t valid, std::uint32_t resource)
{
    const std::uint32_t words[3] = {valid, resource, 0};
    std::memcpy(block, kMagic, sizeof kMagic);
    for (std::size_t w = 0; w < 3; ++w)
        for (std::size_t i = 0; i < 4; ++i)
            block[4 + 4 * w + i] = std::uint8_t(words[w] >> (8 * i));
}

// ---- The resource's nodes ----

// The header of every node of the VS_VERSIONINFO tree (the root, StringFileInfo, its
// tables and strings, VarFileInfo and its variables); the NUL-terminated UTF-16 key
// follows it, then padding to four bytes, the value, padding and the children.
struct VersionNodeHeader {
    static constexpr std::size_t kSize = 6;
    std::uint16_t length = 0; // wLength: the node's bytes, children included
    std::uint16_t valueLength = 0; // wValueLength: UTF-16 units for text, bytes for binary
    std::uint16_t type = 0; // wType: 1 text, 0 binary
};

// One node, placed: offsets are from the start of the resource, to which the padding aligns.
struct Node {
    VersionNodeHeader header;
    std::size_t begin = 0, end = 0;
    const std::uint8_t* key = nullptr; // keyUnits little-endian UTF-16 units before their NUL
    std::size_t keyUnits = 0;
    std::size_t valueBegin = 0;

    // Whether the key is `name`, ignoring case. Case folding keeps a name's length, so a
    // key of another length is passed over without being decoded (a hostile table name
    // may be 30,000 units long).
    bool Is(std::u16string_view name) const
    {
        if (keyUnits != name.size())
            return false;
        std::u16string text(name.size(), u'\0');
        for (std::size_t i = 0; i < name.size(); ++i)
            text[i] = char16_t(Le16(key + 2 * i));
        return res::EqualIgnoringCase(text, name);
    }
    // A text value's units, a binary value's bytes: never past the node's end.
    std::size_t TextUnits() const { return std::min<std::size_t>(header.valueLength, (end - valueBegin) / 2); }
    std::size_t BinaryBytes() const { return std::min<std::size_t>(header.valueLength, end - valueBegin); }
};

std::size_t Align4(std::size_t at) { return (at + 3) & ~std::size_t(3); }

bool ParseNode(const std::uint8_t* d, std::size_t limit, std::size_t at, Node& node)
{
    if (at > limit || limit - at < VersionNodeHeader::kSize)
        return false;
    FieldReader head(d + at, VersionNodeHeader::kSize);
    node.header.length = head.U16();
    node.header.valueLength = head.U16();
    node.header.type = head.U16();
    if (node.header.length < VersionNodeHeader::kSize)
        return false;
    node.begin = at;
    node.end = std::min(limit, at + node.header.length);
    // The key must end inside the node; a node may end right after its NUL.
    const std::size_t keyBegin = at + VersionNodeHeader::kSize;
    std::size_t nul = keyBegin;
    while (node.end - nul >= 2 && (d[nul] | d[nul + 1]) != 0)
        nul += 2;
    if (node.end - nul < 2)
        return false;
    node.key = d + keyBegin;
    node.keyUnits = (nul - keyBegin) / 2;
    node.valueBegin = std::min(Align4(nul + 2), node.end);
    return true;
}

// Calls f for each child that starts between `from` and the parent's end, while f
// returns true; false when f stopped the walk.
template <typename F> bool ForEachChild(const std::uint8_t* d, const Node& parent, std::size_t from, F f)
{
    Node child;
    for (std::size_t at = Align4(from); at < parent.end && ParseNode(d, parent.end, at, child);
         at = Align4(at + child.header.length))
        if (!f(child))
            return false;
    return true;
}

// The string values of the tables that `table` accepts, then the variables, in the order
// the loader meets them, while the calls return true.
template <typename Table, typename String, typename Var>
void ForEachValue(const std::uint8_t* d, const Node& root, Table table, String string, Var var)
{
    // The children follow the root's value, however long it says it is.
    ForEachChild(d, root, root.valueBegin + root.header.valueLength, [&](const Node& block) {
        if (block.Is(u"StringFileInfo"))
            return ForEachChild(d, block, block.valueBegin,
                                [&](const Node& t) { return !table(t) || ForEachChild(d, t, t.valueBegin, string); });
        if (block.Is(u"VarFileInfo"))
            return ForEachChild(d, block, block.valueBegin, var);
        return true;
    });
}

// The resource and the text area of a block, within the bytes it declares valid.
struct BlockView {
    const std::uint8_t* resource = nullptr;
    const std::uint8_t* text = nullptr;
    Node root;

    explicit BlockView(const void* block)
    {
        const auto* p = static_cast<const std::uint8_t*>(block);
        if (!p || std::memcmp(p, kMagic, sizeof kMagic) != 0)
            return;
        const std::uint32_t valid = Le32(p + 4), length = Le32(p + 8);
        if (length > kMaxResource || valid < BlockSize(length) || !ParseNode(p + kHeaderSize, length, 0, root))
            return;
        resource = p + kHeaderSize;
        text = resource + length;
    }
    bool Ok() const { return resource != nullptr; }
};

// The parts of a sub-block path between its backslashes, empty ones left out.
std::vector<std::u16string_view> SplitPath(std::u16string_view path)
{
    std::vector<std::u16string_view> parts;
    std::size_t at = 0;
    while (at <= path.size()) {
        const std::size_t end = std::min(path.find(u'\\', at), path.size());
        if (end > at)
            parts.push_back(path.substr(at, end - at));
        at = end + 1;
    }
    return parts;
}

} // namespace

std::vector<std::uint8_t> BlockFromResource(const std::uint8_t* data, std::size_t size)
{
    Node root;
    if (!data || !ParseNode(data, std::min(size, kMaxResource), 0, root))
        return {};
    std::vector<std::uint8_t> block(BlockSize(root.end), 0);
    PutHeader(block.data(), std::uint32_t(block.size()), std::uint32_t(root.end));
    std::uint8_t* const resource = block.data() + kHeaderSize;
    std::memcpy(resource, data, root.end);
    std::uint8_t* const text = resource + root.end;
    ForEachValue(
        resource, root, [](const Node&) { return true; },
        [&](const Node& string) {
            for (std::size_t i = 0; i < string.TextUnits(); ++i)
                text[string.valueBegin + i] = std::uint8_t(ToAnsiChar(Le16(resource + string.valueBegin + 2 * i)));
            return true; // the NUL after it is already there
        },
        [](const Node&) { return true; });
    return block;
}

std::vector<std::uint8_t> BlockFromSource(res::ByteSource& src, std::uint16_t user)
{
    const auto index = res::ResourceIndex::Open(src);
    if (!index)
        return {};
    // The system loads VS_VERSION_INFO, id 1, and no other version resource.
    constexpr std::uint16_t kVersionId = 1;
    const auto blob = index->ByIdForLanguage(res::kTypeVersion, kVersionId, user);
    if (!blob)
        return {};
    const auto raw = res::ReadBlock(src, blob->offset, std::min<std::uint64_t>(blob->size, kMaxResource), kMaxResource);
    if (!raw)
        return {};
    return BlockFromResource(raw->data(), raw->size());
}

std::vector<std::uint8_t> BlockFromBytes(const std::uint8_t* data, std::size_t size, std::uint16_t user)
{
    res::MemorySource src(data, size);
    return BlockFromSource(src, user);
}

bool WriteBlock(const std::vector<std::uint8_t>& block, std::uint32_t len, void* data)
{
    if (!data)
        return false;
    if (!block.empty() && block.size() <= len) {
        std::memcpy(data, block.data(), block.size());
        return true;
    }
    if (len >= kHeaderSize)
        PutHeader(static_cast<std::uint8_t*>(data), kHeaderSize, 0);
    return false;
}

bool QueryValue(const void* block, std::u16string_view subBlock, const void** buffer, std::uint32_t* len)
{
    const BlockView view(block);
    if (!view.Ok() || !buffer || !len)
        return false;
    const std::vector<std::u16string_view> parts = SplitPath(subBlock);
    const Node& root = view.root;
    if (parts.empty()) {
        const bool fixed = root.header.valueLength >= kFixedSize && root.valueBegin + kFixedSize <= root.end;
        *buffer = view.resource + root.valueBegin;
        *len = fixed ? kFixedSize : 0;
        return true;
    }
    std::optional<Node> found;
    const auto take = [&found](std::u16string_view key) {
        return [&found, key](const Node& n) {
            if (n.Is(key))
                found = n;
            return !found;
        };
    };
    const auto all = [](const Node&) { return true; };
    const auto none = [](const Node&) { return false; };
    if (parts.size() == 3 && res::EqualIgnoringCase(parts[0], u"StringFileInfo")) {
        ForEachValue(
            view.resource, root, [&](const Node& table) { return table.Is(parts[1]); }, take(parts[2]), all);
        if (!found || view.text[found->valueBegin + found->TextUnits()] != 0)
            return false;
        *buffer = view.text + found->valueBegin;
        *len = std::uint32_t(found->TextUnits());
        return true;
    }
    if (parts.size() == 2 && res::EqualIgnoringCase(parts[0], u"VarFileInfo")) {
        ForEachValue(view.resource, root, none, all, take(parts[1]));
        if (!found)
            return false;
        *buffer = view.resource + found->valueBegin;
        *len = std::uint32_t(found->BinaryBytes());
        return true;
    }
    return false;
}

} // namespace plat::version

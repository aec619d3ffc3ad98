// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pathstages.h"

namespace aboutcore {

namespace {

// Splits a path once into a drive, root separators, directories and a name, then builds any
// shortened form from those parts. The constructor finds the parts with DriveLength and the Skip
// helpers and counts the forms; operator[] joins slices of the stored path around an ellipsis.
// Parts are offsets into that copy, so the caller's text need not outlive the object.
bool IsSeparator(char16_t c) { return c == u'/' || c == u'\\'; }

std::size_t SkipSeparators(std::u16string_view text, std::size_t i)
{
    while (i < text.size() && IsSeparator(text[i]))
        ++i;
    return i;
}

std::size_t SkipName(std::u16string_view text, std::size_t i)
{
    while (i < text.size() && !IsSeparator(text[i]))
        ++i;
    return i;
}

std::size_t DriveLength(std::u16string_view path, PathForm form)
{
    if (form == PathForm::Address) {
        const std::size_t scheme = path.find(u"://");
        if (scheme == std::u16string_view::npos || scheme == 0)
            return 0;
        return SkipName(path, scheme + 3);
    }
    const auto letter = [](char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); };
    if (path.size() >= 2 && path[1] == u':' && letter(path[0]))
        return 2;
    if (path.substr(0, 2) == u"\\\\") {
        const std::size_t serverEnd = SkipName(path, 2);
        // Both server and share must have a name; otherwise there is no drive and the leading
        // backslashes count as the root.
        if (serverEnd > 2 && serverEnd < path.size()) {
            const std::size_t shareEnd = SkipName(path, serverEnd + 1);
            if (shareEnd > serverEnd + 1)
                return shareEnd;
        }
    }
    return 0;
}

} // namespace

PathStages::PathStages(std::u16string_view path, PathForm form) : path_(path)
{
    const std::size_t driveEnd = DriveLength(path, form);
    rootEnd_ = SkipSeparators(path, driveEnd);
    std::vector<Part> parts;
    for (std::size_t i = rootEnd_; i < path.size();) {
        const std::size_t nameEnd = SkipName(path, i);
        const std::size_t end = SkipSeparators(path, nameEnd);
        parts.push_back({i, nameEnd, end});
        i = end;
    }
    if (parts.empty())
        return;
    file_ = parts.back();
    parts.pop_back();
    dirs_ = std::move(parts);
    // The whole path, one form per directory cut, "...\name" when there was a drive or
    // root to drop, and the name alone.
    const bool lead = rootEnd_ > 0;
    // "C:\a\b\f" has two directories and a root, so 1 + 2 + 1 + 1 = 5 forms.
    count_ = 1 + dirs_.size() + (!dirs_.empty() && lead ? 1 : 0) + 1;
}

std::u16string PathStages::operator[](std::size_t k) const
{
    if (k == 0 || count_ == 1)
        return path_;
    if (k >= count_)
        k = count_ - 1;
    const std::u16string_view fileName = Text(file_.begin, file_.end);
    std::u16string out;
    if (k <= dirs_.size()) {
        out = Text(0, rootEnd_);
        out += u"...";
        // For "C:\a\b\f", form 1 is "C:\" + "..." + "\" + "b\" + "f"; in form 2 no directory is
        // left and the next slice is empty.
        out += Text(dirs_[k - 1].nameEnd, dirs_[k - 1].end);
        // The directories left stand in the path as they are, up to the name.
        out += Text(k < dirs_.size() ? dirs_[k].begin : file_.begin, file_.begin);
    } else if (k + 1 < count_) {
        // Reached only when the constructor counted this form, so dirs_ is not empty and back() is
        // valid.
        out = u"...";
        out += Text(dirs_.back().nameEnd, dirs_.back().end);
    }
    out += fileName;
    return out;
}

} // namespace aboutcore

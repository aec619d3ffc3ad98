// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The About box's path shortening: the successive forms of a path, from the whole path to
// its file name alone, and the first of them that fits a width. Each front end measures
// in its own way (a font's metrics, a canvas, a device context).
// Errors: none; every text has at least one form, itself.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace aboutcore {

// Which prefix counts as the drive, kept in every form but the last two.
//   File     "X:" (an ASCII letter and a colon) or "\\server\share"
//   Address  "scheme://host" (the scheme not empty), as the web page shows its address
enum class PathForm { File, Address };

// Leading directory names become "..." one at a time; once the directory is only the
// ellipsis, the drive (with the separator after it) goes, then the directory:
//   C:\Program Files\Sub\App\prog.exe   /usr/local/lib/app/prog
//   C:\...\Sub\App\prog.exe             /.../local/lib/app/prog
//   C:\...\App\prog.exe                 /.../lib/app/prog
//   C:\...\prog.exe                     /.../app/prog
//   ...\prog.exe                        /.../prog
//   prog.exe                            .../prog
//                                       prog
// Both '/' and '\' separate. A relative path has no root: ".../b/prog", ".../prog", then
// "prog". A name directly under the root ("/prog", "C:\prog.exe") goes straight to the
// name. Each ellipsis keeps the separators that followed the last name it replaced. A
// path that ends in separators takes its last directory, with them, as the name
// ("/usr/lib/" ends as "lib/"). A text without a name ("", "/", "C:\") has one form.
// The forms are made one at a time from the parts found once, so asking for a form costs
// the path's length and holds nothing more.
class PathStages {
public:
    explicit PathStages(std::u16string_view path, PathForm form = PathForm::File);

    // At least 1: the whole path.
    std::size_t size() const { return count_; }
    // Form k, 0 the whole path; size() - 1 the file name alone. Past the end, the last.
    std::u16string operator[](std::size_t k) const;

private:
    struct Part {
        std::size_t begin, nameEnd, end; // the name, then its separators up to end
    };
    std::u16string path_;
    std::size_t rootEnd_ = 0; // drive and root separators
    std::vector<Part> dirs_; // every part but the last
    Part file_{0, 0, 0};
    std::size_t count_ = 1;

    std::u16string_view Text(std::size_t begin, std::size_t end) const
    {
        return std::u16string_view(path_).substr(begin, end - begin);
    }
};

// The first form whose width (width(text) -> pixels, for a std::u16string) does not
// exceed maxWidth; the file name alone when none does.
template <class Width>
std::u16string MinimizeName(std::u16string_view path, Width&& width, int maxWidth, PathForm form = PathForm::File)
{
    const PathStages stages(path, form);
    for (std::size_t k = 0; k + 1 < stages.size(); ++k) {
        std::u16string text = stages[k];
        if (width(text) <= maxWidth)
            return text;
    }
    return stages[stages.size() - 1];
}

} // namespace aboutcore

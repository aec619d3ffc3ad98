// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The path's forms, from the whole path to the name alone, for files and for addresses,
// and the first that fits a width.
#include "pathstages.h"
#include "utf16.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using aboutcore::PathForm;

std::vector<std::string> Forms(std::u16string_view path, PathForm form)
{
    const aboutcore::PathStages stages(path, form);
    std::vector<std::string> out;
    for (std::size_t k = 0; k < stages.size(); ++k)
        out.push_back(fixture::Utf8(stages[k]));
    return out;
}

struct Row {
    const char* path;
    PathForm form;
    std::vector<std::string> forms;
};

TEST(PathStages, EachFormDropsOneMorePartUntilTheNameIsLeft)
{
    const std::vector<Row> rows = {
        {"C:\\Program Files\\Sub\\App\\prog.exe",
         PathForm::File,
         {"C:\\Program Files\\Sub\\App\\prog.exe", "C:\\...\\Sub\\App\\prog.exe", "C:\\...\\App\\prog.exe", "C:\\...\\prog.exe",
          "...\\prog.exe", "prog.exe"}},
        {"\\\\server\\share\\Bin\\tool.exe",
         PathForm::File,
         {"\\\\server\\share\\Bin\\tool.exe", "\\\\server\\share\\...\\tool.exe", "...\\tool.exe", "tool.exe"}},
        // Only an ASCII letter makes a drive; a server without a share is none.
        {"1:\\a\\b", PathForm::File, {"1:\\a\\b", "...\\a\\b", "...\\b", "b"}},
        {"\\\\server", PathForm::File, {"\\\\server", "server"}},
        // An empty share is none either: the server is a directory.
        {"\\\\server\\\\a\\b", PathForm::File, {"\\\\server\\\\a\\b", "\\\\...\\\\a\\b", "\\\\...\\b", "...\\b", "b"}},
        {"/a/b/c", PathForm::File, {"/a/b/c", "/.../b/c", "/.../c", ".../c", "c"}},
        {"a/b/c/", PathForm::File, {"a/b/c/", ".../b/c/", ".../c/", "c/"}},
        // A name right under the root goes straight to the name, and nothing past it is read.
        {"/c", PathForm::File, {"/c", "c"}},
        {"/c", PathForm::Address, {"/c", "c"}},
        // Runs of separators stay with the name before them.
        {"/a//b///c", PathForm::File, {"/a//b///c", "/...//b///c", "/...///c", "...///c", "c"}},
        // No scheme before "://": no drive, the colon is a name like any other.
        {"://x/y/z", PathForm::Address, {"://x/y/z", "...//x/y/z", ".../y/z", ".../z", "z"}},
        {"://x/y/z", PathForm::File, {"://x/y/z", "...//x/y/z", ".../y/z", ".../z", "z"}},
        {"http://127.0.0.1:8080/a/b/vantorel.wasm",
         PathForm::Address,
         {"http://127.0.0.1:8080/a/b/vantorel.wasm", "http://127.0.0.1:8080/.../b/vantorel.wasm",
          "http://127.0.0.1:8080/.../vantorel.wasm", ".../vantorel.wasm", "vantorel.wasm"}},
        // A file path knows no scheme: "http:" is a directory.
        {"http://host/f", PathForm::File, {"http://host/f", "...//host/f", ".../f", "f"}},
        {"file:///home/x.html", PathForm::Address, {"file:///home/x.html", "file:///.../x.html", ".../x.html", "x.html"}},
        // An address form knows no drive letter.
        {"C:\\a\\b", PathForm::Address, {"C:\\a\\b", "...\\a\\b", "...\\b", "b"}},
        {"https://vantorel.example.org/", PathForm::Address, {"https://vantorel.example.org/"}},
        {"prog", PathForm::File, {"prog", "prog"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.path);
        EXPECT_EQ(Forms(fixture::Utf16FromUtf8(row.path), row.form), row.forms);
    }
}

TEST(PathStages, ATextWithoutANameHasOneForm)
{
    for (const char* text : {"", "/", "///", "C:", "C:\\", "\\\\server\\share\\"}) {
        SCOPED_TRACE(text);
        const aboutcore::PathStages stages(fixture::Utf16FromUtf8(text));
        ASSERT_EQ(stages.size(), 1u);
        EXPECT_EQ(fixture::Utf8(stages[0]), text);
        // Past the end: still the last form.
        EXPECT_EQ(fixture::Utf8(stages[5]), text);
    }
}

TEST(PathStages, ManyDirectoriesCostOneFormAtATime)
{
    // 16,000 directories: the forms are made when asked for, not all kept.
    std::u16string path;
    for (int i = 0; i < 16000; ++i)
        path += u"/d";
    path += u"/name";
    const aboutcore::PathStages stages(path);
    ASSERT_EQ(stages.size(), 16003u);
    EXPECT_EQ(stages[16001], u".../name");
    EXPECT_EQ(stages[2].substr(0, 10), u"/.../d/d/d");
}

TEST(MinimizeName, GivesTheFirstFormThatFitsOrTheName)
{
    const auto units = [](const std::u16string& text) { return static_cast<int>(text.size()); };
    const std::u16string path = u"/usr/local/lib/prog";
    struct Case {
        int width;
        std::u16string_view shown;
    };
    // "..." is no narrower than "usr": the first cut does not fit where the path does not.
    for (const Case& c : {Case{19, u"/usr/local/lib/prog"}, Case{18, u"/.../lib/prog"}, Case{13, u"/.../lib/prog"},
                          Case{12, u"/.../prog"}, Case{8, u".../prog"}, Case{7, u"prog"}, Case{-1, u"prog"}}) {
        SCOPED_TRACE(c.width);
        EXPECT_EQ(aboutcore::MinimizeName(path, units, c.width), c.shown);
    }
    // The name alone is never measured: it is shown however wide.
    int measured = 0;
    aboutcore::MinimizeName(
        path, [&](const std::u16string& text) { return ++measured, static_cast<int>(text.size()); }, 0);
    EXPECT_EQ(measured, 5);
    EXPECT_EQ(aboutcore::MinimizeName(u"http://h/aaaa/b/f", units, 15, PathForm::Address), u"http://h/.../f");
}

} // namespace

// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "APropos.h"

#include "AboutDlg.h"
#include "fileline.h"
#include "pathstages.h"
#include "regional.h"
#include "versioncaptions.h"

#include <optional>
#include <shellapi.h>
#include <span>
#include <vector>

namespace {
// The one dialog, private to this unit: one component at a time owns it.
TAbout* About = nullptr;

std::wstring Wide(std::u16string_view text) { return std::wstring(text.begin(), text.end()); }
std::u16string U16(std::wstring_view text) { return std::u16string(text.begin(), text.end()); }

// A search for the full path, closed again before it returns.
bool FindEntry(const std::wstring& path, WIN32_FIND_DATAW& entry)
{
    const DWORD length = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (length == 0)
        return false;
    std::wstring full(length, L'\0');
    full.resize(GetFullPathNameW(path.c_str(), length, full.data(), nullptr));
    HANDLE search = FindFirstFileW(full.c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE)
        return false;
    FindClose(search);
    return true;
}
} // namespace

namespace apropos {

std::int32_t FileSizeOf(const std::wstring& path)
{
    WIN32_FIND_DATAW entry;
    return FindEntry(path, entry) ? static_cast<std::int32_t>(entry.nFileSizeLow) : -1;
}

std::uint32_t FileDateTimeOf(const std::wstring& path)
{
    WIN32_FIND_DATAW entry;
    FILETIME local;
    WORD date = 0, time = 0;
    if (!FindEntry(path, entry) || !FileTimeToLocalFileTime(&entry.ftLastWriteTime, &local)
        || !FileTimeToDosDateTime(&local, &date, &time))
        return 0;
    return std::uint32_t(date) << 16 | time;
}

std::wstring SizeToText(std::int32_t size)
{
    const winapp::Regional& r = winapp::Settings();
    return Wide(aboutcore::SizeText(size, {char16_t(r.decimal), char16_t(r.thousand)}));
}

std::wstring DateTimeToStr(std::uint32_t packed)
{
    return Wide(aboutcore::FileDateTimeText(packed, winapp::Settings().dateTime));
}

} // namespace apropos

TAPropos::TAPropos(HINSTANCE instance, HWND ownerForm) : FOwnerComponent(ownerForm), m_instance(instance)
{
    About = new TAbout(instance, ownerForm);
}

TAPropos::~TAPropos()
{
    delete About;
    About = nullptr;
}

TAbout* TAPropos::Dialog() const { return About; }

void TAPropos::SetFilename(const std::wstring& value)
{
    FFilename = value;
    if (About)
        About->SetDescribedFile(FFilename);
}

void TAPropos::OpenDlg()
{
    if (!About)
        return;
    TAbout& dlg = *About;
    const auto nameOf = [](aboutcore::VersionControl c) {
        const std::string_view name = aboutcore::ControlName(c);
        return std::wstring(name.begin(), name.end());
    };
    for (std::size_t c = 0; c < aboutcore::kVersionControlCount; ++c)
        dlg.SetCaption(nameOf(aboutcore::VersionControl(c)).c_str(), std::wstring());

    if (!FOwnerComponent)
        return;
    const DWORD attributes = GetFileAttributesW(FFilename.c_str());
    if (FFilename.empty() || attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return;

    HWND image = dlg.Control(L"Image1");
    HICON icon = ExtractIconW(m_instance, FFilename.c_str(), 0);
    // The image owns its icon: the one it held before goes.
    if (HICON old = reinterpret_cast<HICON>(SendMessageW(image, STM_SETICON, reinterpret_cast<WPARAM>(icon), 0)))
        DestroyIcon(old);
    dlg.Host().SetDpi(dlg.Host().Dpi()); // the icon at the image's size

    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(FFilename.c_str(), &ignored);
    if (size != 0) {
        std::vector<BYTE> buffer(std::size_t(size) + 10);
        // Data that could not be read is never queried: the dialog then shows the file
        // facts alone, as for a file without version data.
        if (GetFileVersionInfoW(FFilename.c_str(), 0, size, buffer.data())) {
            const auto block = [&](std::u16string_view path) -> std::optional<std::span<const std::uint8_t>> {
                void* found = nullptr;
                UINT length = 0;
                if (!VerQueryValueW(buffer.data(), Wide(path).c_str(), &found, &length))
                    return std::nullopt;
                return std::span<const std::uint8_t>(static_cast<const std::uint8_t*>(found), length);
            };
            // A string value's length counts its UTF-16 units.
            const auto text = [&](std::u16string_view path) -> std::optional<std::u16string> {
                void* found = nullptr;
                UINT length = 0;
                if (!VerQueryValueW(buffer.data(), Wide(path).c_str(), &found, &length))
                    return std::nullopt;
                const auto* units = static_cast<const char16_t*>(found);
                return std::u16string(units, units + length);
            };
            const std::optional<aboutcore::VersionCaptions> captions = aboutcore::ReadVersionCaptions(block, text);
            if (!captions)
                return;
            for (std::size_t c = 0; c < aboutcore::kVersionControlCount; ++c)
                dlg.SetCaption(nameOf(aboutcore::VersionControl(c)).c_str(), Wide(captions->text[c]));
        }
    }

    // The path at the width of Label7 less 10 pixels, measured in its font.
    winapp::FormHost& host = dlg.Host();
    const int label7 = host.IndexOf(L"Label7");
    HWND pathLabel = host.Handle(label7);
    RECT rc{};
    GetClientRect(pathLabel, &rc);
    HDC dc = GetDC(pathLabel);
    HGDIOBJ oldFont = SelectObject(dc, host.FontOf(label7));
    const auto width = [dc](std::u16string_view text) {
        SIZE extent{};
        GetTextExtentPoint32W(dc, reinterpret_cast<const wchar_t*>(text.data()), int(text.size()), &extent);
        return int(extent.cx);
    };
    const std::wstring shortened = Wide(aboutcore::MinimizeName(U16(dlg.FileName()), width, rc.right - host.Scale(10)));
    SelectObject(dc, oldFont);
    ReleaseDC(pathLabel, dc);
    dlg.SetCaption(L"Label7", shortened);
    dlg.SetCaption(L"Label10",
                   Wide(aboutcore::FileLine(U16(apropos::DateTimeToStr(apropos::FileDateTimeOf(dlg.FileName()))),
                                            U16(apropos::SizeToText(apropos::FileSizeOf(dlg.FileName()))))));

    if (!dlg.Visible())
        dlg.ShowModal();
    else
        RedrawWindow(dlg.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

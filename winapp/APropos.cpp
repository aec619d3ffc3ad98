// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "APropos.h"

#include "AboutDlg.h"
#include "aboutseam.h"
#include "numbertext.h"
#include "regional.h"
#include "sizefigure.h"

#include <shellapi.h>
#include <vector>

namespace {
// The one dialog, private to this unit: one component at a time owns it.
TAbout* About = nullptr;

// The value text's room: 256 characters.
constexpr UINT kValueRoom = 256;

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

FileDate FileDateTimeOf(const std::wstring& path)
{
    WIN32_FIND_DATAW entry;
    FileDate when;
    FILETIME local;
    WORD date = 0, time = 0;
    if (!FindEntry(path, entry) || !FileTimeToLocalFileTime(&entry.ftLastWriteTime, &local)
        || !FileTimeToDosDateTime(&local, &date, &time))
        return when;
    when.found = true;
    when.year = 1980 + (date >> 9);
    when.month = (date >> 5) & 15;
    when.day = date & 31;
    when.hour = time >> 11;
    when.minute = (time >> 5) & 63;
    when.second = (time & 31) * 2;
    return when;
}

std::wstring SizeToText(std::int32_t size)
{
    const winapp::Regional& r = winapp::Settings();
    const plat::SizeFigure figure = plat::SizeFigureOf(size);
    return Wide(plat::FormatFixedDecimals(figure.value, figure.decimals, r.decimal, r.thousand)) + Wide(figure.unit);
}

std::wstring DateTimeToStr(const FileDate& when)
{
    const winapp::Regional& r = winapp::Settings();
    const aboutseam::DateTimeSettings settings{U16(r.shortDate), r.dateSeparator, r.timeSeparator, r.timeLeadingZero,
                                               r.twelveHourClock, r.timeMarkBefore, U16(r.am), U16(r.pm)};
    return Wide(aboutseam::DateTimeText({when.year, when.month, when.day, when.hour, when.minute, when.second}, settings));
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
    for (const aboutseam::VersionField& field : aboutseam::kVersionFields)
        if (!field.appends)
            dlg.SetCaption(field.control, std::wstring());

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
            void* found = nullptr;
            UINT length = 0;
            if (!VerQueryValueW(buffer.data(), L"\\", &found, &length))
                return;
            // A translation table without one whole entry names no string table.
            if (!VerQueryValueW(buffer.data(), L"\\VarFileInfo\\Translation", &found, &length) || length < 4)
                return;
            const auto* words = static_cast<const WORD*>(found);
            wchar_t table[40];
            wsprintfW(table, L"\\StringFileInfo\\%04X%04X\\", words[0], words[1]);
            for (const aboutseam::VersionField& field : aboutseam::kVersionFields) {
                void* value = nullptr;
                UINT valueLength = 0;
                const std::wstring query = table + Wide(field.key);
                if (!VerQueryValueW(buffer.data(), query.c_str(), &value, &valueLength) || valueLength == 0)
                    continue;
                // Up to the first NUL, never past the reported length nor the value's room.
                const auto* chars = static_cast<const wchar_t*>(value);
                const std::size_t room = std::min(valueLength, kValueRoom);
                std::size_t n = 0;
                while (n < room && chars[n] != L'\0')
                    ++n;
                const std::wstring shown = Wide(field.before) + std::wstring(chars, n) + Wide(field.after);
                dlg.SetCaption(field.control, field.appends ? winapp::TextOf(dlg.Control(field.control)) + shown : shown);
            }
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
    const std::wstring shortened = Wide(aboutseam::ShortenPath(U16(dlg.FileName()), width, rc.right - host.Scale(10)));
    SelectObject(dc, oldFont);
    ReleaseDC(pathLabel, dc);
    dlg.SetCaption(L"Label7", shortened);
    dlg.SetCaption(L"Label10", apropos::DateTimeToStr(apropos::FileDateTimeOf(dlg.FileName())) + L" ("
                                   + apropos::SizeToText(apropos::FileSizeOf(dlg.FileName())) + L")");

    if (!dlg.Visible())
        dlg.ShowModal();
    else
        RedrawWindow(dlg.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

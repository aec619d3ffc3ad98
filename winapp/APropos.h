// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The About component: fills the one About dialog from any file on disk (icon, version
// texts, shortened path, last-write date-time and size) and shows it modally.
// Error style: what a file lacks or cannot give shows as an empty field; nothing throws out.
#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>

class TAbout;

class TAPropos {
public:
    // owner: the form the component belongs to, whose window the dialog stands over;
    // null for none, and then OpenDlg never opens the dialog.
    TAPropos(HINSTANCE instance, HWND ownerForm);
    ~TAPropos();

    const std::wstring& Filename() const { return FFilename; }
    void SetFilename(const std::wstring& value);

    void OpenDlg();

    TAbout* Dialog() const;

private:
    HWND FOwnerComponent = nullptr;
    HINSTANCE m_instance = nullptr;
    std::wstring FFilename;
};

// Unit functions, exposed for the tests.
namespace apropos {
// The low 32 bits of the size of the first directory entry matching the full path, read
// as signed; -1 when there is none.
std::int32_t FileSizeOf(const std::wstring& path);
// That entry's last write, local time, as a packed DOS date-time; 0 when there is none.
std::uint32_t FileDateTimeOf(const std::wstring& path);
std::wstring SizeToText(std::int32_t size);
std::wstring DateTimeToStr(std::uint32_t packed);
} // namespace apropos

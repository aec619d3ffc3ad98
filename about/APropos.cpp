// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "APropos.h"

#include "AboutDlg.h"
#include "URLLink.h"
#include "ansi.h"
#include "controls.h"
#include "datetext.h"
#include "extctrls.h"
#include "filefind.h"
#include "fileline.h"
#include "formatsettings.h"
#include "iconextract.h"
#include "pathtext.h"
#include "qutf16.h"
#include "verinfo.h"
#include "versioncaptions.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <algorithm>
#include <optional>
#include <span>
#include <vector>

namespace {
// The one dialog, private to this unit: one component at a time owns it.
TAbout* About = nullptr;
} // namespace

namespace apropos {

std::int32_t FileSizeOf(const QString& path)
{
    try {
        plat::TSearchRec rec;
        std::int32_t size = -1;
        if (plat::FindFirstFileA(plat::GetFullPathNameA(path), rec))
            size = rec.Size;
        plat::FindClose(rec);
        return size;
    } catch (...) {
        return -1;
    }
}

double FileDateTimeOf(const QString& path)
{
    try {
        plat::TSearchRec rec;
        double when = 0;
        const bool found = plat::FindFirstFileA(plat::GetFullPathNameA(path), rec);
        plat::FindClose(rec);
        if (found)
            when = plat::FileDateToDateTime(rec.Time);
        return when;
    } catch (...) {
        return 0;
    }
}

std::optional<aboutcore::VersionCaptions> VersionCaptionsOf(const QString& path)
{
    std::uint32_t ignored = 0;
    const std::uint32_t size = plat::GetFileVersionInfoSizeA(path, &ignored);
    if (size == 0)
        return aboutcore::VersionCaptions();
    std::vector<std::uint8_t> buffer(std::size_t(size) + 10);
    // Data that could not be read is never queried: the dialog then shows the file facts
    // alone, as for a file without version data.
    if (!plat::GetFileVersionInfoA(path, 0, size, buffer.data()))
        return aboutcore::VersionCaptions();
    const auto block = [&buffer](std::u16string_view subBlock) -> std::optional<std::span<const std::uint8_t>> {
        const void* found = nullptr;
        std::uint32_t length = 0;
        if (!plat::VerQueryValueA(buffer.data(), plat::ToQString(subBlock), &found, &length))
            return std::nullopt;
        return std::span<const std::uint8_t>(static_cast<const std::uint8_t*>(found), length);
    };
    const auto text = [&block](std::u16string_view subBlock) -> std::optional<std::u16string> {
        const auto value = block(subBlock);
        if (!value)
            return std::nullopt;
        // Never past the reported length; the core cuts at the first NUL.
        const std::size_t length = std::min(value->size(), aboutcore::kValueRoom);
        return plat::FromAnsi(reinterpret_cast<const char*>(value->data()), length).toStdU16String();
    };
    return aboutcore::ReadVersionCaptions(block, text);
}

QString SizeToText(std::int32_t size)
{
    const plat::TFormatSettings& fs = plat::FormatSettings();
    return plat::ToQString(aboutcore::SizeText(size, {fs.DecimalSeparator.unicode(), fs.ThousandSeparator.unicode()}));
}

} // namespace apropos

TAPropos::TAPropos(QObject* AOwner) : QObject(AOwner), FOwnerComponent(AOwner)
{
    setObjectName(QStringLiteral("APropos1"));
    // The owner's window is the dialog's parent window, so the dialog stands over it;
    // the component still owns the dialog and frees it in its destructor.
    auto* ownerWidget = qobject_cast<QWidget*>(AOwner);
    About = new TAbout(ownerWidget ? ownerWidget->window() : nullptr);
}

TAPropos::~TAPropos()
{
    if (About) {
        delete About;
        About = nullptr;
    }
}

void TAPropos::SetFilename(const QString& value)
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
    // The controls of the version keys, in key order (aboutcore::VersionControl).
    plat::TLabel* const controls[aboutcore::kVersionControlCount]
        = {dlg.Label1, dlg.Label2, dlg.Label3, dlg.Label4, dlg.Label5, dlg.Label6, dlg.URLLink1, dlg.Label8, dlg.Label9};
    for (plat::TLabel* control : controls)
        control->SetCaption(QString());

    if (!qobject_cast<plat::TForm*>(FOwnerComponent))
        return;
    if (!QFileInfo(FFilename).isFile())
        return;

    const QImage icon = plat::ExtractIconA(FFilename, 0);
    if (!icon.isNull())
        dlg.Image1->Picture().SetIcon(icon);
    else
        dlg.Image1->Picture().Clear();

    const std::optional<aboutcore::VersionCaptions> captions = apropos::VersionCaptionsOf(FFilename);
    if (!captions)
        return;
    for (std::size_t i = 0; i < aboutcore::kVersionControlCount; ++i)
        controls[i]->SetCaption(plat::ToQString(captions->text[i]));

    dlg.Label7->SetCaption(plat::MinimizeName(dlg.FileName(), QFontMetrics(dlg.Label7->font()), dlg.Label7->width() - 10));
    const QString when = plat::DateTimeToStr(apropos::FileDateTimeOf(dlg.FileName()));
    const QString bytes = apropos::SizeToText(apropos::FileSizeOf(dlg.FileName()));
    dlg.Label10->SetCaption(plat::ToQString(aboutcore::FileLine(plat::Utf16View(when), plat::Utf16View(bytes))));

    if (!dlg.Visible())
        dlg.ShowModal();
    else
        dlg.update();
}

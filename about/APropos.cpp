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
#include "floattext.h"
#include "iconextract.h"
#include "numtext.h"
#include "pathtext.h"
#include "qutf16.h"
#include "sizefigure.h"
#include "verinfo.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <cstring>
#include <vector>

namespace {
// The one dialog, private to this unit: one component at a time owns it.
TAbout* About = nullptr;

// The value text's room, as the version reader's caller gives it: 256 characters.
constexpr std::uint32_t kValueRoom = 256;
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

QString SizeToText(std::int32_t size)
{
    const plat::SizeFigure figure = plat::SizeFigureOf(size);
    return plat::FormatFloatNumber(figure.value, figure.decimals) + plat::ToQString(figure.unit);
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
    // Each version key in the order it is read, the control that shows it and how:
    // "FileVersion" follows "ProductVersion" on Label4.
    const struct {
        const char* key;
        plat::TLabel* label;
        const char* before = "";
        const char* after = "";
        bool appends = false; // to the caption already there
    } fields[] = {
        {"CompanyName", dlg.Label1},
        {"ProductName", dlg.Label2},
        {"FileDescription", dlg.Label3},
        {"ProductVersion", dlg.Label4, "Version "},
        {"FileVersion", dlg.Label4, " (Build ", ")", true},
        {"LegalCopyright", dlg.Label5},
        {"Comments", dlg.Label6},
        {"InternalName", dlg.URLLink1},
        {"OriginalFilename", dlg.Label8},
        {"LegalTrademarks", dlg.Label9},
    };
    for (const auto& field : fields)
        if (!field.appends)
            field.label->SetCaption(QString());

    if (!qobject_cast<plat::TForm*>(FOwnerComponent))
        return;
    if (!QFileInfo(FFilename).isFile())
        return;

    const QImage icon = plat::ExtractIconA(FFilename, 0);
    if (!icon.isNull())
        dlg.Image1->Picture().SetIcon(icon);
    else
        dlg.Image1->Picture().Clear();

    std::uint32_t ignored = 0;
    const std::uint32_t size = plat::GetFileVersionInfoSizeA(FFilename, &ignored);
    if (size != 0) {
        std::vector<std::uint8_t> buffer(std::size_t(size) + 10);
        // Data that could not be read is never queried: the dialog then shows the file
        // facts alone, as for a file without version data.
        if (plat::GetFileVersionInfoA(FFilename, 0, size, buffer.data())) {
            const void* found = nullptr;
            std::uint32_t length = 0;
            if (!plat::VerQueryValueA(buffer.data(), QStringLiteral("\\"), &found, &length))
                return;
            // A translation table without one whole entry names no string table.
            if (!plat::VerQueryValueA(buffer.data(), QStringLiteral("\\VarFileInfo\\Translation"), &found, &length) || length < 4)
                return;
            // The resource's words as stored, little-endian, whatever the machine's order.
            const auto* bytes = static_cast<const std::uint8_t*>(found);
            const std::uint16_t translation[2]
                = {std::uint16_t(bytes[0] | bytes[1] << 8), std::uint16_t(bytes[2] | bytes[3] << 8)};

            const QString table = QStringLiteral("\\StringFileInfo\\") + plat::IntToHex(translation[0], 4)
                + plat::IntToHex(translation[1], 4) + u'\\';
            for (const auto& field : fields) {
                const void* value = nullptr;
                std::uint32_t valueLength = 0;
                if (!plat::VerQueryValueA(buffer.data(), table + QLatin1String(field.key), &value, &valueLength)
                    || valueLength == 0)
                    continue;
                // Up to the first NUL, never past the reported length nor the value's room.
                const char* chars = static_cast<const char*>(value);
                const QString shown = QLatin1String(field.before)
                    + plat::FromAnsi(chars, strnlen(chars, std::min(valueLength, kValueRoom))) + QLatin1String(field.after);
                field.label->SetCaption(field.appends ? field.label->Caption() + shown : shown);
            }
        }
    }

    dlg.Label7->SetCaption(plat::MinimizeName(dlg.FileName(), QFontMetrics(dlg.Label7->font()), dlg.Label7->width() - 10));
    dlg.Label10->SetCaption(plat::DateTimeToStr(apropos::FileDateTimeOf(dlg.FileName())) + QStringLiteral(" (")
                            + apropos::SizeToText(apropos::FileSizeOf(dlg.FileName())) + u')');

    if (!dlg.Visible())
        dlg.ShowModal();
    else
        dlg.update();
}

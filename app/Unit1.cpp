// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Unit1.h"

#include "APropos.h"
#include "application.h"
#include "conversion.h"
#include "exceptions.h"
#include "formatsettings.h"
#include "qutf16.h"

#include <QIcon>

using plat::TEdit;
using plat::ToQString;
using plat::Utf16View;

// Turns a change in one distance field into new texts for the others and raises a failed
// conversion as an exception. EditChange finds which field changed, lets core::Convert work on the
// texts, writes the results back and then calls raiseFailure. FAcceptChange ties the handlers
// together: it is false until FormCreate sets it and again during a conversion, so the writes
// start no conversions of their own.
TForm1* Form1 = nullptr;

TForm1::TForm1(QWidget* owner) : plat::TForm(owner)
{
    setupUi(this);
    APropos1 = new TAPropos(this);
    setWindowIcon(QIcon(QStringLiteral(":/vantorel/vantorel.ico")));
}

void TForm1::Label24Click(QObject*)
{
    APropos1->SetFilename(plat::Application->ExeName());
    APropos1->OpenDlg();
}

void TForm1::FormCreate(QObject*)
{
    // The flag has to be set first, or EditChange would return at once; the call then fills the
    // other fields from the text Edit12 was loaded with.
    FAcceptChange = true;
    EditChange(Edit12);
}

void TForm1::FormClose(QObject*, plat::TCloseAction&) { }

void TForm1::EditKeyPress(QObject*, QChar& Key)
{
    if (Key == u'.')
        Key = u',';
}

namespace {
// The exception the failed step raised: the parse error with its text, or the trap's.
void raiseFailure(const core::Conversion& conversion)
{
    switch (conversion.failure) {
    case core::Failure::None:
        return;
    case core::Failure::NotAFloat:
        throw plat::EConvertError(ToQString(conversion.Message()));
    case core::Failure::InvalidOp:
        throw plat::EInvalidOp();
    case core::Failure::ZeroDivide:
        throw plat::EZeroDivide();
    case core::Failure::Overflow:
        throw plat::EOverflow();
    }
}
} // namespace

void TForm1::EditChange(QObject* Sender)
{
    if (!FAcceptChange)
        return; // a write of the running conversion, or a change while loading
    struct Rearm {
        bool& flag;
        ~Rearm() { flag = true; }
    } rearm{FAcceptChange};

    TEdit* const distances[core::kUnitCount] = {Edit11, Edit12, Edit13, Edit14, Edit15, Edit16, Edit17, Edit18};
    int source = 0;
    while (source < core::kUnitCount && Sender != distances[source])
        ++source;
    if (source == core::kUnitCount)
        return;

    FAcceptChange = false;
    // The core parses these texts in the window's order; each write re-enters this
    // handler, which returns at once, and changes none of them.
    const QString typed = distances[source]->Text();
    const QString constants[core::kConstantCount]
        = {Edit1->Text(), Edit2->Text(), Edit3->Text(), Edit4->Text(), Edit5->Text(), Edit6->Text()};
    core::ConstantTexts units;
    for (std::size_t i = 0; i < units.size(); ++i)
        units[i] = Utf16View(constants[i]);
    const core::Conversion conversion = core::Convert(static_cast<core::Unit>(source), Utf16View(typed), units,
                                                      plat::FormatSettings().DecimalSeparator.unicode());
    for (int i = 0; i < conversion.writeCount; ++i) {
        const core::Write& w = conversion.writes[static_cast<std::size_t>(i)];
        distances[static_cast<int>(w.target)]->SetText(ToQString(w.Text()));
    }
    raiseFailure(conversion);
}

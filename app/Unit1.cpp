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
#include "ui_Unit1.h"

#include <QIcon>

using plat::TEdit;
using plat::ToQString;
using plat::Utf16View;

TForm1* Form1 = nullptr;

TForm1::TForm1(QWidget* owner) : plat::TForm(owner), m_ui(new Ui::Form1)
{
    m_ui->setupUi(this);
    const Ui::Form1& u = *m_ui;
    Label24 = u.Label24;
    PageControl1 = u.PageControl1;
    TabSheet1 = u.TabSheet1;
    TabSheet2 = u.TabSheet2;
    Label1 = u.Label1;
    Label3 = u.Label3;
    Label4 = u.Label4;
    Label6 = u.Label6;
    Edit6 = u.Edit6;
    Edit5 = u.Edit5;
    Edit4 = u.Edit4;
    Edit1 = u.Edit1;
    Label2 = u.Label2;
    Label8 = u.Label8;
    Label5 = u.Label5;
    Label7 = u.Label7;
    Label9 = u.Label9;
    Edit11 = u.Edit11;
    Label10 = u.Label10;
    Label11 = u.Label11;
    Edit12 = u.Edit12;
    Label12 = u.Label12;
    Label13 = u.Label13;
    Edit13 = u.Edit13;
    Label14 = u.Label14;
    Label15 = u.Label15;
    Edit14 = u.Edit14;
    Label16 = u.Label16;
    Label17 = u.Label17;
    Edit16 = u.Edit16;
    Label18 = u.Label18;
    Label19 = u.Label19;
    Edit2 = u.Edit2;
    Label20 = u.Label20;
    Label21 = u.Label21;
    Edit3 = u.Edit3;
    Label22 = u.Label22;
    Label23 = u.Label23;
    Edit17 = u.Edit17;
    Label25 = u.Label25;
    Label26 = u.Label26;
    Edit18 = u.Edit18;
    Label27 = u.Label27;
    Label28 = u.Label28;
    Edit15 = u.Edit15;
    Label29 = u.Label29;
    APropos1 = new TAPropos(this);
    setWindowIcon(QIcon(QStringLiteral(":/vantorel/vantorel.ico")));
}

TForm1::~TForm1() { delete m_ui; }

void TForm1::Label24Click(QObject*)
{
    APropos1->SetFilename(plat::Application->ExeName());
    APropos1->OpenDlg();
}

void TForm1::FormCreate(QObject*)
{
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

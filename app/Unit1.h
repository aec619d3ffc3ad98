// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The main window: eight distances kept in step, six constants, the About link.
// Error style of app/: the core's Failure becomes the error box's exception in one place, after its writes.
#include "controls.h"
#include "conversion.h"

class TAPropos;
namespace Ui {
class Form1;
}

class TForm1 : public plat::TForm {
    Q_OBJECT
public:
    explicit TForm1(QWidget* owner);
    ~TForm1() override;

    TAPropos* APropos1 = nullptr;
    plat::TLabel* Label24 = nullptr;
    plat::TPageControl* PageControl1 = nullptr;
    plat::TTabSheet* TabSheet1 = nullptr;
    plat::TTabSheet* TabSheet2 = nullptr;
    plat::TLabel* Label1 = nullptr;
    plat::TLabel* Label3 = nullptr;
    plat::TLabel* Label4 = nullptr;
    plat::TLabel* Label6 = nullptr;
    plat::TEdit* Edit6 = nullptr;
    plat::TEdit* Edit5 = nullptr;
    plat::TEdit* Edit4 = nullptr;
    plat::TEdit* Edit1 = nullptr;
    plat::TLabel* Label2 = nullptr;
    plat::TLabel* Label8 = nullptr;
    plat::TLabel* Label5 = nullptr;
    plat::TLabel* Label7 = nullptr;
    plat::TLabel* Label9 = nullptr;
    plat::TEdit* Edit11 = nullptr;
    plat::TLabel* Label10 = nullptr;
    plat::TLabel* Label11 = nullptr;
    plat::TEdit* Edit12 = nullptr;
    plat::TLabel* Label12 = nullptr;
    plat::TLabel* Label13 = nullptr;
    plat::TEdit* Edit13 = nullptr;
    plat::TLabel* Label14 = nullptr;
    plat::TLabel* Label15 = nullptr;
    plat::TEdit* Edit14 = nullptr;
    plat::TLabel* Label16 = nullptr;
    plat::TLabel* Label17 = nullptr;
    plat::TEdit* Edit16 = nullptr;
    plat::TLabel* Label18 = nullptr;
    plat::TLabel* Label19 = nullptr;
    plat::TEdit* Edit2 = nullptr;
    plat::TLabel* Label20 = nullptr;
    plat::TLabel* Label21 = nullptr;
    plat::TEdit* Edit3 = nullptr;
    plat::TLabel* Label22 = nullptr;
    plat::TLabel* Label23 = nullptr;
    plat::TEdit* Edit17 = nullptr;
    plat::TLabel* Label25 = nullptr;
    plat::TLabel* Label26 = nullptr;
    plat::TEdit* Edit18 = nullptr;
    plat::TLabel* Label27 = nullptr;
    plat::TLabel* Label28 = nullptr;
    plat::TEdit* Edit15 = nullptr;
    plat::TLabel* Label29 = nullptr;

public slots:
    void Label24Click(QObject* Sender);
    void FormCreate(QObject* Sender);
    void FormClose(QObject* Sender, plat::TCloseAction& Action);
    void EditChange(QObject* Sender);
    void EditKeyPress(QObject* Sender, QChar& Key);

private:
    bool FAcceptChange = false; // no conversion while the form is being loaded
    Ui::Form1* m_ui;
};

extern TForm1* Form1;

// Exact factors of the conversions (nearest extended values of 1/3600, 1/60, 1/1000000).
namespace distfactors {
using core::H;
using core::M;
using core::U;
} // namespace distfactors

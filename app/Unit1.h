// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The main window: eight distances kept in step, six constants, the About link.
// Error style of app/: the core's Failure becomes the error box's exception in one place, after its writes.
#include "controls.h"
#include "conversion.h"
#include "ui_Unit1.h"

class TAPropos;

// The form's controls are the members uic generates from its definition (Ui::Form1),
// under the names the definition gives them.
class TForm1 : public plat::TForm, public Ui::Form1 {
    Q_OBJECT
public:
    explicit TForm1(QWidget* owner);

    TAPropos* APropos1 = nullptr;

public slots:
    void Label24Click(QObject* Sender);
    void FormCreate(QObject* Sender);
    void FormClose(QObject* Sender, plat::TCloseAction& Action);
    void EditChange(QObject* Sender);
    void EditKeyPress(QObject* Sender, QChar& Key);

private:
    bool FAcceptChange = false; // no conversion while the form is being loaded
};

extern TForm1* Form1;

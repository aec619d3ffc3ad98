#include "Unit1.h"

#include "APropos.h"
#include "application.h"
#include "floattext.h"
#include "ui_Unit1.h"

#include <QIcon>

using plat::Extended;
using plat::TEdit;

TForm1* Form1 = nullptr;

namespace distfactors {
const Extended H = plat::MakeExtended(0x3FF3, 0x91A2B3C4D5E6F809ull);
const Extended M = plat::MakeExtended(0x3FF9, 0x8888888888888889ull);
const Extended U = plat::MakeExtended(0x3FEB, 0x8637BD05AF6C69B6ull);
} // namespace distfactors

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

TForm1::~TForm1()
{
    delete m_ui;
}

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

void TForm1::FormClose(QObject*, plat::TCloseAction&)
{
}

void TForm1::EditKeyPress(QObject*, QChar& Key)
{
    if (Key == u'.')
        Key = u',';
}

namespace {
Extended valueOf(const TEdit* edit)
{
    return plat::StrToFloat(edit->Text());
}

void write(TEdit* edit, Extended value)
{
    edit->SetText(plat::FloatToStr(value));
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

    using plat::Div;
    using plat::Mul;
    TEdit* source = nullptr;
    for (TEdit* edit : {Edit11, Edit12, Edit13, Edit14, Edit15, Edit16, Edit17, Edit18})
        if (Sender == edit) {
            source = edit;
            break;
        }
    if (!source)
        return;

    FAcceptChange = false;
    const Extended S = valueOf(source);

    // The hubs: light-years, light-days and light-seconds, kept in full precision;
    // each is either the source itself or computed by the step that writes it.
    Extended LY = source == Edit12 ? S : 0;
    Extended LD = source == Edit13 ? S : 0;
    Extended LS = source == Edit16 ? S : 0;

    // Targets go in this order, the source left out; every constant is parsed afresh,
    // in the order each formula names it, just before its own step.
    for (TEdit* target : {Edit12, Edit11, Edit13, Edit14, Edit15, Edit16, Edit17, Edit18}) {
        if (target == source)
            continue;
        if (target == Edit12) {
            if (source == Edit11) {
                const Extended parsec = valueOf(Edit6), lightYear = valueOf(Edit5);
                LY = Div(Mul(parsec, S), lightYear);
            } else if (source == Edit13) {
                LY = Div(S, valueOf(Edit3));
            } else if (source == Edit14 || source == Edit15 || source == Edit16) {
                const Extended year = valueOf(Edit3), day = valueOf(Edit2);
                LY = Div(Div(S, year), day);
                if (source == Edit14)
                    LY = Mul(LY, 3600.0L);
                else if (source == Edit15)
                    LY = Mul(LY, 60.0L);
            } else if (source == Edit17) {
                LY = Div(S, valueOf(Edit5));
            } else { // Edit18, millions of kilometres
                const Extended light = valueOf(Edit1), day = valueOf(Edit2), year = valueOf(Edit3);
                LY = Mul(Div(Div(Div(S, light), day), year), 1000000.0L);
            }
            write(Edit12, LY);
        } else if (target == Edit11) {
            const Extended lightYear = valueOf(Edit5), parsec = valueOf(Edit6);
            write(Edit11, Div(Mul(lightYear, LY), parsec));
        } else if (target == Edit13) {
            LD = Mul(valueOf(Edit3), LY);
            write(Edit13, LD);
        } else if (target == Edit14) {
            write(Edit14, Mul(Mul(valueOf(Edit2), LD), distfactors::H));
        } else if (target == Edit15) {
            write(Edit15, Mul(Mul(valueOf(Edit2), LD), distfactors::M));
        } else if (target == Edit16) {
            LS = Mul(valueOf(Edit2), LD);
            write(Edit16, LS);
        } else if (target == Edit17) {
            write(Edit17, Mul(valueOf(Edit5), LY));
        } else {
            write(Edit18, Mul(Mul(valueOf(Edit1), LS), distfactors::U));
        }
    }
}

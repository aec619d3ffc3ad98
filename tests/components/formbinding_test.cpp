// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Handlers and enumerated values named in a form definition: a handler the form's class
// lacks, or has with other parameters, and a misspelt value are reported when the form is
// loaded (and fail any test that loads it).
#include "case_name.h"
#include "controls.h"
#include "extctrls.h"

#include <QtGlobal>
#include <gtest/gtest.h>

namespace {

class ProbeForm : public plat::TForm {
    Q_OBJECT
public:
    using plat::TForm::TForm;
public slots:
    void Label1Click(QObject*) { }
    void EditChange(QObject*) { }
    void EditKeyPress(QObject*, QChar&) { }
    void WrongKeyPress(QObject*) { }
    void FormCreate(QObject*) { }
};

// The form, with one label and one edit bound as given, loaded as a definition would be.
struct Bound {
    const char* what;
    const char* onCreate;
    const char* labelClick;
    const char* editChange;
    const char* editKeyPress;
    QStringList missing;
};

QStringList g_warnings;
void Capture(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type == QtWarningMsg && text.startsWith(QLatin1String("No handler for ")))
        g_warnings << text;
}

class FormBinding : public ::testing::TestWithParam<Bound> { };

TEST_P(FormBinding, MissingHandlersAreReportedAtLoad)
{
    const Bound& c = GetParam();
    ProbeForm form;
    form.setObjectName(QStringLiteral("Probe"));
    auto* label = new plat::TLabel(&form);
    label->setObjectName(QStringLiteral("Label1"));
    auto* edit = new plat::TEdit(&form);
    edit->setObjectName(QStringLiteral("Edit1"));
    form.setProperty("OnCreate", QString::fromLatin1(c.onCreate));
    label->setProperty("OnClick", QString::fromLatin1(c.labelClick));
    edit->setProperty("OnChange", QString::fromLatin1(c.editChange));
    edit->setProperty("OnKeyPress", QString::fromLatin1(c.editKeyPress));

    EXPECT_EQ(plat::MissingHandlers(&form), c.missing);

    g_warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(Capture);
    form.AfterConstruction();
    qInstallMessageHandler(previous);
    // One warning for each, at load and before any event.
    EXPECT_EQ(g_warnings.size(), c.missing.size()) << g_warnings.join(u'\n').toStdString();
    for (const QString& m : c.missing)
        EXPECT_TRUE(g_warnings.join(u'\n').contains(m)) << m.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Bindings, FormBinding,
    ::testing::Values(
        Bound{"every handler present", "FormCreate", "Label1Click", "EditChange", "EditKeyPress", {}},
        Bound{"nothing bound", "", "", "", "", {}},
        Bound{"misspelt click handler",
              "FormCreate",
              "Label1Clik",
              "EditChange",
              "EditKeyPress",
              {QStringLiteral("Label1.OnClick = Label1Clik")}},
        Bound{"key handler without the key", "", "", "", "WrongKeyPress", {QStringLiteral("Edit1.OnKeyPress = WrongKeyPress")}},
        Bound{"change bound to a key handler", "", "", "EditKeyPress", "", {QStringLiteral("Edit1.OnChange = EditKeyPress")}},
        Bound{"creation handler missing", "FormShow", "Label1Click", "", "", {QStringLiteral("Probe.OnCreate = FormShow")}}),
    fixture::NamedByWhat());

// An enumerated value of a form definition that is misspelt is reported as the
// definition loads (and so fails any test that loads it); the property keeps its default.
struct Spelt {
    const char* what;
    bool onBevel; // a TBevel's property, else the form's
    const char* property;
    const char* value;
    const char* warning; // nullptr: a known value, kept as given
    const char* kept;
};

QStringList g_unknown;
void CaptureUnknown(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type == QtWarningMsg && text.startsWith(QLatin1String("Unknown ")))
        g_unknown << text;
}

class FormValue : public ::testing::TestWithParam<Spelt> { };

TEST_P(FormValue, MisspeltValuesAreReportedAtLoad)
{
    const Spelt& c = GetParam();
    ProbeForm form;
    auto* bevel = new plat::TBevel(&form);
    QObject* owner = c.onBevel ? static_cast<QObject*>(bevel) : &form;
    const char* property = c.property;

    g_unknown.clear();
    const QtMessageHandler previous = qInstallMessageHandler(CaptureUnknown);
    owner->setProperty(property, QString::fromLatin1(c.value));
    qInstallMessageHandler(previous);

    if (c.warning) {
        ASSERT_EQ(g_unknown.size(), 1) << g_unknown.join(u'\n').toStdString();
        EXPECT_TRUE(g_unknown.front().startsWith(QLatin1String(c.warning))) << g_unknown.front().toStdString();
    } else {
        EXPECT_TRUE(g_unknown.isEmpty()) << g_unknown.join(u'\n').toStdString();
    }
    EXPECT_EQ(owner->property(property).toString(), QLatin1String(c.kept));
}

INSTANTIATE_TEST_SUITE_P(
    Values, FormValue,
    ::testing::Values(
        Spelt{"dialog border", false, "BorderStyle", "bsDialog", nullptr, "bsDialog"},
        Spelt{"misspelt border", false, "BorderStyle", "bsDialgo", "Unknown border style bsDialgo on ", "bsSizeable"},
        Spelt{"centred position", false, "Position", "poScreenCenter", nullptr, "poScreenCenter"},
        Spelt{"misspelt position", false, "Position", "poScreenCentre", "Unknown position poScreenCentre on ", "poDesigned"},
        Spelt{"bevel shape", true, "Shape", "bsTopLine", nullptr, "bsTopLine"},
        Spelt{"misspelt bevel shape", true, "Shape", "bsTopline", "Unknown bevel shape bsTopline on ", "bsBox"},
        Spelt{"bevel style", true, "Style", "bsRaised", nullptr, "bsRaised"},
        Spelt{"misspelt bevel style", true, "Style", "bsRasied", "Unknown bevel style bsRasied on ", "bsLowered"},
        Spelt{"misspelt font pitch", false, "FontPitch", "fpFixd", "Unknown font pitch fpFixd", "fpDefault"},
        Spelt{"misspelt font style", false, "FontStyle", "[fsBold, fsItalc]", "Unknown font style fsItalc", "[fsBold]"}),
    fixture::NamedByWhat());

} // namespace

#include "formbinding_test.moc"

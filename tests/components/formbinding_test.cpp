// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Handlers named in a form definition: one the form's class lacks, or has with other
// parameters, is reported when the form is loaded (and fails any test that loads it).
#include "case_name.h"
#include "controls.h"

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

} // namespace

#include "formbinding_test.moc"

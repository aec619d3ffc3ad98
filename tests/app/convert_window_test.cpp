// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// vantorel-convert against the window's own texts: the same command line is typed into
// the real form (offscreen) and run as a process; both give the same eight texts, or the
// error box's text on standard error.
#include "case_name.h"
#include "child_processes.h"
#include "converter_run.h"
#include "formfixture.h"
#include "locale_env.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace {
using namespace convtest;

const char* const kConstantEdits[] = {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6"};

// The window, built under the given environment as the application reads it.
class Window {
public:
    explicit Window(const std::vector<Env>& env) : m_env(settings(env))
    {
        plat::LoadFormatSettings();
        m_savedBox = plat::TApplication::MessageBox();
        plat::TApplication::MessageBox() = [this](const QString&, const QString& text) { boxes << text; };
        form = std::make_unique<TForm1>(nullptr);
        form->AfterConstruction();
    }
    ~Window()
    {
        form.reset();
        plat::TApplication::MessageBox() = m_savedBox;
        m_env.reset();
        plat::LoadFormatSettings();
    }
    plat::TEdit* edit(const char* name) const { return form->findChild<plat::TEdit*>(QString::fromLatin1(name)); }

    std::unique_ptr<TForm1> form;
    QStringList boxes;

private:
    static std::vector<std::pair<const char*, const char*>> settings(const std::vector<Env>& env)
    {
        std::vector<std::pair<const char*, const char*>> out;
        for (const Env& v : env)
            out.emplace_back(v.variable, v.value);
        return out;
    }
    std::optional<fixture::LocaleEnv> m_env;
    plat::MessageBoxHook m_savedBox;
};

class AgainstTheWindow : public ::testing::TestWithParam<WindowCase> { };

TEST_P(AgainstTheWindow, SameTextsOrSameMessage)
{
    SKIP_WITHOUT_CHILD_PROCESSES();
    const WindowCase& c = GetParam();
    QStringList args;
    for (const auto& [index, text] : c.constants) {
        if (c.separateForm)
            args << kConstantOptions[index] << QString::fromUtf8(text);
        else
            args << QString::fromLatin1(kConstantOptions[index]) + u'=' + QString::fromUtf8(text);
    }
    if (c.dashDash)
        args << QStringLiteral("--");
    args << QString::fromUtf8(c.value) << kLabels[c.unit];

    QString expectedOut, expectedErr;
    int expectedStatus;
    {
        Window w(c.env);
        // A constant not given is the window's default retyped in the locale's notation
        // (its form text assumes a comma); a given one is typed as it is.
        for (const char* name : kConstantEdits) {
            plat::TEdit* constant = w.edit(name);
            constant->SetText(constant->Text().replace(u',', plat::FormatSettings().DecimalSeparator));
        }
        for (const auto& [index, text] : c.constants)
            w.edit(kConstantEdits[index])->SetText(QString::fromUtf8(text));
        plat::TEdit* source = w.edit(fixture::kDistanceEdits[c.unit]);
        source->SetText(QStringLiteral("\x01")); // so that typing the value is a change
        w.boxes.clear();
        source->SetText(QString::fromUtf8(c.value));
        if (w.boxes.isEmpty()) {
            for (int u = 0; u < 8; ++u)
                expectedOut += QString::fromLatin1(kLabels[u]) + u'\t' + w.edit(fixture::kDistanceEdits[u])->Text() + u'\n';
            expectedStatus = 0;
        } else {
            ASSERT_EQ(w.boxes.size(), 1);
            expectedErr = w.boxes.front() + u'\n';
            expectedStatus = 1;
        }
    }
    const Outcome r = runConverter(args, c.env);
    SCOPED_TRACE(args.join(u' ').toStdString());
    EXPECT_EQ(r.status, expectedStatus);
    EXPECT_EQ(r.out, expectedOut);
    EXPECT_EQ(r.err, expectedErr);
}

INSTANTIATE_TEST_SUITE_P(CommandLines, AgainstTheWindow, ::testing::ValuesIn(kWindowCases), fixture::NamedByWhat());

} // namespace

// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What the fields show and which changes convert: where a written text is shown from,
// a change that leaves the same text, loading the form, and the error box's text.
#include "formfixture.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <cstring>

namespace {
// Counts the calls of one handler named in a form definition while it lives: all of
// them, and those whose sender is a given control.
class HandlerCount {
public:
    explicit HandlerCount(const char* handler, QObject* sender = nullptr) : m_saved(plat::HandlerCalls())
    {
        plat::HandlerCalls()
            = [this, sender, name = QString::fromLatin1(handler)](QObject*, const QString& called, QObject* from) {
                  if (called == name && (!sender || from == sender))
                      ++calls;
              };
    }
    ~HandlerCount() { plat::HandlerCalls() = m_saved; }
    int calls = 0;

private:
    plat::HandlerCallHook m_saved;
};
} // namespace

struct WrittenCase {
    const char* source;
    const char* typed;
    const char* thenAtStart; // typed after Home, or nullptr
    const char* target;
    const char* shown; // the target's whole text, shown from its first character
};

TEST_F(FormFixture, WrittenTextShowsFromItsFirstCharacterAndTheTypedFieldKeepsItsCaret)
{
    const WrittenCase cases[] = {
        {"Edit14", "1", nullptr, "Edit12", "0,000114077116130504"},
        {"Edit12", "1E4900", nullptr, "Edit11", "3,06644365258284E4899"},
        {"Edit12", "1E-4900", "-", "Edit11", "-3,06644365258284E-4901"},
    };
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    for (const WrittenCase& c : cases) {
        SCOPED_TRACE(c.typed);
        plat::TEdit* source = edit(c.source);
        plat::TEdit* target = edit(c.target);
        // Narrow enough that the text cannot fit whatever the font.
        target->resize(60, target->height());
        source->setFocus();
        source->selectAll();
        QTest::keyClicks(source, c.typed);
        int caret = source->Text().size();
        if (c.thenAtStart) {
            QTest::keyClick(source, Qt::Key_Home);
            QTest::keyClicks(source, c.thenAtStart);
            caret = int(std::strlen(c.thenAtStart));
        }
        ASSERT_EQ(target->Text(), c.shown);
        ASSERT_GT(target->fontMetrics().horizontalAdvance(target->Text()), target->width());
        EXPECT_EQ(source->cursorPosition(), caret) << "the typed field keeps the user's caret";
        EXPECT_EQ(target->cursorPosition(), 0);
        EXPECT_FALSE(target->hasSelectedText());
        // What is drawn: once painted, the caret before the first character is at the
        // field's left, not scrolled out of view.
        target->repaint();
        EXPECT_LE(target->inputMethodQuery(Qt::ImCursorRectangle).toRect().left(), 4);
        EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'|').toStdString();
    }
}

struct SameTextCase {
    const char* edit;
    int selectFrom, selectLength; // typed over with its own text
    bool paste; // inserted at once, as a paste does
    const char* lightDays; // j-l afterwards, or nullptr
};

TEST_F(FormFixture, EveryUserChangeConvertsEvenWhenTheTextComesOutTheSame)
{
    edit("Edit3")->SetText("365");
    const SameTextCase cases[] = {
        {"Edit12", 0, 1, false, "365"}, // the year of 365 days takes effect
        {"Edit14", 3, 1, false, nullptr},
        {"Edit11", 0, 17, true, nullptr},
    };
    for (const SameTextCase& c : cases) {
        SCOPED_TRACE(c.edit);
        plat::TEdit* e = edit(c.edit);
        const QString before = e->Text();
        e->setSelection(c.selectFrom, c.selectLength);
        const QString same = e->selectedText();
        HandlerCount conversions("EditChange", e);
        if (c.paste)
            e->insert(same);
        else
            QTest::keyClicks(e, same);
        EXPECT_EQ(e->Text(), before);
        EXPECT_EQ(conversions.calls, 1);
        if (c.lightDays) {
            EXPECT_EQ(text("Edit13"), c.lightDays);
        }
    }
    EXPECT_TRUE(boxes.isEmpty());

    // A program write of the same text is no change at all.
    HandlerCount calls("EditChange");
    edit("Edit11")->SetText(text("Edit11"));
    EXPECT_EQ(calls.calls, 0);
}

TEST(FormLoading, RunsNoConversion)
{
    HandlerCount count("EditChange");
    TForm1 form(nullptr);
    EXPECT_EQ(count.calls, 0);
    for (const char* name : fixture::kDistanceEdits)
        EXPECT_EQ(form.findChild<plat::TEdit*>(name)->Text(), "1") << name;
    // The count sees the change events that do reach the handler.
    form.findChild<plat::TEdit*>("Edit12")->SetText("2");
    EXPECT_EQ(count.calls, 1);
}

TEST_F(FormFixture, ErrorBoxShowsItsMessageAsPlainText)
{
    plat::TApplication::MessageBox() = savedBox; // the real box
    const char* const typed[] = {"<b>1</b>", "<i>2", "a&amp;b", "<a href=\"x\">3</a>"};
    for (const char* text : typed) {
        SCOPED_TRACE(text);
        const QString expected = u'\'' + QString::fromUtf8(text) + QStringLiteral("' n'est pas une valeur flottante correcte.");
        QString title, shown;
        Qt::TextFormat format = Qt::AutoText, labelFormat = Qt::AutoText;
        // Looks at the box once it runs, then closes it.
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            watch.stop();
            title = box->windowTitle();
            shown = box->text();
            format = box->textFormat();
            if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
                labelFormat = label->textFormat();
            box->accept();
        });
        watch.start(5);
        plat::TEdit* e = edit("Edit12");
        e->selectAll();
        e->insert(QString::fromUtf8(text));
        EXPECT_EQ(title, "Vantorel");
        EXPECT_EQ(shown, expected);
        EXPECT_EQ(format, Qt::PlainText);
        EXPECT_EQ(labelFormat, Qt::PlainText);
    }
}

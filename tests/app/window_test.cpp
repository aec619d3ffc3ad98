// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The window as the form definition declares it, and the keyboard behaviour.
#include "formfixture.h"
#include "locale_env.h"

#include "AboutDlg.h"

#include <QAccessible>
#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

// Checks the built form against literal sizes, captions and handler names, then drives it with key
// presses, a locale change, accessibility queries and a new application font. The tests work on
// the fixture's form and reach its edits by object name; boxes holds the error messages raised
// meanwhile. The layout test runs over the kRows table. The locale and the application font belong
// to the whole process, so the tests that change them put them back before they end.
TEST_F(FormFixture, WindowIsFixedCentredAndCaptioned)
{
    EXPECT_EQ(form->objectName(), "Form1");
    EXPECT_EQ(form->windowTitle(), "Vantorel");
    EXPECT_EQ(form->size(), QSize(289, 252));
    // Equal minimum and maximum sizes are what keep the user from resizing the window.
    EXPECT_EQ(form->minimumSize(), QSize(289, 252));
    EXPECT_EQ(form->maximumSize(), QSize(289, 252));
    const Qt::WindowFlags flags = form->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowSystemMenuHint);
    EXPECT_TRUE(form->windowIcon().availableSizes().contains(QSize(32, 32)));
    form->show();
    const QRect screen = form->screen()->availableGeometry();
    // Centres are whole pixels: a width of 289 puts the centre 144 right of the left edge. Two
    // pixels of slack absorb such rounding.
    EXPECT_LE(std::abs(form->geometry().center().x() - screen.center().x()), 2);
    EXPECT_LE(std::abs(form->geometry().center().y() - screen.center().y()), 2);
}

TEST_F(FormFixture, DistancesPageIsInFront)
{
    // The distance rows sit on TabSheet2 and the constants on TabSheet1, as kRows spells out
    // below.
    EXPECT_EQ(form->PageControl1->ActivePage(), form->TabSheet2);
    EXPECT_EQ(form->PageControl1->tabText(0), "Distances");
    EXPECT_EQ(form->PageControl1->tabText(1), "Unités");
    EXPECT_EQ(form->PageControl1->geometry(), QRect(0, 0, 289, 236));
}

TEST_F(FormFixture, AboutLabel)
{
    plat::TLabel* about = form->Label24;
    EXPECT_EQ(about->Caption(), "About ");
    // The label fills the bottom strip: 239 + 13 gives the form's height of 252, and the page
    // control above ends at 236.
    EXPECT_EQ(about->geometry(), QRect(0, 239, 289, 13));
    EXPECT_TRUE(about->alignment() & Qt::AlignRight);
    EXPECT_EQ(about->fontColor(), QColor(Qt::blue));
    EXPECT_EQ(about->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(about->onClickName(), "Label24Click");
}

// One line of a page: caption, edit and unit. The names are object names to look up, the texts are
// UTF-8, and distance selects both the page and whether a change handler is expected.
struct Row {
    int top;
    const char* caption;
    const char* captionText;
    const char* edit;
    const char* unit;
    const char* unitText;
    bool distance;
};

// Tops go up in steps of 25 and start again at 5 for the constants page.
const Row kRows[] = {
    {5, "Label9", "Parsec :", "Edit11", "Label10", "pc", true},
    {30, "Label11", "Années lumière :", "Edit12", "Label12", "a-l", true},
    {55, "Label13", "Jours lumière :", "Edit13", "Label14", "j-l", true},
    {80, "Label15", "Heures lumière :", "Edit14", "Label16", "h-l", true},
    {105, "Label28", "Minutes lumière :", "Edit15", "Label29", "min-l", true},
    {130, "Label17", "Secondes lumière :", "Edit16", "Label18", "s-l", true},
    {155, "Label23", "Unités astronomique :", "Edit17", "Label25", "ua", true},
    {180, "Label26", "Millions de kilomètres", "Edit18", "Label27", "Mkm", true},
    {5, "Label1", "Vitesse de la lumière :", "Edit1", "Label2", "Km/s", false},
    {30, "Label19", "Jour :", "Edit2", "Label20", "s", false},
    {55, "Label21", "Année :", "Edit3", "Label22", "jours", false},
    {80, "Label3", "Unité astronomique (ua) :", "Edit4", "Label8", "km", false},
    {105, "Label4", "Année lumière (a-l) :", "Edit5", "Label5", "ua", false},
    {130, "Label6", "Parsec (pc) :", "Edit6", "Label7", "ua", false},
};

TEST_F(FormFixture, EveryRowIsInPlaceWithItsBindings)
{
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.edit);
        plat::TEdit* e = edit(row.edit);
        auto* caption = form->findChild<plat::TLabel*>(row.caption);
        auto* unit = form->findChild<plat::TLabel*>(row.unit);
        // The pointers are dereferenced below, so a missing control ends the test here; the trace
        // names the row.
        ASSERT_TRUE(e && caption && unit);
        EXPECT_EQ(e->parentWidget(), row.distance ? form->TabSheet2 : form->TabSheet1);
        EXPECT_EQ(e->geometry(), QRect(125, row.top, 121, 21));
        // Both labels start 5 pixels below the top of their edit: the row at 30 has its labels at
        // 35.
        EXPECT_EQ(caption->pos(), QPoint(5, row.top + 5));
        EXPECT_EQ(unit->pos(), QPoint(250, row.top + 5));
        EXPECT_EQ(caption->Caption(), QString::fromUtf8(row.captionText));
        EXPECT_EQ(unit->Caption(), QString::fromUtf8(row.unitText));
        // Edits on the constants page have no change handler, so typing there starts no
        // conversion; the key handler is bound on both pages.
        EXPECT_EQ(e->onChangeName(), row.distance ? "EditChange" : "");
        EXPECT_EQ(e->onKeyPressName(), "EditKeyPress");
        // Screen readers announce each field by its caption and unit.
        EXPECT_EQ(caption->buddy(), e);
        QString name = caption->Caption();
        // "Parsec :" is announced as "Parsec", while "Millions de kilomètres" has no colon and
        // stays whole.
        if (name.endsWith(" :"))
            name.chop(2);
        EXPECT_EQ(e->accessibleName(), name);
        EXPECT_EQ(e->accessibleDescription(), unit->Caption());
    }
}

TEST_F(FormFixture, TabWalksEachPageTopToBottom)
{
    form->show();
    QApplication::setActiveWindow(form);
    // Without an active window focusWidget() is null, and the key clicks below would have no
    // target.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    const auto& distances = fixture::kDistanceEdits;
    edit(distances[0])->setFocus();
    for (int i = 1; i < core::kUnitCount; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), distances[i]);
    }
    // An edit on a hidden page cannot hold the focus, so the page is switched before Edit1 gets
    // it.
    form->PageControl1->setCurrentWidget(form->TabSheet1);
    const QStringList constants = {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6"};
    edit("Edit1")->setFocus();
    for (int i = 1; i < constants.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), constants[i]);
    }
}

TEST_F(FormFixture, TypedFullStopBecomesCommaAndEachKeystrokeConverts)
{
    // One edit with a change handler and one without: the full stop must be replaced in both.
    for (const char* name : {"Edit12", "Edit3"}) {
        SCOPED_TRACE(name);
        plat::TEdit* e = edit(name);
        QStringList seen;
        QObject::connect(e, &QLineEdit::textChanged, form, [&seen](const QString& t) { seen << t; });
        // With everything selected, the first key replaces the old text, so the first change seen
        // is "2".
        e->selectAll();
        QTest::keyClicks(e, "2.5");
        EXPECT_EQ(e->Text(), "2,5");
        // "2." never appears: the character is swapped before it is inserted, not corrected
        // afterwards.
        EXPECT_EQ(seen, QStringList({"2", "2,", "2,5"}));
    }
    EXPECT_EQ(text("Edit13"), "913,125"); // 2.5 light-years of 365.25 days; the new year length is not used yet
    // The unfinished "2," also went through the change handler, and it raised no error box.
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(FormFixture, PastedFullStopIsKept)
{
    plat::TEdit* e = edit("Edit12");
    e->selectAll();
    // insert() changes the text without a key event, so the key handler gets no chance to swap the
    // full stop, and the conversion rejects it while the comma is the separator.
    e->insert("1.5");
    EXPECT_EQ(e->Text(), "1.5");
    EXPECT_EQ(boxes, QStringList({"'1.5' n'est pas une valeur flottante correcte."}));
}

TEST_F(FormFixture, LocaleChangeIsTakenUpByLaterConversionsOnly)
{
    QEvent change(QEvent::LocaleChange);
    {
        // Lives only to the end of the inner block, so that the second event below finds the
        // earlier locale again.
        const fixture::LocaleEnv english("en_US.UTF-8", nullptr, nullptr);
        // sendEvent delivers before it returns, so the new separator can be checked on the next
        // line.
        QCoreApplication::sendEvent(QCoreApplication::instance(), &change);
        EXPECT_EQ(plat::FormatSettings().DecimalSeparator, u'.');
        EXPECT_EQ(text("Edit11"), "0,306644365258284") << "texts on screen keep their form";
        edit("Edit12")->SetText("2");
        // Once the point is the separator, the year length still written with a comma no longer
        // reads as a number.
        EXPECT_EQ(boxes, QStringList({"'365,25' n'est pas une valeur flottante correcte."}));
        // Two light-years give twice the figure above, now written with a point, in spite of the
        // error box.
        EXPECT_EQ(text("Edit11"), "0.613288730516568");
    }
    // Leaving the block does not refresh the settings by itself; this event brings the comma back
    // for the tests that follow.
    QCoreApplication::sendEvent(QCoreApplication::instance(), &change);
    EXPECT_EQ(plat::FormatSettings().DecimalSeparator, u',');
}

// What a screen reader is told: the main window is a window (a dialog only for the About
// box), and the About label is a link with a press action bound to F1.
TEST_F(FormFixture, ScreenReadersSeeAWindowAndAPressableAboutLink)
{
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(form);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->role(), QAccessible::Window);
    EXPECT_EQ(window->text(QAccessible::Name), "Vantorel");

    QAccessibleInterface* about = QAccessible::queryAccessibleInterface(form->Label24);
    ASSERT_TRUE(about && about->actionInterface());
    EXPECT_EQ(about->role(), QAccessible::Link);
    EXPECT_EQ(about->text(QAccessible::Name), "About ");
    // Tab does not stop at the link, which leaves F1 as its keyboard route.
    EXPECT_FALSE(about->state().focusable);
    QAccessibleActionInterface* actions = about->actionInterface();
    EXPECT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    EXPECT_EQ(actions->keyBindingsForAction(QAccessibleActionInterface::pressAction()), QStringList({"F1"}));

    // A caption label stays a label that names its edit.
    QAccessibleInterface* caption = QAccessible::queryAccessibleInterface(form->Label11);
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->role(), QAccessible::StaticText);
    // Passes with no action interface at all, or with one that offers no press.
    EXPECT_FALSE(caption->actionInterface()
                 && caption->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    QAccessibleInterface* edit = QAccessible::queryAccessibleInterface(form->Edit12);
    const auto labelled = edit->relations(QAccessible::Label); // (its label, Label): AT-SPI's "labelled by"
    ASSERT_EQ(labelled.size(), 1);
    EXPECT_EQ(labelled.front().first->object(), form->Label11);

    TAbout* dialog = nullptr;
    // topLevelWidgets() lists hidden windows too, so the About box is found without being opened.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<TAbout*>(w))
            dialog = d;
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(dialog)->role(), QAccessible::Dialog);
}

// A desktop (or its platform theme) may set the application's font while the program
// runs: the window keeps the faces its definition gives.
TEST_F(FormFixture, WindowKeepsItsFontWhenTheApplicationFontChanges)
{
    const QFont saved = QApplication::font();
    const QFont savedBox = QApplication::font("QMessageBox");
    // Qt hands a new application font to the widgets only while its loop runs.
    QTimer::singleShot(0, [] {
        QFont desktop(QStringLiteral("DejaVu Sans"));
        // Differs from the form's 11 pixels, so a font that leaked in would show.
        desktop.setPixelSize(17);
        QApplication::setFont(desktop);
        QTimer::singleShot(0, [] { QApplication::exit(0); }); // after the font has gone round
    });
    QApplication::exec();

    // These checks are EXPECTs, not ASSERTs, so a failure still reaches the lines that restore the
    // fonts.
    EXPECT_EQ(form->Font().Name(), "MS Sans Serif");
    // A negative height is a character height in pixels: -11 matches the pixel size of 11 checked
    // below.
    EXPECT_EQ(form->Font().Height(), -11);
    for (const QWidget* control : std::initializer_list<const QWidget*>{form, form->Label9, form->Edit11, form->Label24}) {
        EXPECT_EQ(control->font().family(), "MS Sans Serif") << control->objectName().toStdString();
        EXPECT_EQ(control->font().pixelSize(), 11) << control->objectName().toStdString();
    }

    QApplication::setFont(saved); // clears the fonts set by class: they are put back
    for (const char* qtBuilt : {"QMessageBox", "QMenu", "QTipLabel"})
        QApplication::setFont(savedBox, qtBuilt);
}

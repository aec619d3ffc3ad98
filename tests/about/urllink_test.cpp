// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The hyperlink label: its two looks, its handlers and what a click opens.
#include "aboutsupport.h"

#include <QFontInfo>
#include <QTest>
#include <vector>

#include "URLLink.h"

using plat::TFont;

namespace {

// One starting font for a label. The text in what only names the case in a failure message.
struct FontCase {
    const char* what;
    const char* name;
    // A negative value is the character height in pixels, so -11 draws at 11 pixels; a positive
    // one, such as 18, is a cell height.
    int height;
    plat::TFontPitch pitch;
    plat::TFontStyles style;
    QColor color;
    plat::TFontCharset charset;
};

// Between them the rows vary all six properties, so one that is forgotten when the font is put
// back shows up. Other tests pick rows 0 and 1 by index, so the order matters.
const FontCase kStartFonts[] = {
    {"a face of its own", "Arial", -12, plat::TFontPitch::fpDefault, 0, QColor(Qt::blue), plat::ANSI_CHARSET},
    {"every style, fixed pitch", "Courier New", -15, plat::TFontPitch::fpFixed,
     plat::fsBold | plat::fsItalic | plat::fsUnderline | plat::fsStrikeOut, QColor(200, 10, 20), plat::SYMBOL_CHARSET},
    {"variable pitch, cell height", "Times New Roman", 18, plat::TFontPitch::fpVariable, plat::fsItalic, QColor(Qt::darkGreen),
     plat::DEFAULT_CHARSET},
};

// Sets every property on the font passed in. Given link.Font(), it changes the label itself and
// not a copy.
void Apply(TFont& f, const FontCase& c)
{
    f.SetName(QString::fromLatin1(c.name));
    f.SetHeight(c.height);
    f.SetPitch(c.pitch);
    f.SetStyle(c.style);
    f.SetColor(c.color);
    f.SetCharset(c.charset);
}

// A focus look unlike any starting font.
void UseLoudFocus(TURLLink& link)
{
    // May be a local: SetFocusFont copies the values into the font the link owns, as
    // FocusFontKeepsItsOwnObject checks.
    TFont focus;
    focus.SetName(QStringLiteral("Verdana"));
    focus.SetHeight(-20);
    focus.SetStyle(plat::fsUnderline);
    focus.SetColor(Qt::magenta);
    link.SetFocusFont(focus);
}

} // namespace

TEST(URLLinkLook, PointerOverAndAwayGivesBackTheFontItHad)
{
    for (const FontCase& c : kStartFonts) {
        SCOPED_TRACE(c.what);
        TURLLink link;
        link.SetCaption(QStringLiteral("vantorel.example.org"));
        Apply(link.Font(), c);
        UseLoudFocus(link);
        // Font() gives the live object, which changes under the pointer. Only a copy made now can
        // be compared after the leave.
        const auto before = Snapshot(link.Font());
        // The look exists twice, as the plat font and as the Qt font and palette used for drawing.
        // Both have to come back, so both are kept.
        const QFont drawnBefore = link.font();
        const QColor inkBefore = link.palette().color(QPalette::WindowText);

        PointerEnters(&link);
        EXPECT_EQ(link.Font(), link.FocusFont());
        EXPECT_TRUE(link.font().underline());
        EXPECT_EQ(link.palette().color(QPalette::WindowText), QColor(Qt::magenta));

        PointerLeaves(&link);
        EXPECT_EQ(link.Font(), *before);
        EXPECT_EQ(link.font(), drawnBefore);
        EXPECT_EQ(link.palette().color(QPalette::WindowText), inkBefore);
    }
}

TEST(URLLinkLook, FontFollowedFromTheFormComesBackEqual)
{
    plat::TForm form;
    form.Font().SetName(QStringLiteral("Arial"));
    form.Font().SetHeight(-14);
    form.Font().SetCharset(plat::ANSI_CHARSET);
    auto* link = new TURLLink(&form);
    EXPECT_EQ(link->Font(), form.Font()); // a new label follows its form
    const auto before = Snapshot(link->Font());
    PointerEnters(link);
    PointerLeaves(link);
    EXPECT_EQ(link->Font(), *before);
}

// The leave puts back the whole font held before the enter and doesn't merge later edits. A font
// change made while the pointer is over the label is therefore lost.
TEST(URLLinkLook, ChangeMadeWhileOverIsUndoneOnLeave)
{
    TURLLink link;
    Apply(link.Font(), kStartFonts[0]);
    const auto before = Snapshot(link.Font());
    PointerEnters(&link);
    link.Font().SetName(QStringLiteral("Courier New"));
    link.Font().SetStyle(plat::fsBold | plat::fsStrikeOut);
    link.Font().SetColor(Qt::red);
    link.Font().SetHeight(-30);
    PointerLeaves(&link);
    EXPECT_EQ(link.Font(), *before);
}

TEST(URLLinkLook, FocusFontNeverSetShowsThePlatformDefault)
{
    TURLLink link;
    // This row differs from the defaults in face, height, pitch, style, colour and charset, so a
    // focus font copied from the label couldn't pass for the default one.
    Apply(link.Font(), kStartFonts[1]);
    const TFont defaults;
    EXPECT_EQ(link.FocusFont(), defaults); // not a copy of the label's font
    PointerEnters(&link);
    EXPECT_EQ(link.Font(), defaults);
    EXPECT_EQ(link.Font().Name(), "MS Sans Serif");
    EXPECT_EQ(link.Font().Height(), -11);
    EXPECT_EQ(link.Font().Style(), 0u);
    EXPECT_EQ(link.Font().Charset(), plat::DEFAULT_CHARSET);
    EXPECT_EQ(link.font().pixelSize(), 11);
}

TEST(URLLinkLook, FocusFontKeepsItsOwnObject)
{
    TURLLink link;
    // Kept to show that SetFocusFont fills the existing object: the address must be the same
    // afterwards, so references to it stay valid.
    const TFont* owned = &link.FocusFont();
    TFont given;
    Apply(given, kStartFonts[0]);
    given.SetStyle(plat::fsUnderline);
    link.SetFocusFont(given);
    EXPECT_EQ(&link.FocusFont(), owned);
    EXPECT_EQ(link.FocusFont(), given);

    // Changes the source after it was handed over. The hover must still show Arial, -12 and blue
    // from row 0, with the underline set above.
    given.SetName(QStringLiteral("Courier New"));
    given.SetHeight(-40);
    given.SetColor(Qt::red);
    PointerEnters(&link);
    EXPECT_EQ(link.Font().Name(), "Arial");
    EXPECT_EQ(link.Font().Height(), -12);
    EXPECT_EQ(link.Font().Color(), QColor(Qt::blue));
    EXPECT_EQ(link.Font().Style(), unsigned(plat::fsUnderline));
}

TEST(URLLinkLook, HandlersRunAfterTheFontChangeWithTheLabelAsSender)
{
    TURLLink link;
    Apply(link.Font(), kStartFonts[0]);
    UseLoudFocus(link);
    // Holds what a handler sees at the moment it runs. The face comes from the plat font and the
    // underline from the Qt font, so a handler called before either was switched would record the
    // old look.
    struct Call {
        const char* event;
        QObject* sender;
        QString face;
        bool underlined;
    };
    std::vector<Call> calls;
    link.SetOnMouseEnter([&](QObject* s) { calls.push_back({"enter", s, link.Font().Name(), link.font().underline()}); });
    link.SetOnMouseLeave([&](QObject* s) { calls.push_back({"leave", s, link.Font().Name(), link.font().underline()}); });

    PointerEnters(&link);
    PointerLeaves(&link);
    // Stops the test here if a call is missing, since the lines below index the vector.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_STREQ(calls[0].event, "enter");
    EXPECT_EQ(calls[0].sender, &link);
    EXPECT_EQ(calls[0].face, "Verdana");
    EXPECT_TRUE(calls[0].underlined);
    EXPECT_STREQ(calls[1].event, "leave");
    EXPECT_EQ(calls[1].sender, &link);
    EXPECT_EQ(calls[1].face, "Arial");
    EXPECT_FALSE(calls[1].underlined);
}

TEST(URLLinkLook, AutoSizedLabelFitsEachLook)
{
    TURLLink link;
    link.show();
    link.SetCaption(QStringLiteral("vantorel.example.org"));
    Apply(link.Font(), kStartFonts[0]);
    link.setAutoSize(true);
    UseLoudFocus(link);
    // Taken before the pointer enters, as the size that the leave must restore exactly.
    const QSize normal = link.size();
    PointerEnters(&link);
    EXPECT_GT(link.width(), normal.width()); // 20 pixels against 12
    EXPECT_EQ(link.size(), link.sizeHint());
    PointerLeaves(&link);
    EXPECT_EQ(link.size(), normal);
}

// The other tests send the enter and leave events themselves; here Qt derives them from pointer
// moves, which also shows that one crossing isn't reported twice.
TEST(URLLinkLook, RealPointerMovesDeliverOneEnterAndOneLeave)
{
    QWidget window;
    window.resize(300, 100);
    auto* link = new TURLLink(&window);
    // The label covers x 10 to 159 and y 10 to 29, so (20, 15) is over it and (250, 80) is
    // outside.
    link->setGeometry(10, 10, 150, 20);
    link->SetCaption(QStringLiteral("vantorel.example.org"));
    UseLoudFocus(*link);
    int enters = 0, leaves = 0;
    link->SetOnMouseEnter([&](QObject*) { ++enters; });
    link->SetOnMouseLeave([&](QObject*) { ++leaves; });
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Starts from a known place outside the label, wherever the pointer was before, so the next
    // move is a real entry.
    QTest::mouseMove(&window, QPoint(250, 80));
    QTest::mouseMove(&window, QPoint(20, 15));
    EXPECT_TRUE(link->font().underline());
    QTest::mouseMove(&window, QPoint(250, 80));
    EXPECT_FALSE(link->font().underline());
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(leaves, 1);
}

// ---- clicks ---------------------------------------------------------------------------

namespace {

// Stands for a label whose click handler was in place when the link took over OnClick.
class ChainedLink : public TURLLink {
public:
    // Fills the saved handler directly, before any click can arrive.
    explicit ChainedLink(plat::TNotifyEvent before) { FSavedClick = std::move(before); }
};

// The address part has 19 characters and the filler 281, which makes 300, well over the 255 that
// reach the shell.
const QString kLong300 = QStringLiteral("http://example.org/") + QString(281, u'a');

// One link with one way of binding a click handler. The expected list covers two clicks, so a link
// that opens appears in it twice.
struct ClickCase {
    const char* what;
    QString link;
    enum Binding { None, CodeAfter, ByName } binding;
    QStringList opened; // after two clicks
};

const ClickCase kClicks[] = {
    {"link and no handler opens on each click",
     QStringLiteral("http://vantorel.example.org/"),
     ClickCase::None,
     {QStringLiteral("http://vantorel.example.org/"), QStringLiteral("http://vantorel.example.org/")}},
    {"handler assigned in code replaces the link", QStringLiteral("http://vantorel.example.org/"), ClickCase::CodeAfter, {}},
    {"handler bound by name replaces the link", QStringLiteral("http://vantorel.example.org/"), ClickCase::ByName, {}},
    {"300 characters reach the shell as 255", kLong300, ClickCase::None, {kLong300.left(255), kLong300.left(255)}},
    {"empty link opens nothing", QString(), ClickCase::None, {}},
};

// The handler a name binding reaches, as a form definition binds it.
class HandlerForm : public plat::TForm {
    Q_OBJECT
public:
    int calls = 0;
public slots:
    // Reached through the text "AnyHandler", not through a pointer. Renaming the slot alone still
    // compiles, but the binding by name no longer finds it.
    void AnyHandler(QObject*) { ++calls; }
};

} // namespace

TEST(URLLinkClick, WhatEachClickOpens)
{
    for (const ClickCase& c : kClicks) {
        SCOPED_TRACE(c.what);
        // Created inside the loop so that each case starts with an empty list and the previous
        // opener is back before the next one.
        ShellRecorder shell;
        HandlerForm form;
        auto* link = new TURLLink(&form);
        // mouseClick aims at the middle of the widget, so the label is given a definite size
        // first.
        link->resize(100, 20);
        link->SetLink(c.link);
        int handled = 0;
        // The assignment takes the place of the link's own click handler, so the handler counts
        // both clicks and nothing is opened.
        if (c.binding == ClickCase::CodeAfter)
            link->OnClick = [&](QObject* s) {
                EXPECT_EQ(s, link);
                ++handled;
            };
        if (c.binding == ClickCase::ByName)
            link->setOnClickName(QStringLiteral("AnyHandler"));
        // One click arrives as a mouse event and one as a direct call. Both must take the same
        // path, hence the counts of 2.
        QTest::mouseClick(link, Qt::LeftButton);
        link->Click();
        EXPECT_EQ(shell.opened, c.opened);
        EXPECT_EQ(handled, c.binding == ClickCase::CodeAfter ? 2 : 0);
        EXPECT_EQ(form.calls, c.binding == ClickCase::ByName ? 2 : 0);
    }
}

TEST(URLLinkClick, LinkWithoutSurrogateHalvesAtTheCut)
{
    ShellRecorder shell;
    TURLLink link;
    // The globe takes two UTF-16 units, at positions 254 and 255. A cut at 255 units would keep
    // only its first half, so the whole character is dropped and 254 letters remain.
    QString text = QString(254, u'a') + QString::fromUcs4(U"\U0001F30D") + QStringLiteral("tail");
    link.SetLink(text);
    link.LinkClick(&link);
    ASSERT_EQ(shell.opened.size(), 1);
    EXPECT_EQ(shell.opened.front(), QString(254, u'a'));
}

TEST(URLLinkClick, SavedClickRunsAfterTheOpeningEvenForAnEmptyLink)
{
    for (const QString& address : {QStringLiteral("http://vantorel.example.org/"), QString()}) {
        SCOPED_TRACE(address.toStdString());
        ShellRecorder shell;
        QStringList seenWhenCalled;
        QObject* sender = nullptr;
        // Copies the list of openings at the moment of the call. If it already holds the address,
        // the opening came first; for an empty link it stays empty, and the sender proves that the
        // handler still ran.
        ChainedLink link([&](QObject* s) {
            sender = s;
            seenWhenCalled = shell.opened;
        });
        link.resize(100, 20);
        link.SetLink(address);
        QTest::mouseClick(&link, Qt::LeftButton);
        EXPECT_EQ(sender, &link);
        const QStringList expected = address.isEmpty() ? QStringList() : QStringList{address};
        EXPECT_EQ(seenWhenCalled, expected);
        EXPECT_EQ(shell.opened, expected);
    }
}

TEST(URLLinkClick, HoverLookDoesNotDependOnOnClick)
{
    ShellRecorder shell;
    TURLLink link;
    // Replaces the link's click handling entirely, so a hover look that hung on it would vanish
    // here.
    link.OnClick = [](QObject*) {};
    UseLoudFocus(link);
    PointerEnters(&link);
    EXPECT_TRUE(link.font().underline()); // the look does not depend on OnClick
    PointerLeaves(&link);
    EXPECT_FALSE(link.font().underline());
}

#include "urllink_test.moc"

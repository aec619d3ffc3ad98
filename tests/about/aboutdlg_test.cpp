// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The About dialog as its form definition declares it, its closing, and what its
// web-address line opens.
#include "aboutsupport.h"

#include <QAccessible>
#include <QFontInfo>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <functional>
#include <vector>

#include "AboutDlg.h"
#include "URLLink.h"
#include "application.h"

namespace {

// Gives each test a new TAbout and replaces the application's message-box hook with one that
// collects texts. A box raised at any point between SetUp and the end of TearDown's delete
// therefore makes the test fail.
class AboutDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        // MessageBox() gives access to the hook itself, so the old one has to be copied before the
        // next line overwrites it.
        savedBox = plat::TApplication::MessageBox();
        plat::TApplication::MessageBox() = [this](const QString&, const QString& text) { boxes << text; };
        dlg = new TAbout(nullptr);
    }
    void TearDown() override
    {
        // The dialog goes first, so that a box raised while it is destroyed is still recorded. The
        // hook captures this fixture and must be put back before the fixture dies.
        delete dlg;
        plat::TApplication::MessageBox() = savedBox;
        EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'|').toStdString();
    }

    // Shows the dialog modally and runs `inside` from within the modal loop. A dialog
    // still open after the watchdog fires is closed with result -77.
    int runModal(const std::function<void()>& inside)
    {
        // Queued before ShowModal blocks, so it runs once the modal loop handles timers. With dlg
        // as context object, the call is dropped if the dialog is destroyed first.
        QTimer::singleShot(0, dlg, inside);
        // Turns null if the dialog is deleted inside the loop, so the watchdog does not call into
        // a dead object.
        QPointer<TAbout> guarded = dlg;
        QTimer watchdog;
        watchdog.setSingleShot(true);
        // Result -77 differs from both QDialog::Rejected (0) and QDialog::Accepted (1), so a test
        // comparing the result sees that the dialog had to be forced shut. The timer is local:
        // once ShowModal returns it is destroyed and cannot fire into a later showing.
        QObject::connect(&watchdog, &QTimer::timeout, [guarded] {
            if (guarded && guarded->isVisible())
                guarded->done(-77);
        });
        watchdog.start(5000);
        return dlg->ShowModal();
    }

public:
    // Where a key typed now would go.
    QWidget* keyTarget() const
    {
        // Null when no widget of the application has the keyboard focus; the dialog then takes the
        // key. The method is public because the CloseCase actions call it through an AboutDialog
        // pointer, which protected access would refuse from a derived test class.
        QWidget* focus = QApplication::focusWidget();
        return focus ? focus : dlg;
    }

protected:
    TAbout* dlg = nullptr;
    QStringList boxes;
    plat::MessageBoxHook savedBox;
};

// ---- the form definition -------------------------------------------------------------

struct LayoutRow {
    const char* name;
    const char* className;
    QRect geometry; // an auto-sized label: only the place is given, the size follows its text
    const char* face; // nullptr: no font of its own to check
    // Negative values are pixel sizes: the tests expect Qt's pixelSize() to be the negated height,
    // so -12 stands for 12 pixels.
    int height;
    plat::TFontStyles style;
    plat::TFontCharset charset;
    // Compared for labels and images only; the rows of other controls carry a false that is not
    // checked.
    bool autoSize;
    bool transparent;
    const char* text;
};

// In creation order, which is also the stacking order (later on top).
const LayoutRow kLayout[] = {
    {"Image2", "plat::TImage", {0, 0, 411, 77}, nullptr, 0, 0, 0, true, false, nullptr},
    {"Image1", "plat::TImage", {16, 16, 32, 32}, nullptr, 0, 0, 0, false, false, nullptr},
    {"Label2",
     "plat::TLabel",
     {80, 17, 326, 59},
     "Haettenschweiler",
     -48,
     plat::fsBold,
     plat::ANSI_CHARSET,
     false,
     true,
     "Nom du produit"},
    {"Label3", "plat::TLabel", {80, 88, 326, 16}, "Arial", -13, 0, plat::ANSI_CHARSET, false, true, "Description"},
    {"Label1",
     "plat::TLabel",
     {80, 1, 326, 24},
     "Trebuchet MS",
     -19,
     plat::fsBold,
     plat::ANSI_CHARSET,
     false,
     true,
     "Organisation"},
    {"Label4", "plat::TLabel", {80, 104, 326, 16}, "Arial", -13, 0, plat::ANSI_CHARSET, false, true, "Version x.x (Build x.xx)"},
    {"Bevel1", "plat::TBevel", {80, 227, 326, 3}, nullptr, 0, 0, 0, false, false, nullptr},
    {"Label5", "plat::TLabel", {80, 120, 326, 15}, "Arial", -12, 0, plat::ANSI_CHARSET, false, true, "Copyright © Organisation"},
    {"Label6", "plat::TLabel", {80, 136, 326, 15}, "Arial", -12, 0, plat::ANSI_CHARSET, false, true, "Commentaire"},
    {"Label8", "plat::TLabel", {80, 152, 326, 15}, "Arial", -12, 0, plat::ANSI_CHARSET, false, true, "Nom d'origine du fichier"},
    {"Label9", "plat::TLabel", {80, 168, 326, 15}, "Arial", -12, 0, plat::ANSI_CHARSET, false, true, "LegalTrademarks"},
    {"URLLink1", "TURLLink", {80, 230, 0, 0}, "Arial", -12, 0, plat::ANSI_CHARSET, true, true, "Nom interne"},
    {"Label7", "plat::TLabel", {80, 190, 326, 15}, "MS Sans Serif", -11, 0, plat::DEFAULT_CHARSET, false, true, "Filename"},
    {"Label10", "plat::TLabel", {80, 205, 326, 15}, "MS Sans Serif", -11, 0, plat::DEFAULT_CHARSET, false, true, "FileDatetime"},
    {"Button1", "plat::TButton", {330, 250, 75, 25}, "MS Sans Serif", -11, 0, 0, false, false, "Ok"},
};

} // namespace

// Walks the dialog's direct children in step with kLayout, so an added, missing or reordered
// control shows up as a mismatch at its index.
TEST_F(AboutDialog, EveryControlInCreationOrderWithItsPlaceFontAndText)
{
    dlg->show(); // an auto-sized label fits its text once it is on screen
    // children() also holds objects that are not widgets; the cast drops them, so that positions
    // in this list match rows of the table.
    std::vector<QWidget*> children;
    for (QObject* o : dlg->children())
        if (auto* w = qobject_cast<QWidget*>(o))
            children.push_back(w);
    // Must stop the test on a mismatch: the loop below indexes children with the row numbers of
    // kLayout.
    ASSERT_EQ(children.size(), std::size(kLayout));

    for (size_t i = 0; i < std::size(kLayout); ++i) {
        const LayoutRow& row = kLayout[i];
        SCOPED_TRACE(row.name);
        QWidget* w = children[i];
        EXPECT_EQ(w->objectName(), row.name);
        EXPECT_STREQ(w->metaObject()->className(), row.className);
        EXPECT_TRUE(w->isVisibleTo(dlg));
        // A zero width marks the row whose size depends on the font. URLLink1 is given as {80,
        // 230, 0, 0}: its corner must be at 80,230 and its size must equal its own size hint.
        if (row.geometry.width() > 0)
            EXPECT_EQ(w->geometry(), row.geometry);
        else
            EXPECT_EQ(w->geometry(), QRect(row.geometry.topLeft(), w->sizeHint()));

        if (auto* label = qobject_cast<plat::TLabel*>(w)) {
            EXPECT_EQ(label->Font().Name(), row.face);
            EXPECT_EQ(label->Font().Height(), row.height);
            EXPECT_EQ(label->Font().Style(), row.style);
            EXPECT_EQ(label->Font().Charset(), row.charset);
            // The form's font record and the QFont really used for drawing are separate, so both
            // are compared: height -48 must have become a pixel size of 48.
            EXPECT_EQ(label->font().pixelSize(), -row.height);
            EXPECT_EQ(label->autoSize(), row.autoSize);
            EXPECT_EQ(label->transparent(), row.transparent);
            EXPECT_EQ(label->Caption(), QString::fromUtf8(row.text));
            EXPECT_EQ(label->alignment(), Qt::AlignLeft | Qt::AlignTop);
        } else if (auto* image = qobject_cast<plat::TImage*>(w)) {
            EXPECT_EQ(image->autoSize(), row.autoSize);
        } else if (auto* button = qobject_cast<plat::TButton*>(w)) {
            // The button is checked through its QFont, so the style and charset of its row are not
            // compared.
            EXPECT_EQ(button->font().family(), row.face);
            EXPECT_EQ(button->font().pixelSize(), -row.height);
            EXPECT_EQ(button->Caption(), row.text);
        }
    }
}

TEST_F(AboutDialog, FormFrameCaptionAndFont)
{
    EXPECT_EQ(dlg->objectName(), "About");
    EXPECT_EQ(dlg->windowTitle(), "A Propos");
    // Equal minimum, maximum and current sizes mean that the user cannot resize the dialog.
    EXPECT_EQ(dlg->size(), QSize(410, 280));
    EXPECT_EQ(dlg->minimumSize(), QSize(410, 280));
    EXPECT_EQ(dlg->maximumSize(), QSize(410, 280));
    EXPECT_EQ(dlg->borderStyle(), "bsDialog");
    const Qt::WindowFlags flags = dlg->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    // The mask combines both flags, so the check fails if either button is present.
    EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(dlg->Font().Name(), "MS Sans Serif");
    EXPECT_EQ(dlg->Font().Height(), -11);
    EXPECT_EQ(dlg->Font().Style(), 0u);
    EXPECT_EQ(dlg->Font().Charset(), plat::DEFAULT_CHARSET);
    EXPECT_EQ(dlg->Font().Color(), plat::TFont::WindowTextColor());
    EXPECT_TRUE(dlg->onCreateName().isEmpty());
    EXPECT_TRUE(dlg->onCloseName().isEmpty());
    EXPECT_TRUE(dlg->FileName().isEmpty());

    // The position is read after showing, and compared with the available area of the dialog's own
    // screen, which leaves out panels and taskbars.
    dlg->show();
    const QRect screen = dlg->screen()->availableGeometry();
    // QRect::center() works in whole pixels, so halves are cut off on both sides of the
    // comparison; two pixels of slack absorb that.
    EXPECT_LE(std::abs(dlg->geometry().center().x() - screen.center().x()), 2);
    EXPECT_LE(std::abs(dlg->geometry().center().y() - screen.center().y()), 2);
    dlg->hide();
}

TEST_F(AboutDialog, BannerTakesItsPictureSize)
{
    ASSERT_FALSE(dlg->Image2->Picture().Empty());
    EXPECT_EQ(dlg->Image2->Picture().Kind(), plat::TPicture::TGraphicKind::Bitmap);
    EXPECT_EQ(dlg->Image2->size(), QSize(411, 77)); // one column wider than the client area
    EXPECT_TRUE(dlg->Image1->Picture().Empty());
}

TEST_F(AboutDialog, OnlyOkTakesTheFocusAndIsTheDefault)
{
    // findChildren searches the whole tree, so widgets nested inside a control are held to the
    // same rule as the direct children.
    for (QWidget* w : dlg->findChildren<QWidget*>()) {
        SCOPED_TRACE(w->objectName().toStdString());
        EXPECT_EQ(w->focusPolicy(), w == dlg->Button1 ? Qt::StrongFocus : Qt::NoFocus);
    }
    EXPECT_TRUE(dlg->Button1->isDefault());
    EXPECT_EQ(dlg->Button1->onClickName(), "Button1Click");
    std::vector<QWidget*> tabStops;
    // The focus chain is a ring: it starts after the dialog and the walk ends when it comes round
    // to the dialog again.
    for (QWidget* w = dlg->nextInFocusChain(); w != dlg; w = w->nextInFocusChain())
        if (w->focusPolicy() & Qt::TabFocus)
            tabStops.push_back(w);
    EXPECT_EQ(tabStops, std::vector<QWidget*>{dlg->Button1});

    // Filled inside the modal loop and compared after it, once the dialog has closed.
    QWidget *focusShown = nullptr, *focusAfterTab = nullptr;
    runModal([&] {
        // focusWidget() stays null until the window is active, so reading it without this wait
        // could miss the button.
        EXPECT_TRUE(QTest::qWaitForWindowActive(dlg));
        focusShown = QApplication::focusWidget();
        // With a single tab stop, Tab has nowhere else to go and the focus must come back to
        // Button1.
        QTest::keyClick(keyTarget(), Qt::Key_Tab);
        focusAfterTab = QApplication::focusWidget();
        // Ends the modal loop; without it runModal would wait for the five-second watchdog.
        dlg->Close();
    });
    EXPECT_EQ(focusShown, dlg->Button1);
    EXPECT_EQ(focusAfterTab, dlg->Button1);
}

TEST_F(AboutDialog, LinkLineAndOkReachScreenReaders)
{
    // The accessible name is expected to follow the caption at run time, not the text from the
    // form definition.
    dlg->URLLink1->SetCaption("vantorel.example.org");
    QAccessibleInterface* link = QAccessible::queryAccessibleInterface(dlg->URLLink1);
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->text(QAccessible::Name), "vantorel.example.org");
    // Only the presence of a description is required; its wording may change freely.
    EXPECT_FALSE(link->text(QAccessible::Description).isEmpty());
    QAccessibleInterface* ok = QAccessible::queryAccessibleInterface(dlg->Button1);
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->role(), QAccessible::Button);
    EXPECT_EQ(ok->text(QAccessible::Name), "Ok");
    // The null test comes first because an accessible object need not offer an action interface.
    EXPECT_TRUE(ok->actionInterface()
                && ok->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
}

TEST_F(AboutDialog, LinkLineSettings)
{
    TURLLink* link = dlg->URLLink1;
    EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor);
    // The link property starts empty: the address opened by a click comes from the caption,
    // through the handler named on the next line.
    EXPECT_TRUE(link->Link().isEmpty());
    EXPECT_EQ(link->onClickName(), "URLLink1Click");
    EXPECT_EQ(link->Font().Color(), QColor(Qt::blue));
    EXPECT_EQ(link->Font().Style(), 0u);
    // The font used while the pointer is over the line. Face, height, charset and colour equal
    // those of the normal font; only the underline differs.
    const plat::TFont& focus = link->FocusFont();
    EXPECT_EQ(focus.Name(), "Arial");
    EXPECT_EQ(focus.Height(), -12);
    EXPECT_EQ(focus.Style(), unsigned(plat::fsUnderline));
    EXPECT_EQ(focus.Color(), QColor(Qt::blue));
    EXPECT_EQ(focus.Charset(), plat::ANSI_CHARSET);
}

TEST_F(AboutDialog, PointerOverTheLinkLineUnderlinesIt)
{
    TURLLink* link = dlg->URLLink1;
    // Shown before the caption is set, so the label is on screen when it has to fit its new text.
    dlg->show();
    link->SetCaption(QStringLiteral("vantorel.example.org"));
    PointerEnters(link);
    EXPECT_TRUE(link->font().underline());
    EXPECT_EQ(link->palette().color(QPalette::WindowText), QColor(Qt::blue));
    // The label must still fit its text after the switch to the other font.
    EXPECT_EQ(link->width(), link->sizeHint().width());
    PointerLeaves(link);
    EXPECT_FALSE(link->font().underline());
    EXPECT_EQ(link->Font().Name(), "Arial");
}

// ---- closing ---------------------------------------------------------------------------

struct CloseCase {
    // Names the case in the failure output, since all cases share the same checks.
    const char* what;
    // Runs inside the modal loop. It gets the fixture to find the focused control, and the dialog
    // to address it or its button directly.
    std::function<void(AboutDialog*, TAbout*)> act;
};

// The first two keys go to whatever has the focus, the third to the form itself, which has to pass
// it on to its default button.
TEST_F(AboutDialog, EnterOkAndTheCloseBoxCloseIt)
{
    const CloseCase cases[] = {
        {"Return at the focused control", [](AboutDialog* t, TAbout*) { QTest::keyClick(t->keyTarget(), Qt::Key_Return); }},
        {"keypad Enter at the focused control", [](AboutDialog* t, TAbout*) { QTest::keyClick(t->keyTarget(), Qt::Key_Enter); }},
        {"Return reaching the form", [](AboutDialog*, TAbout* d) { QTest::keyClick(d, Qt::Key_Return); }},
        {"a click on Ok", [](AboutDialog*, TAbout* d) { QTest::mouseClick(d->Button1, Qt::LeftButton); }},
        {"the title bar's close box",
         [](AboutDialog*, TAbout* d) {
             // Sent to the native window handle, which exists by then because the dialog is on
             // screen.
             QCloseEvent box; // what the window system sends
             QApplication::sendEvent(d->windowHandle(), &box);
         }},
    };
    // One dialog instance serves all the cases, so each round after the first also proves that a
    // closed dialog can be shown again.
    for (const CloseCase& c : cases) {
        SCOPED_TRACE(c.what);
        bool wasModal = false;
        const int result = runModal([&] {
            // Read before the action, which closes the dialog and ends its modal state.
            wasModal = QApplication::activeModalWidget() == dlg;
            c.act(this, dlg);
        });
        EXPECT_TRUE(wasModal);
        // Every way of closing gives Rejected, the Ok button included, so callers cannot tell from
        // the result how the dialog was closed.
        EXPECT_EQ(result, QDialog::Rejected);
        EXPECT_FALSE(dlg->isVisible());
    }
}

TEST_F(AboutDialog, EscapeLeavesItOpen)
{
    bool openAfterEscape = false;
    const int result = runModal([&] {
        // Escape is tried at the focused control and then at the form, since QDialog itself would
        // close on it by default.
        QTest::keyClick(keyTarget(), Qt::Key_Escape);
        QTest::keyClick(dlg, Qt::Key_Escape);
        // Lets a close that was only queued take effect before the dialog's state is read.
        QApplication::processEvents();
        openAfterEscape = dlg->isVisible() && QApplication::activeModalWidget() == dlg;
        // Leaves the loop through Ok, which also shows that the dialog still responds after
        // Escape.
        dlg->Button1->Click();
    });
    EXPECT_TRUE(openAfterEscape);
    EXPECT_EQ(result, QDialog::Rejected);
}

TEST_F(AboutDialog, ShowingAgainReusesTheInstanceWithWhatWasWritten)
{
    // Counted before the first showing; the same count at the end means that neither showing left
    // an extra window behind.
    const int topLevels = QApplication::topLevelWidgets().size();
    dlg->Label2->SetCaption(QStringLiteral("Premier"));
    QString seen;
    runModal([&] {
        seen = dlg->Label2->Caption();
        dlg->Close();
    });
    EXPECT_EQ(seen, "Premier");
    dlg->Label2->SetCaption(QStringLiteral("Second"));
    // Would turn null if closing deleted the dialog, as it does for widgets with the
    // delete-on-close attribute.
    const QPointer<TAbout> same = dlg;
    runModal([&] {
        // The caption is taken only if the active modal widget is this very instance; another one
        // would leave an empty string, which fails the comparison with "Second".
        seen = QApplication::activeModalWidget() == dlg ? dlg->Label2->Caption() : QString();
        dlg->Close();
    });
    EXPECT_TRUE(same);
    EXPECT_EQ(seen, "Second");
    EXPECT_EQ(QApplication::topLevelWidgets().size(), topLevels);
}

// ---- the described file ----------------------------------------------------------------

namespace {
// Everything a control shows.
QStringList Looks(TAbout* d)
{
    // Gives one line per control, so two snapshots can be compared as lists. The Ok button at its
    // designed place reads "Button1 330,250 75x25"; labels add their caption and images a key for
    // their picture.
    QStringList out;
    for (QWidget* w : d->findChildren<QWidget*>()) {
        QString line = w->objectName() + u' ' + QString::number(w->x()) + u',' + QString::number(w->y()) + u' '
            + QString::number(w->width()) + u'x' + QString::number(w->height());
        if (auto* label = qobject_cast<plat::TLabel*>(w))
            line += u' ' + label->Caption();
        // The cache key changes when a picture is replaced or modified, so it reveals a change
        // without comparing pixels.
        if (auto* image = qobject_cast<plat::TImage*>(w))
            line += u' ' + QString::number(image->Picture().Image().cacheKey());
        out << line;
    }
    return out;
}
} // namespace

TEST_F(AboutDialog, SetDescribedFileStoresThePathAndChangesNoControl)
{
    // Taken before the call and compared after it: storing the path must not move, resize,
    // recaption or repaint anything that Looks records.
    const QStringList before = Looks(dlg);
    dlg->SetDescribedFile(QStringLiteral("/usr/bin/vantorel"));
    EXPECT_EQ(dlg->FileName(), "/usr/bin/vantorel");
    EXPECT_EQ(Looks(dlg), before);
    // A null path is accepted and clears the stored name.
    dlg->SetDescribedFile(QString());
    EXPECT_TRUE(dlg->FileName().isEmpty());
}

// ---- the web-address line ----------------------------------------------------------------

TEST_F(AboutDialog, ClickOnTheLinkLineOpensItsAddressAndStaysOpen)
{
    ShellRecorder shell;
    dlg->URLLink1->SetCaption(QStringLiteral("vantorel.example.org"));
    dlg->URLLink1->SetLink(QStringLiteral("http://not-this.example.org/")); // the bound handler alone decides
    bool stillOpen = false;
    runModal([&] {
        // A point near the top left corner lies inside the label however wide the text turns out
        // in the font at hand.
        QTest::mouseClick(dlg->URLLink1, Qt::LeftButton, {}, QPoint(2, 2));
        // Gives a close posted by the click the chance to run, so that stillOpen does not report
        // true too early.
        QApplication::processEvents();
        stillOpen = dlg->isVisible();
        dlg->Close();
    });
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(shell.opened, QStringList{"http://vantorel.example.org/"});
}

TEST_F(AboutDialog, PlainHostCaptionsAreOpened)
{
    // Covers a dotted name, a single label, an IPv4 address, a port, mixed case, an inner hyphen
    // and a one-letter host.
    const char* const hosts[]
        = {"vantorel.example.org", "localhost", "127.0.0.1", "example.org:8080", "Vantorel.Example.ORG", "a-b.c", "x"};
    for (const char* host : hosts) {
        SCOPED_TRACE(host);
        // A new recorder for each host, so the expected list holds just the address of this round.
        ShellRecorder shell;
        dlg->URLLink1->SetCaption(QString::fromUtf8(host));
        // Click() is called directly, so the dialog need not be on screen here.
        dlg->URLLink1->Click();
        EXPECT_EQ(shell.opened, QStringList{QStringLiteral("http://") + QString::fromUtf8(host) + u'/'});
    }
}

TEST_F(AboutDialog, CaptionsThatAreNotAPlainHostOpenNothing)
{
    // Each entry breaks a rule for a host with an optional port. Ports 0 and 65536 lie just
    // outside 1 to 65535, and "+80" would pass a lenient number parser. A label of 64 letters is
    // one over the DNS limit of 63; 250 letters plus ".org" make 254 characters, over the limit of
    // 253 for a whole name, and break the label limit as well.
    const QString unsafe[] = {
        QString(),
        QStringLiteral("two words.org"),
        QStringLiteral("\"quoted.org\""),
        QStringLiteral("'quoted.org'"),
        QStringLiteral("user@host.org"),
        QStringLiteral("user:pw@host.org"),
        QStringLiteral("host.org/path"),
        QStringLiteral("host.org\\path"),
        QStringLiteral("host.org?q=1"),
        QStringLiteral("host.org#top"),
        QStringLiteral("javascript:alert(1)"),
        QStringLiteral("file:///etc/passwd"),
        QStringLiteral("-h"),
        QStringLiteral("--help"),
        QStringLiteral("-host.org"),
        QStringLiteral("host-.org"),
        QStringLiteral(".host.org"),
        QStringLiteral("host..org"),
        QStringLiteral("host.org:"),
        QStringLiteral("host.org:0"),
        QStringLiteral("host.org:65536"),
        QStringLiteral("host.org:80:81"),
        QStringLiteral("host.org:+80"),
        QStringLiteral("host\norg"),
        QStringLiteral("host.org\r"),
        QStringLiteral("host\t.org"),
        QString::fromUtf8("host\x01.org"),
        QString(QStringLiteral("host")) + QChar(0) + QStringLiteral(".org"),
        QStringLiteral("%68ost.org"),
        QString::fromUtf8("café.fr"),
        QString::fromUtf8("host.org\u200b"),
        QString::fromUtf8("\u0661\u0662.org"), // digits, but not ASCII
        QStringLiteral("$(reboot).org"),
        QStringLiteral("`id`.org"),
        QStringLiteral("a;b.org"),
        QStringLiteral("a&b.org"),
        QStringLiteral("a|b.org"),
        QStringLiteral("[::1]"),
        QStringLiteral("a.") + QString(64, u'b') + QStringLiteral(".org"),
        QString(250, u'a') + QStringLiteral(".org"),
    };
    // The captions go in as QString, so the embedded null character and the line breaks reach the
    // handler intact.
    for (const QString& caption : unsafe) {
        SCOPED_TRACE(caption.toStdString());
        ShellRecorder shell;
        dlg->URLLink1->SetCaption(caption);
        dlg->URLLink1->Click();
        EXPECT_TRUE(shell.opened.isEmpty()) << shell.opened.join(u' ').toStdString();
    }
}

// ---- what it looks like ----------------------------------------------------------------

TEST_F(AboutDialog, DrawsTheBannerTheRuleAndTheTextOverTheBanner)
{
    // grab() renders the dialog into a pixmap without it being shown.
    const QImage shot = dlg->grab().toImage();
    // The coordinates below are positions in the dialog, so they hold only while one picture pixel
    // is one widget pixel; a scaled display would stop the test here.
    ASSERT_EQ(shot.size(), QSize(410, 280));
    auto lightness = [&](int x, int y) { return QColor(shot.pixel(x, y)).lightness(); };
    EXPECT_EQ(QColor(shot.pixel(395, 40)), QColor(Qt::white)); // the white of the banner, nothing over it
    // Row 75 lies in the coloured band that assetgen draws in rows 72 to 76. Near the left end the
    // colour is about (0, 16, 96), with lightness 48; column 205 is the exact middle, (168, 208,
    // 248), with lightness 208.
    const QColor bandEnd(shot.pixel(1, 75)), bandMiddle(shot.pixel(205, 75));
    EXPECT_GT(bandEnd.blue(), bandEnd.red());
    EXPECT_GT(bandMiddle.lightness(), bandEnd.lightness()); // darker at the ends than in the middle
    // The sunken rule: shadow on its top row, highlight on its bottom row.
    EXPECT_LT(lightness(200, 227), lightness(200, 224));
    // Bevel1 covers rows 227 to 229, so these are its last and first rows; row 224, used above, is
    // the plain form just over it.
    EXPECT_GT(lightness(200, 229), lightness(200, 227));
    // The product name is drawn on the banner, which shows around it.
    int ink = 0;
    // Counts dark pixels in a box that lies inside Label2, below Label1 and above the dark band of
    // the banner, so what it finds is the product name's text.
    for (int x = 80; x < 300; ++x)
        for (int y = 30; y < 70; ++y)
            ink += lightness(x, y) < 100;
    // A low bar against the 8800 pixels sampled: it shows that text is there, not which font drew
    // it.
    EXPECT_GT(ink, 100);
    EXPECT_EQ(QColor(shot.pixel(60, 60)), QColor(Qt::white)); // no icon yet: the banner shows
}

// Not a check: writes about_dialog.png for a person to look at
// (about_tests --gtest_also_run_disabled_tests --gtest_filter=*Screenshot*).
TEST_F(AboutDialog, DISABLED_Screenshot)
{
    // Replaces the form's placeholder text, so that the pictures show a realistic address.
    dlg->URLLink1->SetCaption(QStringLiteral("vantorel.example.org"));
    ASSERT_TRUE(dlg->grab().save(QStringLiteral("about_dialog.png")));
    // The second picture shows the line as it looks under the pointer.
    PointerEnters(dlg->URLLink1);
    ASSERT_TRUE(dlg->grab().save(QStringLiteral("about_dialog_hover.png")));
    PointerLeaves(dlg->URLLink1);
    // Prints the face asked for beside the one Qt really chose: QFontInfo reports the substitute
    // when a font is not installed, which explains differences between pictures from two machines.
    for (plat::TLabel* label : {dlg->Label1, dlg->Label2, dlg->Label3, dlg->Label7})
        std::printf("%s: \"%s\" drawn in %s\n", qPrintable(label->objectName()), qPrintable(label->Font().Name()),
                    qPrintable(QFontInfo(label->font()).family()));
}

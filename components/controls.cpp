// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The controls placed on forms (edit, label, button) and the font object that keeps a
// control's Qt font and text colour in step with its TFont.
#include "controls.h"
#include "controls_detail.h"

#include "application.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOptionFrame>

namespace plat {

// ---- ControlFont ---------------------------------------------------------------------

ControlFont::ControlFont(QWidget* control, bool followsForm, std::function<void()> afterChange)
    : m_control(control),
      m_afterChange(std::move(afterChange)),
      m_followsForm(followsForm)
{
    takeFromControl();
    m_font.OnChange = [this] { apply(); };
}

namespace {
// The resolve-mask bits of the window-text role, in every colour group (found once: a
// probe palette is built for it).
QPalette::ResolveMask windowTextBits()
{
    static const QPalette::ResolveMask bits = [] {
        QPalette probe;
        const QPalette::ResolveMask before = probe.resolveMask();
        probe.setColor(QPalette::WindowText, QColor(1, 2, 3));
        return probe.resolveMask() & ~before;
    }();
    return bits;
}
} // namespace

void ControlFont::takeFromControl()
{
    const bool followed = m_font.FollowsWindowText();
    const QColor fixed = m_font.Color();
    TForm* form = m_followsForm && m_control->parentWidget() ? OwningForm(m_control->parentWidget()) : nullptr;
    if (form && !m_control->testAttribute(Qt::WA_SetFont))
        m_font.Assign(form->Font());
    else
        m_font.TakeQFont(m_control->font(), m_control->logicalDpiY());
    // The palette is what the text is drawn in, whoever set it: a colour other than the
    // one this font draws is taken in as a fixed colour.
    const QColor shown = m_control->palette().color(QPalette::Active, QPalette::WindowText);
    const bool ours = m_drawn.isValid() ? shown == m_drawn : followed && shown == TFont::WindowTextColor();
    if (!ours) {
        m_font.SetColor(shown);
        m_drawn = shown;
    } else if (followed) {
        m_font.SetWindowTextColor();
    } else {
        m_font.SetColor(fixed);
    }
}

QColor ControlFont::drawnColor() const
{
    return m_colorRule ? m_colorRule(m_font.Color(), m_control->palette()) : m_font.Color();
}

void ControlFont::applyColor()
{
    QPalette p = m_control->palette();
    if (m_font.FollowsWindowText()) {
        // Left unset, the role is inherited and changes with the application's palette.
        p.setResolveMask(p.resolveMask() & ~windowTextBits());
        m_drawn = QColor();
    } else {
        m_drawn = drawnColor();
        p.setColor(QPalette::WindowText, m_drawn);
    }
    m_control->setPalette(p);
}

void ControlFont::apply()
{
    if (m_busy)
        return;
    m_busy = true;
    m_control->setFont(m_font.ToQFont());
    applyColor();
    m_busy = false;
    if (m_afterChange)
        m_afterChange();
}

void ControlFont::SetColorRule(ColorRule rule)
{
    m_colorRule = std::move(rule);
    if (m_busy)
        return;
    m_busy = true;
    applyColor();
    m_busy = false;
}

void ControlFont::ControlChanged(QEvent::Type type)
{
    if (m_busy || (type != QEvent::FontChange && type != QEvent::PaletteChange))
        return;
    m_busy = true; // quiet: the control already shows what is taken in
    takeFromControl();
    // Another background (a change of colour scheme) may call for another link colour.
    if (type == QEvent::PaletteChange && !m_font.FollowsWindowText() && drawnColor() != m_drawn)
        applyColor();
    m_busy = false;
    if (type == QEvent::FontChange && m_afterChange)
        m_afterChange();
}

// ---- TEdit -------------------------------------------------------------------------

TEdit::TEdit(QWidget* parent) : QLineEdit(parent) { connect(this, &QLineEdit::textChanged, this, &TEdit::textWasChanged); }

void TEdit::setOnChangeName(const QString& name)
{
    m_onChangeName = name;
    OnChange = NotifyHandler(this, name);
}

void TEdit::setOnKeyPressName(const QString& name)
{
    m_onKeyPressName = name;
    OnKeyPress = ReferenceHandler<QChar>(this, name, HandlerParameters("OnKeyPress"));
}

void TEdit::SetText(const QString& text)
{
    if (text == QLineEdit::text())
        return;
    setText(text);
    // A written text shows from its first character, as an edit control leaves it.
    setCursorPosition(0);
}

void TEdit::changeEvent(QEvent* event)
{
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        keepLineWhole();
}

void TEdit::resizeEvent(QResizeEvent* event)
{
    QLineEdit::resizeEvent(event);
    keepLineWhole();
}

void TEdit::keepLineWhole()
{
    // As QLineEdit paints: the style's contents rectangle, less the text margins, clips
    // a line as high as the font's.
    QStyleOptionFrame option;
    initStyleOption(&option);
    const int room = style()->subElementRect(QStyle::SE_LineEditContents, &option, this).height();
    const int missing = std::max(0, fontMetrics().height() - room);
    const QMargins margins(0, -(missing / 2), 0, -(missing - missing / 2));
    if (margins != textMargins())
        setTextMargins(margins);
}

void TEdit::textWasChanged()
{
    // Every edit raises the event, even one that leaves the same text (a selection
    // typed over with itself); only SetText skips a text equal to the current one.
    if (OnChange)
        Dispatch([this] { OnChange(this); });
}

void TEdit::keyPressEvent(QKeyEvent* event)
{
    const QString typed = event->text();
    if (!OnKeyPress || typed.size() != 1 || (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    QChar key = typed.front();
    if (!Dispatch([&] { OnKeyPress(this, key); }) || key.isNull()) {
        event->accept(); // a failed or cancelled key is not inserted
        return;
    }
    if (key == typed.front()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const int code = key.unicode() < 0x80 ? key.toUpper().unicode() : event->key();
    QKeyEvent replaced(event->type(), code, event->modifiers(), QString(key), event->isAutoRepeat(), event->count());
    QLineEdit::keyPressEvent(&replaced);
    event->setAccepted(replaced.isAccepted());
}

// ---- TLabel ------------------------------------------------------------------------

TLabel::TLabel(QWidget* parent) : QLabel(parent)
{
    // Captions come from files we describe: never interpret them as markup.
    setTextFormat(Qt::PlainText);
}

void TLabel::SetCaption(const QString& caption)
{
    setText(caption);
    fitText();
}

void TLabel::fitText()
{
    if (!m_autoSize)
        return;
    m_fitPending = !isVisible();
    if (!m_fitPending)
        adjustSize();
}

bool TLabel::event(QEvent* event)
{
    if (event->type() == QEvent::Show && m_fitPending)
        fitText(); // before the label is first painted
    return QLabel::event(event);
}

void TLabel::setOnClickName(const QString& name)
{
    m_onClickName = name;
    OnClick = NotifyHandler(this, name);
}

void TLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    m_font.ControlChanged(event->type());
}

void TLabel::setIsLink(bool on)
{
    if (!on) {
        m_font.SetColorRule({});
        return;
    }
    m_font.SetColorRule([](const QColor& fixed, const QPalette& palette) {
        return ReadableLinkColor(fixed, palette.color(QPalette::Active, QPalette::Window),
                                 palette.color(QPalette::Active, QPalette::Link));
    });
}

void TLabel::setAutoSize(bool on)
{
    m_autoSize = on;
    fitText();
}

void TLabel::Click()
{
    if (OnClick)
        Dispatch([this] { OnClick(this); });
}

QString TLabel::shortCut() const { return m_shortcut ? m_shortcut->key().toString(QKeySequence::PortableText) : QString(); }

void TLabel::setShortCut(const QString& keys)
{
    delete m_shortcut;
    m_shortcut = nullptr;
    const QKeySequence sequence(keys, QKeySequence::PortableText);
    if (!sequence.isEmpty())
        m_shortcut = new QShortcut(sequence, this, this, &TLabel::Click, Qt::WindowShortcut);
}

void TLabel::mousePressEvent(QMouseEvent* event)
{
    m_pressed = event->button() == Qt::LeftButton;
    QLabel::mousePressEvent(event);
}

void TLabel::mouseReleaseEvent(QMouseEvent* event)
{
    const bool click = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    QLabel::mouseReleaseEvent(event);
    if (click)
        Click();
}

// ---- TButton -----------------------------------------------------------------------

TButton::TButton(QWidget* parent) : QPushButton(parent)
{
    connect(this, &QPushButton::clicked, this, [this] {
        if (OnClick)
            Dispatch([this] { OnClick(this); });
    });
}

void TButton::setOnClickName(const QString& name)
{
    m_onClickName = name;
    OnClick = NotifyHandler(this, name);
}

} // namespace plat

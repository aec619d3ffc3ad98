// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Forms: the binding of a definition's handler names, the form window itself, and the
// page controls whose room the form adjusts to the style.
#include "controls.h"
#include "controls_detail.h"

#include "application.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QStyleFactory>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>
#include <QWindow>
#include <memory>

namespace plat {

// ---- handler bindings --------------------------------------------------------------

HandlerBinding::HandlerBinding(QWidget* component, QString name, const char* parameters)
    : m_component(component),
      m_name(std::move(name)),
      m_parameters(parameters)
{
}

TForm* OwningForm(QWidget* component)
{
    for (QObject* o = component; o; o = o->parent())
        if (auto* form = qobject_cast<TForm*>(o))
            return form;
    return nullptr;
}

const char* HandlerParameters(QByteArrayView property)
{
    if (property == "OnClose")
        return "QObject*,plat::TCloseAction&";
    if (property == "OnKeyPress")
        return "QObject*,QChar&";
    return "QObject*";
}

namespace {
int HandlerIndex(const QObject* form, const QString& name, const char* parameters)
{
    const QByteArray signature = QMetaObject::normalizedSignature((name.toUtf8() + '(' + parameters + ')').constData());
    return form->metaObject()->indexOfMethod(signature.constData());
}
} // namespace

QStringList MissingHandlers(TForm* form)
{
    QStringList missing;
    QList<QWidget*> components = form->findChildren<QWidget*>();
    components.prepend(form);
    for (QWidget* component : components) {
        if (OwningForm(component) != form)
            continue; // a form placed inside answers for its own
        // Event properties are declared by the components' own classes: Qt's classes
        // (named Q...) above them, with their many properties, have none to read.
        const QMetaObject* meta = component->metaObject();
        int first = meta->propertyCount();
        for (const QMetaObject* own = meta; own && *own->className() != 'Q'; own = own->superClass())
            first = own->propertyOffset();
        for (int i = first; i < meta->propertyCount(); ++i) {
            const QMetaProperty property = meta->property(i);
            const QByteArrayView name(property.name());
            if (!name.startsWith("On") || property.metaType().id() != QMetaType::QString)
                continue;
            const QString handler = property.read(component).toString();
            if (!handler.isEmpty() && HandlerIndex(form, handler, HandlerParameters(name)) < 0)
                missing << component->objectName() + u'.' + QLatin1String(name) + QStringLiteral(" = ") + handler;
        }
    }
    return missing;
}

bool HandlerBinding::resolve()
{
    if (m_tried)
        return m_target && m_methodIndex >= 0;
    TForm* form = OwningForm(m_component);
    if (!form)
        return false; // not placed on its form yet: try again on the next event
    m_tried = true;
    m_target = form;
    m_methodIndex = HandlerIndex(form, m_name, m_parameters.constData());
    if (m_methodIndex < 0)
        qWarning("No handler %s(%s) on %s", qUtf8Printable(m_name), m_parameters.constData(), form->metaObject()->className());
    return m_methodIndex >= 0;
}

HandlerCallHook& HandlerCalls()
{
    static HandlerCallHook hook;
    return hook;
}

void HandlerBinding::Invoke(void** arguments)
{
    if (!resolve())
        return;
    if (const HandlerCallHook& seen = HandlerCalls())
        seen(m_target, m_name, *static_cast<QObject**>(arguments[1])); // every handler takes the sender first
    m_target->qt_metacall(QMetaObject::InvokeMetaMethod, m_methodIndex, arguments);
}

TNotifyEvent NotifyHandler(QWidget* component, const QString& name)
{
    if (name.isEmpty())
        return {};
    auto binding = std::make_shared<HandlerBinding>(component, name, "QObject*");
    return [binding](QObject* sender) {
        void* args[] = {nullptr, &sender};
        binding->Invoke(args);
    };
}

// ---- TForm -------------------------------------------------------------------------

TForm::TForm(QWidget* parent) : QDialog(parent)
{
    // The application's font is the components' default, so a form definition that
    // keeps it changes nothing; the form still holds it as its own.
    m_font.SetOnControl();
}

void TForm::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    m_font.ControlChanged(event->type());
}

void TForm::setOnCreateName(const QString& name)
{
    m_onCreateName = name;
    OnCreate = NotifyHandler(this, name);
}

void TForm::setOnCloseName(const QString& name)
{
    m_onCloseName = name;
    OnClose = ReferenceHandler<TCloseAction>(this, name, HandlerParameters("OnClose"));
}

bool IsKnownValue(const QObject* owner, const char* what, const QString& value, std::initializer_list<const char*> known)
{
    for (const char* name : known)
        if (value == QLatin1String(name))
            return true;
    qWarning("Unknown %s %s on %s", what, qUtf8Printable(value), owner->metaObject()->className());
    return false;
}

void TForm::setBorderStyle(const QString& style)
{
    m_borderStyle = IsKnownValue(this, "border style", style, {"bsSizeable", "bsSingle", "bsDialog"})
        ? style
        : QStringLiteral("bsSizeable");
    Qt::WindowFlags flags = Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (style == u"bsDialog")
        flags |= Qt::Dialog;
    else if (style == u"bsSingle")
        flags |= Qt::Window | Qt::WindowMinimizeButtonHint;
    else
        flags = Qt::Window;
    setWindowFlags(flags);
}

void TForm::AfterConstruction()
{
    for (const QString& missing : MissingHandlers(this))
        qWarning("No handler for %s on %s", qUtf8Printable(missing), metaObject()->className());
    makeRoomForPageControls();
    if (m_borderStyle == u"bsSingle" || m_borderStyle == u"bsDialog")
        setFixedSize(size());
    if (OnCreate)
        Dispatch([this] { OnCreate(this); });
}

void TForm::setPosition(const QString& position)
{
    m_position
        = IsKnownValue(this, "position", position, {"poDesigned", "poScreenCenter"}) ? position : QStringLiteral("poDesigned");
}

void TForm::makeRoomForPageControls()
{
    for (TPageControl* pages : findChildren<TPageControl*>(Qt::FindDirectChildrenOnly)) {
        const QSize growth = pages->StyleGrowth();
        if (growth.isNull())
            continue;
        const QRect was = pages->geometry();
        for (QWidget* sibling : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (sibling == pages)
                continue;
            QRect place = sibling->geometry();
            if (place.top() > was.bottom())
                place.translate(0, growth.height());
            if (place.left() > was.right())
                place.translate(growth.width(), 0);
            else if (place.left() <= was.left() && place.right() >= was.right())
                place.setRight(place.right() + growth.width()); // spans the control: stays as wide
            sibling->setGeometry(place);
        }
        pages->resize(was.size() + growth);
        resize(size() + growth);
    }
}

int TForm::ShowModal() { return exec(); }

void TForm::showEvent(QShowEvent* event)
{
    if (m_position == u"poScreenCenter" && !event->spontaneous()) {
        centreOnScreen();
        // A window manager's frame is known only once it has framed the window: the
        // first exposure centres the frame again (the filter then lets itself go).
        if (QWindow* window = windowHandle())
            window->installEventFilter(this);
    }
    QDialog::showEvent(event);
}

bool TForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Expose && watched == windowHandle() && windowHandle()->isExposed()) {
        watched->removeEventFilter(this);
        centreOnScreen();
    }
    return QDialog::eventFilter(watched, event);
}

void TForm::centreOnScreen()
{
    QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!s)
        return;
    // The frame, not the client area, is centred on the work area.
    const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    const QSize outer = size().grownBy(frame);
    const QRect area = s->availableGeometry();
    const QPoint client = area.topLeft()
        + QPoint((area.width() - outer.width()) / 2 + frame.left(), (area.height() - outer.height()) / 2 + frame.top());
    if (geometry().topLeft() != client)
        setGeometry(QRect(client, size()));
}

void TForm::closeEvent(QCloseEvent* event)
{
    TCloseAction action = TCloseAction::caHide;
    if (OnClose && !Dispatch([&] { OnClose(this, action); }))
        action = TCloseAction::caNone;
    if (action == TCloseAction::caNone) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void TForm::keyPressEvent(QKeyEvent* event)
{
    // No control of ours is a cancel button: Escape closes nothing.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// ---- TPageControl, TTabSheet ---------------------------------------------------------

namespace {
TPageControl* g_lastPageControl = nullptr;
} // namespace

TPageControl::TPageControl(QWidget* parent) : QTabWidget(parent) { g_lastPageControl = this; }

TPageControl::~TPageControl()
{
    if (g_lastPageControl == this)
        g_lastPageControl = nullptr;
}

TTabSheet::TTabSheet(QWidget* parent) : QWidget(parent ? parent : g_lastPageControl) { }

namespace {
// A hidden stand-in for a page control, to measure the room a style takes around the pages
// (tab bar and frame) as QTabWidget lays its pages out.
class TabsProbe : public QTabWidget {
public:
    TabsProbe(const QTabWidget* model, QStyle* style)
    {
        setStyle(style);
        tabBar()->setStyle(style); // a widget's style does not pass to its children
        setFont(model->font());
        tabBar()->setFont(model->tabBar()->font());
        setTabPosition(model->tabPosition());
        setDocumentMode(model->documentMode());
        for (int i = 0; i < model->count(); ++i)
            addTab(new QWidget, model->tabIcon(i), model->tabText(i));
        resize(model->size());
    }
    QSize FrameAroundPages() const
    {
        QStyleOptionTabWidgetFrame option;
        initStyleOption(&option);
        return size() - style()->subElementRect(QStyle::SE_TabWidgetTabContents, &option, this).size();
    }
};

bool IsDesignStyle(const QStyle* style) { return style->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0; }
} // namespace

QSize TPageControl::StyleGrowth() const
{
    if (IsDesignStyle(style()))
        return QSize(0, 0); // nothing to measure: the form was laid out for it
    const std::unique_ptr<QStyle> design(QStyleFactory::create(QStringLiteral("Fusion")));
    if (!design)
        return QSize(0, 0);
    // Both measured the same way, so that only the styles differ.
    return TabsProbe(this, style()).FrameAroundPages() - TabsProbe(this, design.get()).FrameAroundPages();
}

} // namespace plat

/*
 * Builds top-level windows on QMainWindow. The constructor makes a hidden Qt window with a content
 * widget under the menu bar, and the property setters store each value and push it to Qt at once
 * through ApplySize, ApplyFlags or the palette. WindowDefaultConstructor runs set-up in a fixed
 * order: register, raise Layout and CreateControls, show and wait for the first paint, then raise
 * Open. setUp_ records that showing has happened, so visibility set before that is only stored.
 * The first window of each class becomes its implicit instance for GetImplicitWindow, later ones
 * join WindowSupport::Windows, and a failed set-up removes the window again.
 */
#include "Window.h"

#include "ClassRegistry.h"
#include "Control.h"
#include "DisplayText.h"
#include "Probe.h"
#include "RectControl.h"
#include "WindowSupport.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QLayout>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <algorithm>

namespace routerip::fw {

namespace {

// How long the first paint may wait for the window system to show the window.
constexpr int kExposeWaitMs = 1000;

// Ignoring every close event keeps the window on screen whoever asks to close it.
class WindowWidget : public QMainWindow {
protected:
    // These windows have no close box; they go only when the application quits.
    void closeEvent(QCloseEvent* event) override { event->ignore(); }
};

std::unique_ptr<QMainWindow> RuntimeCreateWindow()
{
    Probe::Hit("RuntimeCreateWindow");
    auto widget = std::make_unique<WindowWidget>();
    // The bar stays inside the window, above the content, on every desktop.
    widget->menuBar()->setNativeMenuBar(false);
    return widget;
}

// Ends the loop once the window system has shown the window.
class ExposeWatch : public QObject {
public:
    // Qt drops the filter when the watch is destroyed at the end of WaitUntilExposed.
    ExposeWatch(QWindow& window, QEventLoop& loop) : window_(window), loop_(loop)
    {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        // The exposure check is queued to run after the event has been delivered. Returning false
        // lets the window still handle the event as usual.
        if (event->type() == QEvent::Expose)
            QMetaObject::invokeMethod(this, [this] {
                if (window_.isExposed())
                    loop_.quit();
            }, Qt::QueuedConnection);
        return false;
    }

private:
    QWindow& window_;
    QEventLoop& loop_;
};

// Spins a local loop until the window is exposed or kExposeWaitMs has passed, ignoring user input
// meanwhile so no click handler runs mid-set-up. It returns at once when there is no native window
// yet or the window is already exposed.
void WaitUntilExposed(QWidget& widget)
{
    QWindow* handle = widget.windowHandle();
    if (!handle || handle->isExposed())
        return;
    QEventLoop loop;
    ExposeWatch watch(*handle, loop);
    // The timer is tied to the loop, so its quit cannot reach a loop that has already ended.
    QTimer::singleShot(kExposeWaitMs, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

// Holds the window where the framework keeps it: as its class's single
// instance when the class has none yet, else in the list of other windows.
void Register(const Ref<Window>& window)
{
    if (!mImplicitWindowList)
        mImplicitWindowList.Set(std::make_shared<ImplicitWindowList>());
    // try_emplace inserts only when the class name has no entry yet. With two windows of class W,
    // the first becomes W's implicit instance and the second is appended to Windows.
    if (mImplicitWindowList->try_emplace(window->Class().name, window).second)
        return;
    if (!WindowSupport::Windows)
        WindowSupport::Windows.Set(std::make_shared<WindowSupport::WindowList>());
    WindowSupport::Windows->push_back(window);
}

void Forget(const Ref<Window>& window)
{
    if (mImplicitWindowList) {
        auto found = mImplicitWindowList->find(window->Class().name);
        // The entry is removed only when it holds this very window, so a failed second window of a
        // class leaves the first as the implicit instance.
        if (found != mImplicitWindowList->end() && found->second == window)
            mImplicitWindowList->erase(found);
    }
    if (WindowSupport::Windows)
        std::erase(*WindowSupport::Windows, window);
}

} // namespace

// The defaults are pushed at once, so the hidden window already has its default size and title-bar
// buttons before any property is set.
Window::Window() : widget_(RuntimeCreateWindow())
{
    // Once set as the central widget, the contents widget is owned by the main window.
    contents_ = new QWidget;
    widget_->setCentralWidget(contents_);
    ApplySize();
    ApplyFlags();
}

Window::~Window() = default;

const ClassInfo& Window::StaticClass()
{
    static const ClassInfo info{
        .name = "Window",
        .base = &Object::StaticClass(),
        .properties =
            {
                PropertyRecord<&Window::SetPlacement>("Placement"),
                PropertyRecord<&Window::SetWidth>("Width"),
                PropertyRecord<&Window::SetHeight>("Height"),
                PropertyRecord<&Window::SetMinWidth>("MinWidth"),
                PropertyRecord<&Window::SetMinHeight>("MinHeight"),
                PropertyRecord<&Window::SetMaxWidth>("MaxWidth"),
                PropertyRecord<&Window::SetMaxHeight>("MaxHeight"),
                PropertyRecord<&Window::SetFrame>("Frame"),
                PropertyRecord<&Window::SetComposite>("Composite"),
                PropertyRecord<&Window::SetHasBackColor>("HasBackColor"),
                PropertyRecord<&Window::SetBackColor>("BackColor"),
                PropertyRecord<&Window::SetTitle>("Title"),
                PropertyRecord<&Window::SetVisible>("Visible"),
                PropertyRecord<&Window::SetFullScreen>("FullScreen"),
                PropertyRecord<&Window::SetMenuBarVisible>("MenuBarVisible"),
                PropertyRecord<&Window::SetCloseButton>("CloseButton"),
                PropertyRecord<&Window::SetResizeable>("Resizeable"),
                PropertyRecord<&Window::SetLiveResize>("LiveResize"),
                PropertyRecord<&Window::SetMaximizeButton>("MaximizeButton"),
                PropertyRecord<&Window::SetMinimizeButton>("MinimizeButton"),
                PropertyRecord<&Window::SetMacProcId>("MacProcId"),
                PropertyRecord<&Window::SetContentsChanged>("ContentsChanged"),
            },
        .factory = &Make<Window>,
    };
    return MakeKnown(info);
}

void Window::Constructor()
{
    // self holds a strong reference to the window for the whole set-up.
    Ref<Object> self = shared_from_this();
    WindowDefaultConstructor(*this);
    // Cleared after Open, so changes made by the set-up handlers do not count as changed contents.
    SetContentsChanged(false);
}

void Window::SetMenuBar(Ref<fw::MenuBar> menuBar)
{
    menuBar_ = std::move(menuBar);
    // Populate fills Qt's bar from the framework bar; a nil bar clears Qt's bar instead.
    if (menuBar_)
        menuBar_->Populate(*widget_->menuBar());
    else
        widget_->menuBar()->clear();
}

Ref<Object> Window::New(const ClassInfo& record)
{
    return RuntimeNewObject(record);
}

void Window::AddControl(const std::string& name, Ref<Control> control)
{
    // The control is attached to the contents widget before it is listed. The tab order is rebuilt
    // after each addition.
    Control& added = NotNil(control, "the control " + name);
    added.AttachTo(std::static_pointer_cast<Window>(shared_from_this()), *contents_);
    controls_.emplace_back(name, std::move(control));
    UpdateTabOrder();
}

Ref<Object> Window::ControlByName(std::string_view name) const
{
    for (const auto& [controlName, control] : controls_)
        if (controlName == name)
            return control;
    return nullptr;
}

void Window::SetWidth(std::int32_t width)
{
    width_ = width;
    ApplySize();
}

void Window::SetHeight(std::int32_t height)
{
    height_ = height;
    ApplySize();
}

void Window::SetMinWidth(std::int32_t width)
{
    minWidth_ = width;
    ApplySize();
}

void Window::SetMinHeight(std::int32_t height)
{
    minHeight_ = height;
    ApplySize();
}

void Window::SetMaxWidth(std::int32_t width)
{
    maxWidth_ = width;
    ApplySize();
}

void Window::SetMaxHeight(std::int32_t height)
{
    maxHeight_ = height;
    ApplySize();
}

void Window::SetResizeable(bool resizeable)
{
    resizeable_ = resizeable;
    // Resizability changes the size constraints and also whether the maximize button is offered.
    ApplySize();
    ApplyFlags();
}

void Window::SetTitle(std::string title)
{
    title_ = std::move(title);
    widget_->setWindowTitle(DisplayText(title_));
}

void Window::SetVisible(bool visible)
{
    visible_ = visible;
    // Before set-up the window is first shown just before Open.
    if (!setUp_)
        return;
    if (visible)
        ShowNow();
    else
        widget_->hide();
}

void Window::SetFullScreen(bool fullScreen)
{
    fullScreen_ = fullScreen;
    // Only a window already shown is re-shown in the new mode. A hidden one keeps the value for
    // its next showing.
    if (setUp_ && widget_->isVisible())
        ShowNow();
}

void Window::SetMenuBarVisible(bool visible)
{
    menuBarVisible_ = visible;
    widget_->menuBar()->setVisible(visible);
    // The outer height of a resizable window includes the bar's height, so the size is reapplied.
    ApplySize();
}

void Window::SetCloseButton(bool closeButton)
{
    closeButton_ = closeButton;
    ApplyFlags();
}

void Window::SetMinimizeButton(bool minimizeButton)
{
    minimizeButton_ = minimizeButton;
    ApplyFlags();
}

void Window::SetMaximizeButton(bool maximizeButton)
{
    maximizeButton_ = maximizeButton;
    ApplyFlags();
}

void Window::SetHasBackColor(bool hasBackColor)
{
    hasBackColor_ = hasBackColor;
    // Reapplies the stored color so the palette follows the flag.
    SetBackColor(backColor_);
}

void Window::SetBackColor(fw::Color color)
{
    backColor_ = color;
    QPalette palette = contents_->palette();
    // Without a back color the contents get a default QPalette, dropping any earlier color.
    // Autofill is on only when there is a color.
    if (hasBackColor_)
        palette.setColor(QPalette::Window, QColor(color.red, color.green, color.blue));
    else
        palette = QPalette();
    contents_->setPalette(palette);
    contents_->setAutoFillBackground(hasBackColor_);
}

QMainWindow& Window::Widget() const
{
    return *widget_;
}

QWidget& Window::Contents() const
{
    return *contents_;
}

void Window::RaiseSetUpEvent(std::string_view event)
{
    Probe::Hit("Window.", event);
    // An event is raised only when the class has a handler for it, and the handler gets no
    // arguments.
    if (const MemberInfo* handler = Class().FindEventHandler(event))
        handler->invoke(*this, {});
}

void Window::ShowAndPaint()
{
    // setUp_ is set before the visibility check, so a window kept hidden through set-up still
    // reacts to later SetVisible calls.
    setUp_ = true;
    if (!visible_)
        return;
    ShowNow();
    // Waiting, repainting synchronously and then processing pending non-input events lets the
    // window appear drawn before Open runs.
    WaitUntilExposed(*widget_);
    widget_->repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void Window::ShowNow()
{
    // Full screen takes precedence over Placement.
    if (fullScreen_) {
        widget_->showFullScreen();
        return;
    }
    QScreen* screen = QGuiApplication::primaryScreen();
    // With no parent window, "parent window or else main screen" is the main screen.
    if ((placement_ == 2 || placement_ == 3) && screen && !widget_->isVisible()) {
        widget_->layout()->activate();
        QRect frame(QPoint(), widget_->size());
        frame.moveCenter(screen->availableGeometry().center());
        widget_->move(frame.topLeft());
    }
    widget_->showNormal();
}

void Window::ApplySize()
{
    // A hidden bar adds nothing to the outer height.
    const int menuBarHeight = menuBarVisible_ ? widget_->menuBar()->sizeHint().height() : 0;
    // When resizable, the contents limits are held to 0 through QWIDGETSIZE_MAX, and a negative
    // minimum becomes 0. The window is resized to Width by Height plus the bar, so 300 by 300 with
    // a 25-pixel bar gives 300 by 325.
    if (resizeable_) {
        contents_->setMinimumSize(std::max(minWidth_, 0), std::max(minHeight_, 0));
        contents_->setMaximumSize(std::clamp(maxWidth_, 0, QWIDGETSIZE_MAX),
                                  std::clamp(maxHeight_, 0, QWIDGETSIZE_MAX));
        widget_->layout()->setSizeConstraint(QLayout::SetMinAndMaxSize);
        widget_->resize(std::max(width_, 0), std::max(height_, 0) + menuBarHeight);
    } else {
        // When not resizable, the contents size is fixed and the fixed-size layout sizes the
        // window around the contents and the bar.
        contents_->setFixedSize(std::max(width_, 0), std::max(height_, 0));
        widget_->layout()->setSizeConstraint(QLayout::SetFixedSize);
    }
}

void Window::ApplyFlags()
{
    // CustomizeWindowHint makes the title bar show only the buttons listed here. Maximize is
    // offered only when the window is also resizable.
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (closeButton_)
        flags |= Qt::WindowCloseButtonHint;
    if (minimizeButton_)
        flags |= Qt::WindowMinimizeButtonHint;
    if (maximizeButton_ && resizeable_)
        flags |= Qt::WindowMaximizeButtonHint;
    // Skipping unchanged flags avoids a needless hide and show.
    if (widget_->windowFlags() == flags)
        return;
    // Qt hides a window whose flags change.
    const bool shown = widget_->isVisible();
    widget_->setWindowFlags(flags);
    if (shown)
        widget_->show();
}

void Window::UpdateTabOrder()
{
    // Only RectControls that have a widget take part.
    std::vector<const RectControl*> order;
    for (const auto& entry : controls_)
        if (auto* control = dynamic_cast<const RectControl*>(entry.second.get()); control && control->Widget())
            order.push_back(control);
    // stable_sort keeps the adding order among equal TabIndex values.
    std::ranges::stable_sort(order, {}, &RectControl::TabIndex);
    // Each consecutive pair is chained, so n controls give n - 1 setTabOrder calls.
    for (std::size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1]->Widget(), order[i]->Widget());
}

void WindowDefaultConstructor(Window& window)
{
    Ref<Window> self = std::static_pointer_cast<Window>(window.shared_from_this());
    // Registered first, so that the window's own handlers find it.
    Register(self);
    try {
        window.RaiseSetUpEvent("Layout");
        window.RaiseSetUpEvent("CreateControls");
        window.ShowAndPaint();
        window.RaiseSetUpEvent("Open");
    } catch (...) {
        // setUp_ is reset so that later SetVisible calls only store the value again. The exception
        // then goes on to the caller.
        window.setUp_ = false;
        window.widget_->hide();
        Forget(self);
        throw;
    }
}

Ref<Window> GetImplicitWindow(std::string_view className)
{
    Probe::Hit("GetImplicitWindow");
    // Nil before any window has been registered.
    if (!mImplicitWindowList)
        return nullptr;
    auto found = mImplicitWindowList->find(className);
    return found == mImplicitWindowList->end() ? nullptr : found->second;
}

} // namespace routerip::fw

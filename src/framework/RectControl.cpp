/*
 * Wraps one Qt widget for a control with a rectangle. Each setter stores its value in a field and
 * pushes it to the widget when there is one, so the fields stay right after the widget is gone.
 * StaticClass pairs property names with these setters. The widget is held through a QPointer, so
 * once Qt deletes it every setter only updates its field. AttachTo later puts the widget into the
 * window's contents and applies the stored visibility.
 */
#include "RectControl.h"

#include "ClassRegistry.h"
#include "DisplayText.h"
#include "Window.h"

namespace routerip::fw {

RectControl::RectControl(QWidget* widget) : widget_(widget)
{
    // Fields still hold their defaults here, so a new widget is placed at 0,0 with size 0 by 0
    // until the setters run.
    ApplyGeometry();
}

RectControl::~RectControl()
{
    // Once the window holds the widget, the window may have deleted it first.
    delete widget_.data();
}

const ClassInfo& RectControl::StaticClass()
{
    // Each record binds a property name to the setter that applies it, so a named value goes
    // through the same path as a direct call.
    static const ClassInfo info{
        .name = "RectControl",
        .base = &Control::StaticClass(),
        .properties =
            {
                PropertyRecord<&RectControl::SetTabStop>("TabStop"),
                PropertyRecord<&RectControl::SetTabIndex>("TabIndex"),
                PropertyRecord<&RectControl::SetEnabled>("Enabled"),
                PropertyRecord<&RectControl::SetLockBottom>("LockBottom"),
                PropertyRecord<&RectControl::SetLockRight>("LockRight"),
                PropertyRecord<&RectControl::SetLockTop>("LockTop"),
                PropertyRecord<&RectControl::SetLockLeft>("LockLeft"),
                PropertyRecord<&RectControl::SetAutoDeactivate>("AutoDeactivate"),
                PropertyRecord<&RectControl::SetHelpTag>("HelpTag"),
                PropertyRecord<&RectControl::SetInitialParent>("InitialParent"),
                PropertyRecord<&RectControl::SetHeight>("Height"),
                PropertyRecord<&RectControl::SetWidth>("Width"),
                PropertyRecord<&RectControl::SetTop>("Top"),
                PropertyRecord<&RectControl::SetLeft>("Left"),
                PropertyRecord<&RectControl::SetVisible>("Visible"),
            },
    };
    return MakeKnown(info);
}

void RectControl::Constructor()
{
    // Everything a new control needs was set up when the object was made.
}

void RectControl::SetTabStop(bool tabStop)
{
    tabStop_ = tabStop;
    ApplyTabStop();
}

void RectControl::SetTabIndex(std::int32_t tabIndex)
{
    tabIndex_ = tabIndex;
    // The tab order is recomputed only when the control already belongs to a window; an unattached
    // control keeps the index until later.
    if (Ref<fw::Window> window = Window())
        window->UpdateTabOrder();
}

void RectControl::SetEnabled(bool enabled)
{
    enabled_ = enabled;
    if (widget_)
        widget_->setEnabled(enabled);
}

void RectControl::SetVisible(bool visible)
{
    // The flag is kept even while the widget has no parent; AttachTo applies it once the widget is
    // reparented.
    visible_ = visible;
    // A widget without a parent would show as a window of its own.
    if (widget_ && widget_->parentWidget())
        widget_->setVisible(visible);
}

void RectControl::SetHelpTag(std::string helpTag)
{
    helpTag_ = std::move(helpTag);
    if (widget_)
        widget_->setToolTip(DisplayText(helpTag_));
}

void RectControl::SetLeft(std::int32_t left)
{
    left_ = left;
    // Each of the four position and size setters reapplies the whole rectangle, not just the one
    // coordinate.
    ApplyGeometry();
}

void RectControl::SetTop(std::int32_t top)
{
    top_ = top;
    ApplyGeometry();
}

void RectControl::SetWidth(std::int32_t width)
{
    width_ = width;
    ApplyGeometry();
}

void RectControl::SetHeight(std::int32_t height)
{
    height_ = height;
    ApplyGeometry();
}

void RectControl::AttachTo(const Ref<fw::Window>& window, QWidget& contents)
{
    // The base attach runs first, even for a control with no widget, which gets nothing more.
    Control::AttachTo(window, contents);
    if (!widget_)
        return;
    // Qt hides a widget when its parent changes, so visibility must be set again after
    // reparenting, not before.
    widget_->setParent(&contents);
    widget_->setVisible(visible_);
}

void RectControl::ApplyGeometry()
{
    // Negative sizes reach Qt as 0. For example, SetWidth(-5) gives a widget 0 wide while Width()
    // still returns -5.
    if (widget_)
        widget_->setGeometry(left_, top_, std::max(width_, 0), std::max(height_, 0));
}

// A tab stop gets StrongFocus, which takes focus by tab and by click. Otherwise the widget gets
// ClickFocus, which takes clicks only.
void RectControl::ApplyTabStop()
{
    // Controls that never take the focus stay out of the tab chain anyway.
    if (widget_ && widget_->focusPolicy() != Qt::NoFocus)
        widget_->setFocusPolicy(tabStop_ ? Qt::StrongFocus : Qt::ClickFocus);
}

} // namespace routerip::fw

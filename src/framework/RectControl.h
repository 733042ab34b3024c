#pragma once

#include "Control.h"

#include <QPointer>
#include <QWidget>

namespace routerip::fw {

// A control that takes a rectangle of its window, shown by one Qt widget.
class RectControl : public Control {
public:
    ~RectControl() override;

    static const ClassInfo& StaticClass();
    const ClassInfo& Class() const override { return StaticClass(); }

    // The framework's constructor of every rectangular control.
    virtual void Constructor();

    bool TabStop() const { return tabStop_; }
    void SetTabStop(bool tabStop);
    std::int32_t TabIndex() const { return tabIndex_; }
    void SetTabIndex(std::int32_t tabIndex);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    const std::string& HelpTag() const { return helpTag_; }
    void SetHelpTag(std::string helpTag);

    std::int32_t Left() const { return left_; }
    void SetLeft(std::int32_t left);
    std::int32_t Top() const { return top_; }
    void SetTop(std::int32_t top);
    std::int32_t Width() const { return width_; }
    void SetWidth(std::int32_t width);
    std::int32_t Height() const { return height_; }
    void SetHeight(std::int32_t height);

    // Kept for the window's resizing, which this platform's windows do not do.
    bool LockLeft() const { return lockLeft_; }
    void SetLockLeft(bool lock) { lockLeft_ = lock; }
    bool LockTop() const { return lockTop_; }
    void SetLockTop(bool lock) { lockTop_ = lock; }
    bool LockRight() const { return lockRight_; }
    void SetLockRight(bool lock) { lockRight_ = lock; }
    bool LockBottom() const { return lockBottom_; }
    void SetLockBottom(bool lock) { lockBottom_ = lock; }
    bool AutoDeactivate() const { return autoDeactivate_; }
    void SetAutoDeactivate(bool autoDeactivate) { autoDeactivate_ = autoDeactivate; }
    const std::string& InitialParent() const { return initialParent_; }
    void SetInitialParent(std::string parent) { initialParent_ = std::move(parent); }

    // The Qt widget; nil once its window has deleted it.
    QWidget* Widget() const { return widget_; }

protected:
    // Takes the widget, which belongs to the control until a window holds it.
    explicit RectControl(QWidget* widget);
    void AttachTo(const Ref<fw::Window>& window, QWidget& contents) override;

private:
    void ApplyGeometry();
    void ApplyTabStop();

    QPointer<QWidget> widget_;
    bool tabStop_ = true;
    std::int32_t tabIndex_ = 0;
    bool enabled_ = true;
    bool visible_ = true;
    std::string helpTag_;
    std::int32_t left_ = 0;
    std::int32_t top_ = 0;
    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
    bool lockLeft_ = false;
    bool lockTop_ = false;
    bool lockRight_ = false;
    bool lockBottom_ = false;
    bool autoDeactivate_ = true;
    std::string initialParent_;
};

} // namespace routerip::fw

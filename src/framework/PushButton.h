#pragma once

#include "Delegate.h"
#include "RectControl.h"
#include "TextStyle.h"

class QPushButton;

namespace routerip::fw {

// A button that raises Action when the user clicks it.
class PushButton : public RectControl, public TextStyle {
public:
    // The number of the Action event for run-time bindings.
    static constexpr int kActionEvent = 15;

    PushButton();

    static const ClassInfo& StaticClass();
    const ClassInfo& Class() const override { return StaticClass(); }

    // Hands Action to its delegate, which receives the button.
    static void ActionStub(const Delegate& delegate, Object& sender);

    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption);
    // The button that Return presses.
    bool Default() const { return default_; }
    void SetDefault(bool isDefault);
    // The button that Escape presses; kept, this platform binds no key to it.
    bool Cancel() const { return cancel_; }
    void SetCancel(bool cancel) { cancel_ = cancel; }


private:
    QPushButton* ButtonWidget() const;
    QWidget* StyledWidget() const override { return Widget(); }

    std::string caption_;
    bool default_ = false;
    bool cancel_ = false;
};

} // namespace routerip::fw

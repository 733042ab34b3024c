#pragma once

#include "ClassInfo.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <string>

class QWidget;

namespace routerip::fw {

class Window;

// Anything a window holds under a name.
class Control : public Object {
public:
    static const ClassInfo& StaticClass();
    const ClassInfo& Class() const override { return StaticClass(); }

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    // The lowest value means that the control is not part of a control array.
    std::int32_t Index() const { return index_; }
    void SetIndex(std::int32_t index) { index_ = index; }
    std::int32_t TabPanelIndex() const { return tabPanelIndex_; }
    void SetTabPanelIndex(std::int32_t index) { tabPanelIndex_ = index; }

    // The window that holds the control; nil before it is added and once the
    // window has gone. The control never keeps its window alive.
    Ref<fw::Window> Window() const { return window_.lock(); }

protected:
    friend class fw::Window;
    // The window takes the control; contents is where its controls are shown.
    virtual void AttachTo(const Ref<fw::Window>& window, QWidget& contents);

private:
    std::string name_;
    std::int32_t index_ = std::numeric_limits<std::int32_t>::min();
    std::int32_t tabPanelIndex_ = 0;
    std::weak_ptr<fw::Window> window_;
};

} // namespace routerip::fw

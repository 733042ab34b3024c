#pragma once

#include "MenuBar.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class QMainWindow;
class QWidget;

namespace routerip::fw {

class Control;

// A top-level window: its menu bar above a content area of Width x Height
// that holds the window's controls by name.
class Window : public Object {
public:
    // Makes the platform window, hidden, as the object is made.
    Window();
    ~Window() override;

    static const ClassInfo& StaticClass();
    const ClassInfo& Class() const override { return StaticClass(); }

    // The framework's constructor: registers the window, raises its set-up
    // events and marks it unchanged.
    virtual void Constructor();

    // Shown in the window; nil for none.
    const Ref<fw::MenuBar>& MenuBar() const { return menuBar_; }
    void SetMenuBar(Ref<fw::MenuBar> menuBar);

    // A new, not yet constructed object made on the window's behalf.
    Ref<Object> New(const ClassInfo& record);
    // The window holds the control under the name from now on.
    void AddControl(const std::string& name, Ref<Control> control);
    // The first control added under the name; nil when there is none.
    Ref<Object> ControlByName(std::string_view name) const;

    // 0 default, 1 parent window, 2 main screen, 3 parent window or else main screen.
    std::int32_t Placement() const { return placement_; }
    void SetPlacement(std::int32_t placement) { placement_ = placement; }
    std::int32_t Width() const { return width_; }
    void SetWidth(std::int32_t width);
    std::int32_t Height() const { return height_; }
    void SetHeight(std::int32_t height);
    std::int32_t MinWidth() const { return minWidth_; }
    void SetMinWidth(std::int32_t width);
    std::int32_t MinHeight() const { return minHeight_; }
    void SetMinHeight(std::int32_t height);
    std::int32_t MaxWidth() const { return maxWidth_; }
    void SetMaxWidth(std::int32_t width);
    std::int32_t MaxHeight() const { return maxHeight_; }
    void SetMaxHeight(std::int32_t height);
    bool Resizeable() const { return resizeable_; }
    void SetResizeable(bool resizeable);

    const std::string& Title() const { return title_; }
    void SetTitle(std::string title);
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    bool FullScreen() const { return fullScreen_; }
    void SetFullScreen(bool fullScreen);
    bool MenuBarVisible() const { return menuBarVisible_; }
    void SetMenuBarVisible(bool visible);
    bool CloseButton() const { return closeButton_; }
    void SetCloseButton(bool closeButton);
    bool MinimizeButton() const { return minimizeButton_; }
    void SetMinimizeButton(bool minimizeButton);
    bool MaximizeButton() const { return maximizeButton_; }
    void SetMaximizeButton(bool maximizeButton);
    bool HasBackColor() const { return hasBackColor_; }
    void SetHasBackColor(bool hasBackColor);
    fw::Color BackColor() const { return backColor_; }
    void SetBackColor(fw::Color color);

    // Kinds of frame and drawing that this platform shows all alike, as an
    // ordinary document window (Frame 0).
    std::int32_t Frame() const { return frame_; }
    void SetFrame(std::int32_t frame) { frame_ = frame; }
    bool Composite() const { return composite_; }
    void SetComposite(bool composite) { composite_ = composite; }
    bool LiveResize() const { return liveResize_; }
    void SetLiveResize(bool liveResize) { liveResize_ = liveResize; }
    std::int32_t MacProcId() const { return macProcId_; }
    void SetMacProcId(std::int32_t procId) { macProcId_ = procId; }

    bool ContentsChanged() const { return contentsChanged_; }
    void SetContentsChanged(bool changed) { contentsChanged_ = changed; }

    // The Qt window, and the area below its menu bar that holds the controls.
    QMainWindow& Widget() const;
    QWidget& Contents() const;

private:
    friend void WindowDefaultConstructor(Window& window);
    friend class RectControl;

    void RaiseSetUpEvent(std::string_view event);
    void ShowAndPaint();
    void ShowNow();
    void ApplySize();
    void ApplyFlags();
    void UpdateTabOrder();

    std::unique_ptr<QMainWindow> widget_;
    QWidget* contents_ = nullptr;
    Ref<fw::MenuBar> menuBar_;
    std::vector<std::pair<std::string, Ref<Control>>> controls_;
    bool setUp_ = false; // shown once, so visibility applies at once

    std::int32_t placement_ = 0;
    std::int32_t width_ = 300;
    std::int32_t height_ = 300;
    std::int32_t minWidth_ = 64;
    std::int32_t minHeight_ = 64;
    std::int32_t maxWidth_ = 32000;
    std::int32_t maxHeight_ = 32000;
    bool resizeable_ = true;
    std::string title_;
    bool visible_ = true;
    bool fullScreen_ = false;
    bool menuBarVisible_ = true;
    bool closeButton_ = true;
    bool minimizeButton_ = true;
    bool maximizeButton_ = true;
    bool hasBackColor_ = false;
    fw::Color backColor_{255, 255, 255};
    std::int32_t frame_ = 0;
    bool composite_ = false;
    bool liveResize_ = true;
    std::int32_t macProcId_ = 0;
    bool contentsChanged_ = false;
};

// The framework's set-up of a new window: registers it (as its class's single
// instance when the class has none yet), raises Layout and CreateControls,
// shows it and lets it paint once, then raises Open. A failure takes the
// window off its list again.
void WindowDefaultConstructor(Window& window);

// The single instance of the class with this qualified name; nil when none.
Ref<Window> GetImplicitWindow(std::string_view className);

} // namespace routerip::fw

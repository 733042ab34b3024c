/*
 * Registers the window class with the framework and provides the single-instance accessor and the
 * start-up hooks. StaticClass lists the methods the framework may call by name and routes the
 * Layout, CreateControls and Open events to handlers among them. The accessor asks the framework
 * for a registered window before making one. The default view makes the classes known first and
 * opens the window through the accessor.
 */
#include "netWindow.h"

#include "HTTPSocket.h"
#include "InternetHeaders.h"
#include "framework/ClassRegistry.h"

namespace routerip {

const fw::ClassInfo& netWindow::StaticClass()
{
    // Built once on first call. Each event handler entry pairs an event's name with a method name
    // recorded in members, so Open reaches Event_Open.
    static const fw::ClassInfo info{
        .name = "netWindow.netWindow",
        .base = &fw::Window::StaticClass(),
        .attributes = {fw::kPublic},
        .members =
            {
                fw::MethodRecord<&netWindow::Layout>("Layout"),
                fw::MethodRecord<&netWindow::CreateControls>("CreateControls"),
                fw::MethodRecord<&netWindow::CreateControls0>("_CreateControls0", {fw::kPublic, fw::kHidden}),
                fw::MethodRecord<&netWindow::StaticText5>("StaticText5"),
                fw::MethodRecord<&netWindow::routerIPField>("routerIPField"),
                fw::MethodRecord<&netWindow::QuitButton>("QuitButton"),
                fw::MethodRecord<&netWindow::QuitButton_Action>("QuitButton_Action"),
                fw::MethodRecord<&netWindow::EditMenu>("EditMenu"),
                fw::MethodRecord<&netWindow::EditClear>("EditClear"),
                fw::MethodRecord<&netWindow::EditPaste>("EditPaste"),
                fw::MethodRecord<&netWindow::EditCopy>("EditCopy"),
                fw::MethodRecord<&netWindow::EditCut>("EditCut"),
                fw::MethodRecord<&netWindow::UntitledMenu0>("UntitledMenu0"),
                fw::MethodRecord<&netWindow::EditUndo>("EditUndo"),
                fw::MethodRecord<&netWindow::FileMenu>("FileMenu"),
                fw::MethodRecord<&netWindow::FileQuit>("FileQuit"),
                fw::MethodRecord<&netWindow::UntitledMenu1>("UntitledMenu1"),
                fw::MethodRecord<&netWindow::Event_Open>("Event_Open"),
            },
        .eventHandlers =
            {
                {"Layout", "Layout"},
                {"CreateControls", "CreateControls"},
                {"Open", "Event_Open"},
            },
        .factory = &fw::Make<class netWindow>,
    };
    return fw::MakeKnown(info);
}

fw::Ref<class netWindow> netWindow()
{
    const fw::ClassInfo& record = netWindow::StaticClass();
    // Looks up by the registered class name, so once a window exists every later call returns that
    // same one.
    fw::Ref<fw::Object> window = fw::GetImplicitWindow(record.name);
    if (!window) {
        fw::Ref<fw::Object> created = fw::RuntimeNewObject(record);
        // Construction raises the set-up events; Open's handler calls this
        // accessor again and finds the window already registered.
        fw::NotNil(fw::CheckCast<fw::Window>(created), record.name).Constructor();
        window = std::move(created);
    }
    // The found or newly made object goes back to the caller as the window class.
    return fw::CheckCast<class netWindow>(window);
}

DefaultView netWindowAsDefaultView()
{
    // open goes through the accessor, so opening again finds the existing window.
    return {
        .makeClassesKnown =
            [] {
                // The page fetch extends the framework's socket classes, so its
                // classes come first.
                InternetHeaders::StaticClass();
                HTTPSocket::StaticClass();
                netWindow::StaticClass();
            },
        .open = [] { netWindow(); },
    };
}

} // namespace routerip

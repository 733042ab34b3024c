/*
 * Calls each framework class's StaticClass in a fixed sequence, and fills the global window list
 * between Window and Control.
 */
#include "FrameworkClasses.h"

#include "Application.h"
#include "Delegate.h"
#include "FileType.h"
#include "MenuBar.h"
#include "PushButton.h"
#include "QuitMenuItem.h"
#include "RectControl.h"
#include "StaticText.h"
#include "TCPSocket.h"
#include "Window.h"
#include "WindowSupport.h"

namespace routerip::fw {

void MakeFrameworkClassesKnown()
{
    Object::StaticClass();
    Delegate::StaticClass();
    Application::StaticClass();
    MenuItem::StaticClass();
    MenuBar::StaticClass();
    QuitMenuItem::StaticClass();
    FileType::StaticClass();
    // Window classes:
    Window::StaticClass();
    // The window list is set right after Window; until this call runs, WindowSupport::Windows
    // holds an empty pointer and tests false.
    WindowSupport::Windows.Set(std::make_shared<WindowSupport::WindowList>());
    Control::StaticClass();
    RectControl::StaticClass();
    Label::StaticClass();
    StaticText::StaticClass();
    PushButton::StaticClass();
    // Socket classes:
    SocketCore::StaticClass();
    TCPSocket::StaticClass();
}

} // namespace routerip::fw

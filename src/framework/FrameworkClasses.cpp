#include "FrameworkClasses.h"

#include "Application.h"
#include "Delegate.h"
#include "FileType.h"
#include "MenuBar.h"
#include "QuitMenuItem.h"
#include "TCPSocket.h"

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
    // Socket classes:
    SocketCore::StaticClass();
    TCPSocket::StaticClass();
}

} // namespace routerip::fw

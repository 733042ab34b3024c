#include "shell/DefaultView.h"
#include "shell/Startup.h"
#include "window/netWindow.h"

// The program: the shell's fixed order of life, opening the address window.
// It takes no arguments: whatever the command line holds is ignored.
int main()
{
    routerip::InstallDefaultView(routerip::netWindowAsDefaultView());
    return routerip::MainRoutine();
}

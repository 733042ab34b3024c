#include "shell/Startup.h"

// The program takes no arguments: whatever the command line holds is ignored.
int main()
{
    return routerip::MainRoutine();
}

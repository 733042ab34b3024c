#include "shell/DefaultView.h"
#include "window/netWindow.h"

#include <QApplication>
#include <QByteArray>

#include <gtest/gtest.h>

// One Qt application for the whole test program, on the offscreen platform
// unless the environment names another. The run time takes it over as its own.
// Start-up opens the address window, as the program's own entry has it.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    int qtArgc = 1;
    char name[] = "getrouterip-tests";
    char* qtArgv[] = {name, nullptr};
    QApplication application(qtArgc, qtArgv);
    QApplication::setQuitOnLastWindowClosed(false);
    routerip::InstallDefaultView(routerip::netWindowAsDefaultView());
    return RUN_ALL_TESTS();
}

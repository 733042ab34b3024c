#include "Startup.h"

#include "App.h"
#include "FileTypes.h"
#include "MenuBar1.h"
#include "PluginEntrypoints.h"
#include "framework/ClassRegistry.h"
#include "framework/FrameworkClasses.h"
#include "framework/Runtime.h"
#include "framework/WindowSupport.h"
#include "window/netWindow.h"

#include <exception>

namespace routerip {

void InitFileTypes()
{
    FileTypes::Initialize();
}

namespace {

void NewAppInstance()
{
    fw::Ref<App> app = fw::NewObject<App>();
    fw::NotNil(app, "the application object");
    fw::Ref<class MenuBar1> menuBar = MenuBar1();
    // The bar is in place before the framework takes the object.
    fw::AppMenuBarSetter(*app, 0, menuBar);
    fw::RuntimeRegisterAppObject(app);
}

void ApplicationAddMenuHandlers()
{
    // The application has no menu handlers of its own.
}

void MakeDefaultView()
{
    // The framework's window list holds the window; nothing here keeps it.
    netWindow();
}

void Startup()
{
    fw::RuntimeInitExternalClasses();
    InitPluginEntrypoints();
    InitFileTypes();
    NewAppInstance();
    ApplicationAddMenuHandlers();
    MakeDefaultView();
}

} // namespace

int MainRoutine()
{
    fw::RuntimeInit();
    ModuleInitializer();
    Main();
    ModuleFinalizer();
    return fw::RuntimeExit();
}

void ModuleInitializer()
{
    fw::MakeFrameworkClassesKnown();
    netWindow::StaticClass();
    MenuBar1::StaticClass();
    App::StaticClass();
}

void Main()
{
    fw::Ref<fw::Delegate> startup;
    try {
        startup = fw::RuntimeCreateDelegate(&Startup, "(  )");
        fw::RunFrameworkInitialization(startup->Entry());
        startup.reset();
        fw::RuntimeRun();
    } catch (...) {
        fw::UnhandledException(std::current_exception());
    }
}

void ModuleFinalizer()
{
    fw::mImplicitWindowList.Exit();
    fw::WindowSupport::mDirtyWindows.Exit();
    fw::WindowSupport::Windows.Exit();
    fw::Introspection::mArrayMap.Exit();
    fw::Introspection::sClassFQNToRefMap.Exit();
    fw::Introspection::sClassRefMap.Exit();
    FileTypes::pText.Exit();
    MenuBar1::implicitInstance.Exit();
}

} // namespace routerip

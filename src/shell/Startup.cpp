/*
 * Drives the process from runtime start to exit. Classes are made known first. Main then wraps
 * Startup in a delegate, which brings up the external classes, the plug-in entries, the file
 * types, the application object with MenuBar1's single instance, and the default window before the
 * event loop runs. Any exception from start-up or the loop reaches UnhandledException, and
 * ModuleFinalizer then releases the window, introspection, file-type and menu-bar globals.
 */
#include "Startup.h"

#include "App.h"
#include "DefaultView.h"
#include "FileTypes.h"
#include "MenuBar1.h"
#include "PluginEntrypoints.h"
#include "framework/ClassRegistry.h"
#include "framework/Exceptions.h"
#include "framework/FrameworkClasses.h"
#include "framework/Runtime.h"
#include "framework/WindowSupport.h"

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
    const DefaultView& view = InstalledDefaultView();
    if (!view.open)
        throw fw::NilObjectException("no default window is installed");
    // The framework holds the window; nothing here keeps it.
    view.open();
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
    // A default view without a class hook is simply skipped here, whereas MakeDefaultView throws
    // when the view has no open hook.
    if (const DefaultView& view = InstalledDefaultView(); view.makeClassesKnown)
        view.makeClassesKnown();
    MenuBar1::StaticClass();
    App::StaticClass();
}

void Main()
{
    fw::Ref<fw::Delegate> startup;
    try {
        startup = fw::RuntimeCreateDelegate(&Startup, "(  )");
        fw::RunFrameworkInitialization(startup->Entry());
        // The reference is dropped before the event loop starts, so it is not held for the loop's
        // whole run.
        startup.reset();
        fw::RuntimeRun();
    } catch (...) {
        fw::UnhandledException(std::current_exception());
    }
}

void ModuleFinalizer()
{
    fw::mImplicitWindowList.Release();
    fw::WindowSupport::mDirtyWindows.Release();
    fw::WindowSupport::Windows.Release();
    fw::Introspection::mArrayMap.Release();
    fw::Introspection::sClassFQNToRefMap.Release();
    fw::Introspection::sClassRefMap.Release();
    FileTypes::pText.Release();
    MenuBar1::implicitInstance.Release();
}

} // namespace routerip

/*
 * Gives Application its class record, keeps the menu bar that windows take as their model, and
 * lets callers pump Qt's pending events. The registered application object lives in a framework
 * global: RuntimeRegisterAppObject sets it, ApplicationObject reads it and
 * ReleaseApplicationObject lets it go.
 */
#include "Application.h"

#include "ClassRegistry.h"
#include "Global.h"
#include "MenuBar.h"
#include "Probe.h"

#include <QCoreApplication>

namespace routerip::fw {

namespace {

constinit Global<Application> sApplication{"the application object"};

} // namespace

const ClassInfo& Application::StaticClass()
{
    static const ClassInfo info{.name = "Application", .base = &Object::StaticClass(), .factory = &Make<Application>};
    return MakeKnown(info);
}

void Application::SetMenuBar(Ref<fw::MenuBar> menuBar)
{
    menuBar_ = std::move(menuBar);
}

void Application::DoEvents(std::int32_t milliseconds)
{
    // A negative time, such as the default -1, handles what is pending once with no time limit;
    // zero or more is passed to Qt as the maximum time in milliseconds.
    if (milliseconds < 0)
        QCoreApplication::processEvents();
    else
        QCoreApplication::processEvents(QEventLoop::AllEvents, milliseconds);
}

void AppMenuBarSetter(Application& application, int, Ref<MenuBar> menuBar)
{
    Probe::Hit("AppMenuBarSetter");
    application.SetMenuBar(std::move(menuBar));
}

void RuntimeRegisterAppObject(Ref<Application> application)
{
    Probe::Hit("RuntimeRegisterAppObject");
    sApplication.Set(std::move(application));
}

Ref<Application> ApplicationObject()
{
    return sApplication.Get();
}

void ReleaseApplicationObject()
{
    sApplication.Release();
}

} // namespace routerip::fw

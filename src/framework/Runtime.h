#pragma once

#include "Delegate.h"

#include <exception>
#include <functional>

namespace routerip::fw {

// Starts the run time: makes the Qt application, unless the process already
// has one. The system reads no command line, so Qt gets a fixed program name.
// Where no display can be opened it says so in one line and ends the process.
void RuntimeInit();

// Stops the run time and returns the process's exit status: the code of the
// last quit request, or 1 once an exception has reached the top.
int RuntimeExit();

// The framework's initialisation, which runs the start-up routine once.
void RunFrameworkInitialization(Delegate::Routine entry);

// Does nothing but mark the step: every class this platform has is made
// known in the class pass, and none lives outside it.
void RuntimeInitExternalClasses();

// The event loop. Returns once the application has been asked to quit; an
// exception that a handler let escape during the loop comes out of here.
void RuntimeRun();

// Asks the application to quit with the code. Returns at once; the event loop
// ends afterwards, or does not start when asked before it runs.
void Quit(int code = 0);

// Reports an exception that reached the top, on standard error.
void RuntimeUnhandledException(const std::exception_ptr& exception);
void UnhandledException(const std::exception_ptr& exception);

// Runs a system event handler for the framework. Qt lets no exception pass
// through its event loop, so one is kept, the loop is ended, and RuntimeRun
// raises it again.
void DispatchEvent(const std::function<void()>& handler) noexcept;

// True while RuntimeRun's loop runs.
bool EventLoopRunning();

} // namespace routerip::fw

#pragma once

namespace routerip {

// The process's fixed order of life: run time, classes, start-up and event
// loop, globals released, exit status. Returns the process's exit status.
int MainRoutine();

// Makes every class known: the framework's first, then the system's own.
void ModuleInitializer();

// The start-up and the event loop, inside the one place that handles an
// exception that reached the top.
void Main();

// Releases the process-wide globals, in their fixed order.
void ModuleFinalizer();

} // namespace routerip

#pragma once

namespace routerip::fw {

// Makes the framework library's classes known, in the framework's order, and
// sets up the global window list right after the class Window.
void MakeFrameworkClassesKnown();

} // namespace routerip::fw

#pragma once

#include "Global.h"
#include "Object.h"

#include <map>
#include <string>
#include <vector>

namespace routerip::fw {

class Window;

namespace WindowSupport {

using WindowList = std::vector<Ref<Window>>;

// Every open window; the framework holds its windows here, and finds a
// class's single instance among them by the class's qualified name.
inline constinit Global<WindowList> Windows{"_WindowSupport.Windows"};
// Windows waiting to be redrawn; Qt keeps that list itself on this platform.
inline constinit Global<WindowList> mDirtyWindows{"_WindowSupport.mDirtyWindows"};

} // namespace WindowSupport

// Single instances by class name that a window's close removes itself from.
using ImplicitWindowList = std::map<std::string, Ref<Window>, std::less<>>;
inline constinit Global<ImplicitWindowList> mImplicitWindowList{"_mImplicitWindowList"};

} // namespace routerip::fw

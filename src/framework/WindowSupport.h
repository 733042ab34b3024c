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

// The open windows that are not their class's single instance.
inline constinit Global<WindowList> Windows{"_WindowSupport.Windows"};
// Stays empty: Qt keeps the windows waiting to be redrawn itself.
inline constinit Global<WindowList> mDirtyWindows{"_WindowSupport.mDirtyWindows"};

} // namespace WindowSupport

// Each class's single instance, by the class's qualified name: the first
// window of its class that is set up, held until it fails or shutdown.
using ImplicitWindowList = std::map<std::string, Ref<Window>, std::less<>>;
inline constinit Global<ImplicitWindowList> mImplicitWindowList{"_mImplicitWindowList"};

} // namespace routerip::fw

#include "netWindow.h"

namespace routerip {

void netWindow::Event_Open()
{
    // The lookup lands here; until then routerIPField keeps "Wait...".
}

} // namespace routerip

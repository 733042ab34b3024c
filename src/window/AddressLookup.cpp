#include "netWindow.h"

#include "AddressService.h"
#include "HTTPSocket.h"
#include "framework/ClassRegistry.h"
#include "framework/Strings.h"

namespace routerip {

namespace {

constexpr char kOpeningMarker[] = "<p class=\"ipaddress\">";
constexpr char kClosingMarker[] = "</p>";
// One less than the opening marker's length: Right keeps what follows it.
constexpr std::int32_t kMarkerTail = sizeof kOpeningMarker - 2;
// No limit of the lookup's own: the socket's bounds end a silent fetch.
constexpr std::int32_t kNoTimeLimit = 0;

} // namespace

void netWindow::Event_Open()
{
    auto socket = fw::CheckCast<HTTPSocket>(New(HTTPSocket::StaticClass()));
    fw::NotNil(socket, "the HTTP socket").Constructor();
    socket->SetYield(false);
    fw::String page = socket->Get(kServiceURL, kNoTimeLimit);

    std::int32_t position = fw::InStr(0, page, kOpeningMarker);
    if (position != 0) {
        page = fw::Right(page, fw::Len(page) - position - kMarkerTail);
        position = fw::InStr(0, page, kClosingMarker);
        if (position != 0)
            page = fw::Left(page, position - 1);
    }

    // The text goes to the single instance's label, which is this window.
    fw::Ref<class netWindow> window = routerip::netWindow();
    fw::Ref<fw::StaticText> label = fw::NotNil(window, "the window").routerIPField();
    fw::NotNil(label, "routerIPField").SetText(page);
}

} // namespace routerip

#include "AddressLookup.h"

#include "AddressService.h"
#include "HTTPSocket.h"
#include "netWindow.h"

#include "framework/ClassRegistry.h"

namespace routerip {

namespace {

constexpr char kOpeningMarker[] = "<p class=\"ipaddress\">";
constexpr char kClosingMarker[] = "</p>";
// No limit of the lookup's own: the socket's bounds end a silent fetch.
constexpr std::int32_t kNoTimeLimit = 0;

} // namespace

fw::String CutAddress(fw::String page)
{
    std::int32_t position = fw::InStr(0, page, kOpeningMarker);
    if (position == 0)
        return page;
    // Positions are 1-based: the marker's last character stands here.
    const std::int32_t markerEnd = position + fw::Len(kOpeningMarker) - 1;
    page = fw::Right(page, fw::Len(page) - markerEnd);
    position = fw::InStr(0, page, kClosingMarker);
    if (position != 0)
        page = fw::Left(page, position - 1);
    return page;
}

void netWindow::Event_Open()
{
    auto socket = fw::CheckCast<HTTPSocket>(New(HTTPSocket::StaticClass()));
    fw::NotNil(socket, "the HTTP socket").Constructor();
    socket->SetYield(false);
    const fw::String page = CutAddress(socket->Get(kServiceURL, kNoTimeLimit));

    // The text goes to the single instance's label, which is this window.
    fw::Ref<class netWindow> window = routerip::netWindow();
    fw::Ref<fw::StaticText> label = fw::NotNil(window, "the window").routerIPField();
    fw::NotNil(label, "routerIPField").SetText(page);
}

} // namespace routerip

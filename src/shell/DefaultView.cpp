/*
 * Keeps the single installed DefaultView in a function-local static, which exists before any
 * install and starts with null members.
 */
#include "DefaultView.h"

namespace routerip {

namespace {

DefaultView& Installed()
{
    static DefaultView view;
    return view;
}

} // namespace

void InstallDefaultView(const DefaultView& view)
{
    Installed() = view;
}

const DefaultView& InstalledDefaultView()
{
    return Installed();
}

} // namespace routerip

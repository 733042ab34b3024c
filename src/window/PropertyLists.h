/*
 * Builds, at compile time, the packed property lists for the window and its three controls, and
 * exposes each as a view of its bytes. The builders in detail hold the lists, and the views at the
 * end point into those constexpr objects, which have static storage. StyledAndPlaced appends the
 * trailing entries that every control shares. Label puts the entries both labels share in front of
 * that tail.
 */
#pragma once

#include "PackedList.h"

#include <limits>

// The window's and its controls' fixed properties, each handed to the
// framework in one packed list.
namespace routerip::PropertyLists {

namespace detail {

// Through the uint32 cast in PackedList::Integer this is written as the bytes 80 00 00 00.
inline constexpr std::int32_t kNoIndex = std::numeric_limits<std::int32_t>::min();

// Entries go out in exactly this order. Each Integer is a name, a space and four big-endian bytes:
// Width 311 writes "Width " then 00 00 01 37. The whole list must fit PackedList's 512 bytes.
inline constexpr PackedList kWindow = PackedList{}
    .Integer("Placement", 2)
    .Integer("Width", 311)
    .Integer("Height", 94)
    .Integer("MinWidth", 64)
    .Integer("MinHeight", 64)
    .Integer("MaxWidth", 32000)
    .Integer("MaxHeight", 32000)
    .Integer("Frame", 0)
    .Boolean("Composite", false)
    .Boolean("HasBackColor", false)
    .Color("BackColor", 0xFF, 0xFF, 0xFF)
    .String("Title", "Get Router IP Address")
    .Boolean("Visible", true)
    .Boolean("FullScreen", false)
    .Boolean("MenuBarVisible", true)
    .Boolean("CloseButton", false)
    .Boolean("Resizeable", false)
    .Boolean("LiveResize", false)
    .Boolean("MaximizeButton", false)
    .Boolean("MinimizeButton", false)
    .Integer("MacProcID", 0);

// Every control's list ends alike: the text's style, then where the control
// sits and its name.
constexpr PackedList StyledAndPlaced(PackedList list, std::int32_t width, std::int32_t top, std::int32_t left,
                                     std::string_view name)
{
    // list arrives by value, so each call extends its own copy and returns it. Height is 20 for
    // every control.
    return list.Boolean("Underline", false)
        .Boolean("Italic", false)
        .Boolean("Bold", false)
        .String("TextFont", "System")
        .Boolean("LockBottom", false)
        .Boolean("LockRight", false)
        .Boolean("LockTop", false)
        .Boolean("LockLeft", false)
        .Boolean("AutoDeactivate", true)
        .String("HelpTag", "")
        .String("InitialParent", "")
        .Integer("Height", 20)
        .Integer("Width", width)
        .Integer("Top", top)
        .Integer("Left", left)
        .Boolean("Visible", true)
        .Integer("TabPanelIndex", 0)
        .Integer("Index", kNoIndex)
        .String("Name", name);
}

// The two labels differ only in tab index, text, width, left and name.
constexpr PackedList Label(std::int32_t tabIndex, std::string_view text, std::int32_t width, std::int32_t left,
                           std::string_view name)
{
    // The label's own entries come first, then the shared tail; Top is 14 for both labels.
    return StyledAndPlaced(PackedList{}
                               .Boolean("TabStop", true)
                               .Integer("TabIndex", tabIndex)
                               .String("DataField", "")
                               .String("DataSource", "")
                               .Boolean("Enabled", true)
                               .Boolean("MultiLine", false)
                               .Color("TextColor", 0x00, 0x00, 0x00)
                               .Integer("TextAlign", 0)
                               .String("Text", text),
                           width, 14, left, name);
}

// StaticText5 spans 20 to 148 and routerIPField 161 to 290, so the two sit side by side at top 14.
inline constexpr PackedList kStaticText5 = Label(0, "Router IP Address:", 128, 20, "StaticText5");
inline constexpr PackedList kRouterIPField = Label(1, "Wait...", 129, 161, "routerIPField");

// The button has no data or text-colour entries, but carries Cancel, Default and Caption. It sits
// lower, at top 54, 69 wide from left 121.
inline constexpr PackedList kQuitButton = StyledAndPlaced(PackedList{}
                                                              .Boolean("TabStop", true)
                                                              .Integer("TabIndex", 2)
                                                              .Boolean("Enabled", true)
                                                              .Boolean("Cancel", false)
                                                              .Boolean("Default", false)
                                                              .String("Caption", "Quit"),
                                                          69, 54, 121, "QuitButton");

} // namespace detail

// Each view covers bytes_ up to size_ of a constexpr object with static storage, so it stays valid
// for the whole run.
inline constexpr std::string_view kWindow = detail::kWindow.Bytes();
inline constexpr std::string_view kStaticText5 = detail::kStaticText5.Bytes();
inline constexpr std::string_view kRouterIPField = detail::kRouterIPField.Bytes();
inline constexpr std::string_view kQuitButton = detail::kQuitButton.Bytes();

} // namespace routerip::PropertyLists

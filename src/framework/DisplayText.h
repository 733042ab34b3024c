#pragma once

#include <QString>

#include <string_view>

namespace routerip::fw {

// A framework string as a user sees it: its bytes read as UTF-8, each invalid
// sequence and each NUL byte shown as U+FFFD, so that no byte can cut the
// text short or turn it into anything but plain text.
QString DisplayText(std::string_view bytes);

} // namespace routerip::fw

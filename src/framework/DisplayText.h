#pragma once

#include <QString>

#include <string_view>

namespace routerip::fw {

// A framework string as a user sees it: its bytes read as UTF-8, each invalid
// sequence and each NUL byte shown as U+FFFD, so that no byte can cut the
// text short or turn it into anything but plain text.
QString DisplayText(std::string_view bytes);

// The same, for a text drawn on one line: each line break (CR, LF, CRLF, and
// Unicode's line and paragraph separators) becomes one space. Only the first
// `limit` UTF-16 units are read, so a text of any size costs the same; a text
// cut there ends in "…". Linear in what it reads.
QString OneLineText(std::string_view bytes, qsizetype limit);

} // namespace routerip::fw

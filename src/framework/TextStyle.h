#pragma once

#include <QFont>

#include <string>

namespace routerip::fw {

// The font settings that labels and buttons share.
struct TextStyle {
    std::string font = "System";
    float size = 0; // 0: the platform's size
    bool bold = false;
    bool italic = false;
    bool underline = false;

    // Sizes are the original platform's points at 72 per inch, that is pixels.
    // "System" is the platform's default UI font.
    QFont Font() const;
};

} // namespace routerip::fw

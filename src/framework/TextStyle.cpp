#include "TextStyle.h"

#include <QApplication>

#include <algorithm>
#include <cmath>

namespace routerip::fw {

QFont TextStyle::Font() const
{
    QFont result = QApplication::font();
    if (!font.empty() && font != "System" && font != "SmallSystem")
        result.setFamilies({QString::fromStdString(font)});
    if (size > 0)
        result.setPixelSize(std::max(1, static_cast<int>(std::lround(size))));
    result.setBold(bold);
    result.setItalic(italic);
    result.setUnderline(underline);
    return result;
}

} // namespace routerip::fw

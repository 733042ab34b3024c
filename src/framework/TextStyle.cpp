/*
 * Stores the font properties and pushes them to the control's widget after each change. Every
 * setter stores its field and then calls ApplyFont, which builds a QFont from the application font
 * and sets it on StyledWidget when there is one.
 */
#include "TextStyle.h"

#include <QApplication>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace routerip::fw {

void TextStyle::SetTextFont(std::string font)
{
    font_ = std::move(font);
    ApplyFont();
}

void TextStyle::SetTextSize(float size)
{
    size_ = size;
    ApplyFont();
}

void TextStyle::SetBold(bool bold)
{
    bold_ = bold;
    ApplyFont();
}

void TextStyle::SetItalic(bool italic)
{
    italic_ = italic;
    ApplyFont();
}

void TextStyle::SetUnderline(bool underline)
{
    underline_ = underline;
    ApplyFont();
}

void TextStyle::ApplyFont()
{
    if (QWidget* widget = StyledWidget())
        widget->setFont(Font());
}

QFont TextStyle::Font() const
{
    QFont result = QApplication::font();
    // The empty name, "System" and "SmallSystem" keep the application's family.
    if (!font_.empty() && font_ != "System" && font_ != "SmallSystem")
        result.setFamilies({QString::fromStdString(font_)});
    // A size of 0 or below keeps the application's size. A positive size is rounded and held to at
    // least 1 pixel, so 0.4 gives 1 and 11.6 gives 12.
    if (size_ > 0)
        result.setPixelSize(std::max(1, static_cast<int>(std::lround(size_))));
    result.setBold(bold_);
    result.setItalic(italic_);
    result.setUnderline(underline_);
    return result;
}

} // namespace routerip::fw

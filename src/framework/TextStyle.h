#pragma once

#include <QFont>

#include <string>

class QWidget;

namespace routerip::fw {

// The font properties that labels and buttons share, kept in step with the
// control's widget.
class TextStyle {
public:
    virtual ~TextStyle() = default;

    // "System" is the platform's default UI font.
    const std::string& TextFont() const { return font_; }
    void SetTextFont(std::string font);
    // The original platform's points at 72 per inch, that is pixels; 0 for
    // the platform's own size.
    float TextSize() const { return size_; }
    void SetTextSize(float size);
    bool Bold() const { return bold_; }
    void SetBold(bool bold);
    bool Italic() const { return italic_; }
    void SetItalic(bool italic);
    bool Underline() const { return underline_; }
    void SetUnderline(bool underline);

protected:
    void ApplyFont();

private:
    virtual QWidget* StyledWidget() const = 0;
    QFont Font() const;

    std::string font_ = "System";
    float size_ = 0;
    bool bold_ = false;
    bool italic_ = false;
    bool underline_ = false;
};

} // namespace routerip::fw

#pragma once

#include "RectControl.h"
#include "TextStyle.h"

namespace routerip::fw {

class LabelWidget;

// A control that shows a text, always as plain text; without MultiLine on one
// line, ending in "…" where it is wider than the control.
class Label : public RectControl, public TextStyle {
public:
    Label();

    static const ClassInfo& StaticClass();
    const ClassInfo& Class() const override { return StaticClass(); }

    // Any bytes: read as UTF-8, shown without markup. Text is always the
    // whole text, however little of it is shown.
    const std::string& Text() const { return text_; }
    void SetText(std::string text);
    bool MultiLine() const { return multiLine_; }
    void SetMultiLine(bool multiLine);
    // 0 default (left), 1 left, 2 centre, 3 right.
    std::int32_t TextAlign() const { return textAlign_; }
    void SetTextAlign(std::int32_t textAlign);
    // Black, the default, follows the theme's text colour.
    fw::Color TextColor() const { return textColor_; }
    void SetTextColor(fw::Color color);

    // Database binding, which nothing on this platform uses.
    const std::string& DataField() const { return dataField_; }
    void SetDataField(std::string field) { dataField_ = std::move(field); }
    const std::string& DataSource() const { return dataSource_; }
    void SetDataSource(std::string source) { dataSource_ = std::move(source); }

private:
    fw::LabelWidget* LabelWidget() const;
    QWidget* StyledWidget() const override { return Widget(); }
    void ApplyText();
    void ApplyAlignment();

    std::string text_;
    bool multiLine_ = false;
    std::int32_t textAlign_ = 0;
    fw::Color textColor_{};
    std::string dataField_;
    std::string dataSource_;
};

} // namespace routerip::fw

#include "Label.h"

#include "ClassRegistry.h"
#include "DisplayText.h"
#include "LabelWidget.h"

namespace routerip::fw {

namespace {

// Far more than a line of any label can show: what lies beyond is never laid out.
constexpr qsizetype kOneLineLimit = 4096;

// The text colour that the controls' property lists carry by default.
constexpr Color kDefaultTextColor{0x00, 0x00, 0x00};

} // namespace

Label::Label() : RectControl(new fw::LabelWidget)
{
    ApplyFont();
    ApplyAlignment();
}

const ClassInfo& Label::StaticClass()
{
    static const ClassInfo info{
        .name = "Label",
        .base = &RectControl::StaticClass(),
        .properties =
            {
                PropertyRecord<&Label::SetDataField>("DataField"),
                PropertyRecord<&Label::SetDataSource>("DataSource"),
                PropertyRecord<&Label::SetMultiLine>("MultiLine"),
                PropertyRecord<&Label::SetTextColor>("TextColor"),
                PropertyRecord<&Label::SetTextAlign>("TextAlign"),
                PropertyRecord<&Label::SetText>("Text"),
                PropertyRecord<&Label::SetUnderline>("Underline"),
                PropertyRecord<&Label::SetItalic>("Italic"),
                PropertyRecord<&Label::SetBold>("Bold"),
                PropertyRecord<&Label::SetTextFont>("TextFont"),
            },
        .factory = &Make<Label>,
    };
    return MakeKnown(info);
}

fw::LabelWidget* Label::LabelWidget() const
{
    return static_cast<fw::LabelWidget*>(Widget());
}

void Label::SetText(std::string text)
{
    text_ = std::move(text);
    ApplyText();
}

void Label::ApplyText()
{
    if (QLabel* label = LabelWidget())
        label->setText(multiLine_ ? DisplayText(text_) : OneLineText(text_, kOneLineLimit));
}

void Label::SetMultiLine(bool multiLine)
{
    multiLine_ = multiLine;
    if (QLabel* label = LabelWidget())
        label->setWordWrap(multiLine);
    ApplyText();
    ApplyAlignment();
}

void Label::SetTextAlign(std::int32_t textAlign)
{
    textAlign_ = textAlign;
    ApplyAlignment();
}

void Label::SetTextColor(fw::Color color)
{
    textColor_ = color;
    QLabel* label = LabelWidget();
    if (!label)
        return;
    // The default black stands for the theme's text colour, which is light
    // on a dark theme; only a colour chosen on purpose is drawn as given.
    QPalette palette;
    if (color != kDefaultTextColor)
        palette.setColor(QPalette::WindowText, QColor(color.red, color.green, color.blue));
    label->setPalette(palette);
}

void Label::ApplyAlignment()
{
    QLabel* label = LabelWidget();
    if (!label)
        return;
    Qt::Alignment horizontal = Qt::AlignLeft;
    if (textAlign_ == 2)
        horizontal = Qt::AlignHCenter;
    else if (textAlign_ == 3)
        horizontal = Qt::AlignRight;
    label->setAlignment(horizontal | (multiLine_ ? Qt::AlignTop : Qt::AlignVCenter));
}

} // namespace routerip::fw

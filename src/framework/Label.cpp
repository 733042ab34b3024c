#include "Label.h"

#include "ClassRegistry.h"
#include "DisplayText.h"

#include <QLabel>

namespace routerip::fw {

Label::Label() : RectControl(new QLabel)
{
    LabelWidget()->setTextFormat(Qt::PlainText);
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

QLabel* Label::LabelWidget() const
{
    return static_cast<QLabel*>(Widget());
}

void Label::SetText(std::string text)
{
    text_ = std::move(text);
    if (QLabel* label = LabelWidget())
        label->setText(DisplayText(text_));
}

void Label::SetMultiLine(bool multiLine)
{
    multiLine_ = multiLine;
    if (QLabel* label = LabelWidget())
        label->setWordWrap(multiLine);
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
    if (QLabel* label = LabelWidget()) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, QColor(color.red, color.green, color.blue));
        label->setPalette(palette);
    }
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

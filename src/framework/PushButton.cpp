/*
 * Wraps a QPushButton so that a click raises the button's Action event through DispatchEvent, with
 * a shared reference held while the slot runs. ActionStub then hands that event to the bound
 * delegate, passing the button as the single argument. Caption and Default are mirrored to the
 * widget; Cancel only stores its value.
 */
#include "PushButton.h"

#include "ClassRegistry.h"
#include "DisplayText.h"
#include "Runtime.h"

#include <QPushButton>

namespace routerip::fw {

PushButton::PushButton() : RectControl(new QPushButton)
{
    QPushButton* button = ButtonWidget();
    // With autoDefault off, focus alone never makes a button the Return target; only SetDefault
    // does.
    button->setAutoDefault(false);
    ApplyFont();
    QObject::connect(button, &QPushButton::clicked, button, [this] {
        Ref<Object> keepAlive = shared_from_this();
        DispatchEvent([this] { RaiseEvent(kActionEvent); });
    });
}

const ClassInfo& PushButton::StaticClass()
{
    static const ClassInfo info{
        .name = "PushButton",
        .base = &RectControl::StaticClass(),
        .properties =
            {
                PropertyRecord<&PushButton::SetCancel>("Cancel"),
                PropertyRecord<&PushButton::SetDefault>("Default"),
                PropertyRecord<&PushButton::SetCaption>("Caption"),
                PropertyRecord<&PushButton::SetUnderline>("Underline"),
                PropertyRecord<&PushButton::SetItalic>("Italic"),
                PropertyRecord<&PushButton::SetBold>("Bold"),
                PropertyRecord<&PushButton::SetTextFont>("TextFont"),
            },
        .factory = &Make<PushButton>,
    };
    return MakeKnown(info);
}

void PushButton::ActionStub(const Delegate& delegate, Object& sender)
{
    // The delegate gets the sender as a shared reference, which needs the sender to be owned by a
    // Ref.
    const Ref<Object> arguments[] = {sender.shared_from_this()};
    delegate.Invoke(arguments);
}

QPushButton* PushButton::ButtonWidget() const
{
    return static_cast<QPushButton*>(Widget());
}

void PushButton::SetCaption(std::string caption)
{
    caption_ = std::move(caption);
    if (QPushButton* button = ButtonWidget())
        button->setText(DisplayText(caption_));
}

void PushButton::SetDefault(bool isDefault)
{
    default_ = isDefault;
    if (QPushButton* button = ButtonWidget())
        button->setDefault(isDefault);
}

} // namespace routerip::fw

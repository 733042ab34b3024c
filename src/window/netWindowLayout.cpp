#include "netWindow.h"

#include "PropertyLists.h"
#include "framework/ClassRegistry.h"
#include "framework/PropertyList.h"
#include "framework/Runtime.h"
#include "shell/MenuBar1.h"

namespace routerip {

namespace {

// Each control is added before its text size and list, which it reaches by
// name as any other user of the window would.
template <class C>
void MakeControl(class netWindow& window, const std::string& name, float textSize, std::string_view list)
{
    fw::Ref<fw::RectControl> made = fw::CheckCast<fw::RectControl>(window.New(C::StaticClass()));
    fw::NotNil(made, name).Constructor();
    window.AddControl(name, std::move(made));
    fw::NotNil(fw::CheckCast<C>(window.ControlByName(name)), name).SetTextSize(textSize);
    fw::SetProperties(fw::CheckCast<C>(window.ControlByName(name)), list);
}

} // namespace

void netWindow::Layout()
{
    // The bar goes in before any other property of the window.
    SetMenuBar(MenuBar1());
    fw::SetProperties(shared_from_this(), PropertyLists::kWindow);
}

void netWindow::CreateControls()
{
    CreateControls0();
}

void netWindow::CreateControls0()
{
    MakeControl<fw::StaticText>(*this, "StaticText5", 14.0f, PropertyLists::kStaticText5);
    MakeControl<fw::StaticText>(*this, "routerIPField", 14.0f, PropertyLists::kRouterIPField);
    MakeControl<fw::PushButton>(*this, "QuitButton", 12.0f, PropertyLists::kQuitButton);

    fw::Ref<fw::PushButton> button = fw::CheckCast<fw::PushButton>(ControlByName("QuitButton"));
    const fw::MemberInfo& action = fw::NotNil(Class().FindMethod("QuitButton_Action"), "QuitButton_Action");
    // Held weakly: the button must not keep its own window alive.
    fw::Ref<fw::Delegate> delegate =
        fw::RuntimeCreateDelegate(action, shared_from_this(), "( PushButton )", fw::DelegateKind::Weak);
    fw::RuntimeAddEventHandler(fw::NotNil(button, "QuitButton"), fw::PushButton::kActionEvent,
                               &fw::PushButton::ActionStub, std::move(delegate));
}

void netWindow::QuitButton_Action(fw::Ref<fw::PushButton>)
{
    fw::Quit(0);
}

} // namespace routerip

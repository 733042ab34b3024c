/*
 * Checks Window set-up and controls, Label text display and PushButton clicks on real Qt widgets.
 * NotingWindow is made through its class record; Constructor raises its set-up events through the
 * eventHandlers table, which maps event names to method names, and the window records them in
 * order. During Layout it applies a property list, so a test can change visibility before the
 * window is shown. The fixture releases both window lists after each test. The Label tests pass
 * raw bytes and compare what the QLabel shows, and the button test binds a weak delegate through
 * PushButton::ActionStub and checks that an exception thrown by the handler comes out of
 * RuntimeRun.
 */
#include "framework/ClassRegistry.h"
#include "framework/PropertyList.h"
#include "framework/PushButton.h"
#include "framework/Runtime.h"
#include "framework/StaticText.h"
#include "framework/Window.h"
#include "framework/WindowSupport.h"

#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QWindow>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace routerip::fw {
namespace {

using namespace std::string_literals;

// A window that notes its set-up events; its table lists them out of order.
class NotingWindow : public Window {
public:
    static const ClassInfo& StaticClass()
    {
        static const ClassInfo info{
            .name = "Test.NotingWindow",
            .base = &Window::StaticClass(),
            .members =
                {
                    MethodRecord<&NotingWindow::OnOpen>("OnOpen"),
                    MethodRecord<&NotingWindow::OnCreateControls>("OnCreateControls"),
                    MethodRecord<&NotingWindow::OnLayout>("OnLayout"),
                },
            .eventHandlers = {{"Open", "OnOpen"}, {"CreateControls", "OnCreateControls"}, {"Layout", "OnLayout"}},
            .factory = &Make<NotingWindow>,
        };
        return MakeKnown(info);
    }
    const ClassInfo& Class() const override { return StaticClass(); }

    // Notes whether the window can already be found as the implicit window for its class name,
    // then applies layoutList, so an entry such as Visible takes effect before Open.
    void OnLayout()
    {
        events.push_back("Layout");
        registeredAtLayout = GetImplicitWindow(StaticClass().name).get() == this;
        SetProperties(shared_from_this(), layoutList);
    }
    void OnCreateControls() { events.push_back("CreateControls"); }
    void OnOpen()
    {
        events.push_back("Open");
        QWindow* handle = Widget().windowHandle();
        // True only when the native window exists and is exposed, that is, actually on screen when
        // Open runs.
        exposedAtOpen = handle && handle->isExposed();
    }

    // Static because MakeWindow must set it before the object exists, and OnLayout reads it from
    // inside Constructor.
    static inline std::string layoutList;
    std::vector<std::string> events;
    bool registeredAtLayout = false;
    bool exposedAtOpen = false;
};

class WindowTest : public testing::Test {
protected:
    // Releases both window lists so that no window made in one test is still listed in the next.
    void TearDown() override
    {
        mImplicitWindowList.Release();
        WindowSupport::Windows.Release();
    }

    Ref<NotingWindow> MakeWindow(std::string layoutList = {})
    {
        NotingWindow::layoutList = std::move(layoutList);
        Ref<NotingWindow> window = NewObject<NotingWindow>();
        // Constructor raises the set-up events, so the returned window has already run Layout,
        // CreateControls and Open.
        window->Constructor();
        return window;
    }
};

TEST_F(WindowTest, SetUpEventsComeInWindowsOrderAndOpenFindsTheWindowOnScreen)
{
    Ref<NotingWindow> window = MakeWindow();
    // The order is Layout, CreateControls, Open, whatever order the eventHandlers table lists them
    // in.
    EXPECT_EQ(window->events, (std::vector<std::string>{"Layout", "CreateControls", "Open"}));
    EXPECT_TRUE(window->registeredAtLayout);
    EXPECT_TRUE(window->exposedAtOpen);
    EXPECT_FALSE(window->ContentsChanged());
}

TEST_F(WindowTest, AnInvisibleWindowStaysHiddenUntilMadeVisible)
{
    // Visible followed by one zero byte sets it to false during Layout, before Open.
    Ref<NotingWindow> window = MakeWindow("Visible "s + "\0"s);
    EXPECT_FALSE(window->Widget().isVisible());
    EXPECT_FALSE(window->exposedAtOpen);
    window->SetVisible(true);
    EXPECT_TRUE(window->Widget().isVisible());
}

TEST_F(WindowTest, ControlsAreFoundByNameAndShownInTheContentArea)
{
    Ref<NotingWindow> window = MakeWindow();
    Ref<StaticText> label = NewObject<StaticText>();
    label->SetLeft(5);
    label->SetTop(6);
    label->SetWidth(70);
    label->SetHeight(20);
    window->AddControl("Caption", label);
    EXPECT_EQ(window->ControlByName("Caption"), label);
    // Control names match case-sensitively, unlike property names in a property list.
    EXPECT_EQ(window->ControlByName("caption"), nullptr);
    EXPECT_EQ(label->Window(), window);
    // The control is placed in the window's Contents widget, with geometry taken from Left, Top,
    // Width and Height: 5, 6, 70, 20.
    EXPECT_EQ(label->Widget()->parentWidget(), &window->Contents());
    EXPECT_EQ(label->Widget()->geometry(), QRect(5, 6, 70, 20));
    EXPECT_TRUE(label->Widget()->isVisible());
}

struct LabelText {
    std::string bytes;
    QString shown;
    friend void PrintTo(const LabelText& text, std::ostream* out) { *out << testing::PrintToString(text.bytes); }
};

class LabelTextTest : public testing::TestWithParam<LabelText> {};

TEST_P(LabelTextTest, AnyBytesShowAsPlainText)
{
    Ref<Label> label = NewObject<Label>();
    label->SetText(GetParam().bytes);
    auto* widget = static_cast<QLabel*>(label->Widget());
    EXPECT_EQ(label->Text(), GetParam().bytes);
    EXPECT_EQ(widget->text(), GetParam().shown);
    // Plain text format makes markup such as <b> show literally instead of being rendered.
    EXPECT_EQ(widget->textFormat(), Qt::PlainText);
}

// Invalid UTF-8 and NUL each show as U+FFFD, and line breaks become spaces: CR LF gives one space,
// but LF LF, CR CR and LF CR each give two, and each Unicode line or paragraph separator gives
// one.
INSTANTIATE_TEST_SUITE_P(
    Texts, LabelTextTest,
    testing::Values(LabelText{"<b>192.0.2.1</b>", QStringLiteral("<b>192.0.2.1</b>")},
                    LabelText{"caf\xC3\xA9", QStringLiteral("caf\u00E9")},
                    LabelText{"a\xFF" "b", QStringLiteral("a\uFFFDb")},
                    LabelText{"a\0b"s, QStringLiteral("a\uFFFDb")},
                    LabelText{"", QString()},
                    // Without MultiLine each line break is one space.
                    LabelText{"<html>\r\n<head>\n<title>\r", QStringLiteral("<html> <head> <title> ")},
                    LabelText{"a\n\nb\r\rc\n\rd", QStringLiteral("a  b  c  d")},
                    LabelText{"a\u2028b\u2029c", QStringLiteral("a b c")}));

// A delegate target for a button's Action.
class Clicks : public Object {
public:
    void OnAction(Ref<PushButton> sender)
    {
        senders.push_back(sender);
        if (fail)
            throw NilObjectException("from the handler");
    }
    std::vector<Ref<PushButton>> senders;
    bool fail = false;
};

TEST(PushButtonTest, AClickReachesTheBoundDelegateWithTheButton)
{
    static const MemberInfo method = MethodRecord<&Clicks::OnAction>("OnAction");
    // A plain shared object; the weak delegate does not keep it alive, so this local does.
    auto target = std::make_shared<Clicks>();
    Ref<PushButton> button = NewObject<PushButton>();
    RuntimeAddEventHandler(*button, PushButton::kActionEvent, &PushButton::ActionStub,
                           RuntimeCreateDelegate(method, target, "( PushButton )", DelegateKind::Weak));
    // A programmatic click reaches the delegate through ActionStub, which passes the button as the
    // sender.
    static_cast<QPushButton*>(button->Widget())->click();
    ASSERT_EQ(target->senders.size(), 1u);
    EXPECT_EQ(target->senders[0], button);

    // Qt lets no exception through: the click keeps it for the event loop.
    target->fail = true;
    static_cast<QPushButton*>(button->Widget())->click();
    // The handler still records the second sender before it throws.
    EXPECT_EQ(target->senders.size(), 2u);
    // The exception kept from the click comes out of the next RuntimeRun.
    EXPECT_THROW(RuntimeRun(), NilObjectException);
}

} // namespace
} // namespace routerip::fw

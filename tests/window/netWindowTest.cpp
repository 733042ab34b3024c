/*
 * Tests the netWindow class against the Qt widgets it builds: its title, size, flags and menus;
 * the geometry, texts and fonts of its three controls; tab order; contrast under light and dark
 * palettes; the order of its setup events; recovery when one of them fails; and the accessors its
 * class record exposes. NetWindowTest runs the module initializer and builds the shared menu bar
 * before each test, and Open creates the window through netWindow(). The ProbeRecorder lets a test
 * run code, or force a failure, at a named framework point.
 */
#include "framework/ClassRegistry.h"
#include "framework/WindowSupport.h"
#include "shell/MenuBar1.h"
#include "shell/Startup.h"
#include "support/ProbeRecorder.h"
#include "window/netWindow.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPalette>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

namespace routerip {
namespace {

// A window made alone: the bar first, as start-up makes it, and everything
// released again so that no Qt widget outlives the test.
class NetWindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        ModuleInitializer();
        MenuBar1();
    }
    void TearDown() override
    {
        // The fixture drops its window before ModuleFinalizer, so finalizing can release the last
        // references; in the reverse order the fixture would still hold a window past shutdown.
        window.reset();
        ModuleFinalizer();
    }
    void Open()
    {
        window = netWindow();
        // An ASSERT inside a helper returns only from Open, not from the test, so the calling test
        // carries on with a null window.
        ASSERT_TRUE(window);
    }

    test::ProbeRecorder recorder;
    // The fixture holds this between Open and TearDown; tests reset it early when they need the
    // window gone.
    fw::Ref<class netWindow> window;
};

TEST_F(NetWindowTest, TheFinishedWindow)
{
    Open();
    QMainWindow& widget = window->Widget();
    EXPECT_EQ(widget.windowTitle(), QStringLiteral("Get Router IP Address"));
    EXPECT_TRUE(widget.isVisible());
    // Contents is the client area, and 311 matches the Width entry stored in the window's property
    // list.
    EXPECT_EQ(window->Contents().size(), QSize(311, 94));
    // Equal minimum and maximum sizes mean the user cannot resize the window; the streamed text
    // labels the failure.
    EXPECT_EQ(widget.minimumSize(), widget.maximumSize()) << "resizable";
    const Qt::WindowFlags flags = widget.windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_FALSE(window->ContentsChanged());

    // A close request from the window manager changes nothing.
    EXPECT_FALSE(widget.close());
    EXPECT_TRUE(widget.isVisible());
}

TEST_F(NetWindowTest, TheWindowShowsTheSharedMenuBarAsQtMenus)
{
    Open();
    EXPECT_EQ(window->MenuBar(), MenuBar1());
    const QList<QAction*> menus = window->Widget().menuBar()->actions();
    // The ASSERT stops the test before menus[1] is indexed in a shorter list.
    ASSERT_EQ(menus.size(), 2);
    EXPECT_EQ(menus[0]->text(), QStringLiteral("&File"));
    EXPECT_EQ(menus[1]->text(), QStringLiteral("&Edit"));
    ASSERT_TRUE(menus[0]->menu());
    // The File menu holds only the FileQuit item, and its entry is the very QAction that the item
    // owns.
    EXPECT_EQ(menus[0]->menu()->actions(), QList<QAction*>{&window->FileQuit()->Action()});
    // The six Edit entries are the items at indexes 0 to 5 in kAccessors, from EditUndo to
    // EditClear, with the separator UntitledMenu0 among them.
    EXPECT_EQ(menus[1]->menu()->actions().size(), 6);
}

struct ControlCase {
    const char* name;
    QString text;
    QRect geometry;
    int pixelSize;
};

TEST_F(NetWindowTest, ThreeControlsWithTheirTextsGeometryAndSizes)
{
    // What is on screen while the lookup runs.
    QString waiting;
    bool waitingVisible = false;
    // The probe runs during the Open event, so it records the field's text and visibility before
    // the test checks the finished window.
    recorder.At("Window.Open", [&] {
        QWidget* value = netWindow()->routerIPField()->Widget();
        waiting = static_cast<QLabel*>(value)->text();
        waitingVisible = value->isVisible();
    });
    Open();
    EXPECT_EQ(waiting, QStringLiteral("Wait..."));
    EXPECT_TRUE(waitingVisible);
    // Geometries are in the contents widget's coordinates, because each control's parent is the
    // contents widget.
    const ControlCase cases[] = {
        {"StaticText5", QStringLiteral("Router IP Address:"), QRect(20, 14, 128, 20), 14},
        {"routerIPField", QString(), QRect(161, 14, 129, 20), 14}, // no service to be reached here
        {"QuitButton", QStringLiteral("Quit"), QRect(121, 54, 69, 20), 12},
    };
    for (const ControlCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto control = fw::CheckCast<fw::RectControl>(window->ControlByName(c.name));
        ASSERT_TRUE(control);
        QWidget* widget = control->Widget();
        EXPECT_EQ(widget->parentWidget(), &window->Contents());
        EXPECT_TRUE(widget->isVisible());
        EXPECT_EQ(widget->geometry(), c.geometry);
        EXPECT_EQ(widget->font().pixelSize(), c.pixelSize);
        // Labels and the button expose their text through different Qt classes; the code treats
        // any widget that is not a QLabel as a QPushButton.
        if (auto* label = qobject_cast<QLabel*>(widget))
            EXPECT_EQ(label->text(), c.text);
        else
            EXPECT_EQ(qobject_cast<QPushButton*>(widget)->text(), c.text);
    }
    EXPECT_EQ(window->StaticText5()->TextSize(), 14.0f);
    EXPECT_EQ(window->QuitButton()->TextSize(), 12.0f);
    QWidget* caption = window->StaticText5()->Widget();
    // The caption's rendered width in its own font must fit inside the label, so the text is not
    // clipped.
    EXPECT_LE(QFontMetrics(caption->font()).horizontalAdvance(static_cast<QLabel*>(caption)->text()),
              caption->width());
}

// WCAG's contrast ratio of two colours, from 1 to 21.
double Contrast(const QColor& a, const QColor& b)
{
    // Worked example: black on white gives luminances 0 and 1, so the ratio is (1 + 0.05) / (0 +
    // 0.05) = 21; two equal colours give 1.
    auto luminance = [](const QColor& c) {
        // Each channel is turned from gamma-encoded into linear light before the weighted sum, in
        // which green counts most.
        auto linear = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

struct Theme {
    const char* name;
    QColor window;
    QColor text;
};

class ThemedWindowTest : public NetWindowTest, public testing::WithParamInterface<Theme> {
protected:
    void SetUp() override
    {
        // The palette is set before the base SetUp so the window is built under the theme;
        // original_ was captured when the fixture was constructed, before any change.
        QPalette palette = original_;
        palette.setColor(QPalette::Window, GetParam().window);
        palette.setColor(QPalette::WindowText, GetParam().text);
        QApplication::setPalette(palette);
        NetWindowTest::SetUp();
    }
    void TearDown() override
    {
        // Restoring the palette after the base TearDown keeps the theme until the window is gone,
        // and the next test starts with the original palette.
        NetWindowTest::TearDown();
        QApplication::setPalette(original_);
    }

private:
    QPalette original_ = QApplication::palette();
};

// Measured on the drawn window: the background next to each label's text, and
// the text's own colour, which is the drawn pixel that differs most from it.
TEST_P(ThemedWindowTest, CaptionAndValueAreReadable)
{
    Open();
    // The field is given a value so it draws text that can be measured.
    window->routerIPField()->SetText("203.0.113.7");
    const QImage drawn = window->Widget().grab().toImage();
    for (const fw::Ref<fw::StaticText>& label : {window->StaticText5(), window->routerIPField()}) {
        SCOPED_TRACE(label->Name());
        const QWidget* widget = label->Widget();
        const QRect area(widget->mapTo(&window->Widget(), QPoint(0, 0)), widget->size());
        // The bottom-right pixel of each label's area is taken as its background, so no glyph may
        // reach that corner.
        const QColor background = drawn.pixelColor(area.bottomRight());
        QColor text = background;
        // Starting from the background, the scan keeps the pixel with the highest contrast against
        // it as the text colour; a label with no drawn text leaves a ratio of 1 and fails.
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (Contrast(drawn.pixelColor(x, y), background) > Contrast(text, background))
                    text = drawn.pixelColor(x, y);
        EXPECT_GE(Contrast(text, background), 4.5) << text.name().toStdString() << " on "
                                                    << background.name().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Palettes, ThemedWindowTest,
                         testing::Values(Theme{"Light", QColor(0xEF, 0xEF, 0xEF), QColor(0x00, 0x00, 0x00)},
                                         Theme{"Dark", QColor(0x2A, 0x2A, 0x2E), QColor(0xEE, 0xEE, 0xEC)}),
                         [](const testing::TestParamInfo<Theme>& info) { return info.param.name; });

TEST_F(NetWindowTest, TabOrderFollowsTabIndex)
{
    Open();
    QWidget* caption = window->StaticText5()->Widget();
    QWidget* value = window->routerIPField()->Widget();
    QWidget* button = window->QuitButton()->Widget();
    // nextInFocusChain walks Qt's tab chain, so the field must come directly after the caption,
    // and the button directly after the field.
    EXPECT_EQ(caption->nextInFocusChain(), value);
    EXPECT_EQ(value->nextInFocusChain(), button);
    EXPECT_EQ(button->focusPolicy(), Qt::StrongFocus);
}

TEST_F(NetWindowTest, SetUpEventsRunOnceInOrderAndALaterCallConstructsNothing)
{
    fw::Ref<class netWindow> fromOpen;
    // Calling netWindow() from inside the Open event must return the window that is still being
    // set up, not start a second construction.
    recorder.At("Window.Open", [&] { fromOpen = netWindow(); });
    Open();
    EXPECT_EQ(fromOpen, window);
    for (const char* point : {"Window.Layout", "Window.CreateControls", "Window.Open", "RuntimeCreateWindow"})
        EXPECT_EQ(recorder.Count(point), 1u) << point;
    EXPECT_LT(recorder.IndexOf("Window.Layout"), recorder.IndexOf("Window.CreateControls"));
    EXPECT_LT(recorder.IndexOf("Window.CreateControls"), recorder.IndexOf("Window.Open"));

    EXPECT_EQ(netWindow(), window);
    // A later netWindow() call reuses the registered window: there is still one object creation
    // and one Layout, and the window stays in the implicit list rather than
    // WindowSupport::Windows.
    EXPECT_EQ(recorder.Count("RuntimeNewObject netWindow.netWindow"), 1u);
    EXPECT_EQ(recorder.Count("Window.Layout"), 1u);
    EXPECT_EQ(fw::mImplicitWindowList->size(), 1u);
    EXPECT_TRUE(fw::WindowSupport::Windows->empty());
}

class SetUpFailureTest : public NetWindowTest, public testing::WithParamInterface<const char*> {};

TEST_P(SetUpFailureTest, LeavesNoWindowAndALaterCallStartsAgain)
{
    // The chosen setup point raises; the caller must see this as NilObjectException, and no
    // registered or visible window may remain.
    recorder.FailAt(GetParam());
    EXPECT_THROW(netWindow(), fw::NilObjectException);
    EXPECT_EQ(fw::GetImplicitWindow("netWindow.netWindow"), nullptr);
    // The implicit list may not exist at all after the failure, so either a null list or an empty
    // one passes.
    EXPECT_TRUE(!fw::mImplicitWindowList || fw::mImplicitWindowList->empty());
    EXPECT_TRUE(fw::WindowSupport::Windows->empty());
    for (QWidget* topLevel : QApplication::topLevelWidgets())
        EXPECT_FALSE(topLevel->isVisible());

    // An empty callback replaces the failure so that the next Open succeeds, which shows the
    // failed attempt left nothing behind to block a fresh start.
    recorder.At(GetParam(), [] {});
    Open();
    EXPECT_EQ(fw::GetImplicitWindow("netWindow.netWindow"), window);
}

INSTANTIATE_TEST_SUITE_P(Events, SetUpFailureTest,
                         testing::Values("RuntimeCreateWindow", "Window.Layout", "Window.CreateControls",
                                         "Window.Open"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             // gtest test names allow only letters, digits and underscores, so the
                             // dot is removed: Window.Layout becomes WindowLayout.
                             std::erase(name, '.');
                             return name;
                         });

TEST_F(NetWindowTest, TheButtonsBindingDoesNotKeepTheWindowAlive)
{
    Open();
    fw::Ref<fw::PushButton> button = window->QuitButton();
    std::weak_ptr<class netWindow> gone = window;
    window.reset();
    ModuleFinalizer();
    // Only the button is still held, so the window expires only if the button's action binding
    // does not own it.
    EXPECT_TRUE(gone.expired());
    // With the window gone, raising the button's action throws instead of quitting, as the zero
    // Quit count confirms.
    EXPECT_THROW(button->RaiseEvent(fw::PushButton::kActionEvent), fw::NilObjectException);
    EXPECT_EQ(recorder.Count("Quit"), 0u);
}

// Each accessor called by name through the class record, against the object
// that it must find.
struct AccessorCase {
    const char* name;
    bool control;
    // Builds, from the window and the shared bar, the object the named accessor should return; a
    // null result means the accessor should find nothing.
    std::function<fw::Ref<fw::Object>(class netWindow&, fw::MenuBar&)> expected;
};

fw::Ref<fw::Object> Entry(fw::MenuBar& bar, int menu, int item)
{
    // A negative item selects the menu itself: Entry(bar, 0, -1) is the File menu, and Entry(bar,
    // 1, 3) is the fourth Edit item.
    return item < 0 ? bar.Item(menu) : bar.Item(menu)->Item(item);
}

// UntitledMenu1 expects a null reference, so the loop below skips the name check for it.
const AccessorCase kAccessors[] = {
    {"StaticText5", true, [](auto& w, auto&) { return w.ControlByName("StaticText5"); }},
    {"routerIPField", true, [](auto& w, auto&) { return w.ControlByName("routerIPField"); }},
    {"QuitButton", true, [](auto& w, auto&) { return w.ControlByName("QuitButton"); }},
    {"EditMenu", false, [](auto&, auto& bar) { return Entry(bar, 1, -1); }},
    {"EditClear", false, [](auto&, auto& bar) { return Entry(bar, 1, 5); }},
    {"EditPaste", false, [](auto&, auto& bar) { return Entry(bar, 1, 4); }},
    {"EditCopy", false, [](auto&, auto& bar) { return Entry(bar, 1, 3); }},
    {"EditCut", false, [](auto&, auto& bar) { return Entry(bar, 1, 2); }},
    {"UntitledMenu0", false, [](auto&, auto& bar) { return Entry(bar, 1, 1); }},
    {"EditUndo", false, [](auto&, auto& bar) { return Entry(bar, 1, 0); }},
    {"FileMenu", false, [](auto&, auto& bar) { return Entry(bar, 0, -1); }},
    {"FileQuit", false, [](auto&, auto& bar) { return Entry(bar, 0, 0); }},
    {"UntitledMenu1", false, [](auto&, auto&) { return fw::Ref<fw::Object>(); }},
};

fw::Ref<fw::Object> Call(class netWindow& window, const char* accessor)
{
    // Looks the accessor up by name in the class record and invokes it with no arguments; NotNil
    // guards a failed lookup and is labelled with the accessor name.
    return fw::NotNil(netWindow::StaticClass().FindMethod(accessor), accessor).invoke(window, {});
}

TEST_F(NetWindowTest, EachAccessorFindsItsObject)
{
    Open();
    fw::Ref<class MenuBar1> bar = MenuBar1();
    for (const AccessorCase& accessor : kAccessors) {
        SCOPED_TRACE(accessor.name);
        fw::Ref<fw::Object> found = Call(*window, accessor.name);
        EXPECT_EQ(found, accessor.expected(*window, *bar));
        // A null result has already matched the expected null and has no name to check.
        if (!found)
            continue;
        if (accessor.control)
            EXPECT_EQ(fw::CheckCast<fw::Control>(found)->Name(), accessor.name);
        else
            EXPECT_EQ(fw::CheckCast<fw::MenuItem>(found)->Name(), accessor.name);
    }
    // FileQuit must be the special quit item, and UntitledMenu0 must be the Edit menu's separator.
    EXPECT_TRUE(std::dynamic_pointer_cast<fw::QuitMenuItem>(Call(*window, "FileQuit")));
    EXPECT_TRUE(fw::CheckCast<fw::MenuItem>(Call(*window, "UntitledMenu0"))->IsSeparator());
}

TEST_F(NetWindowTest, WithoutAMenuBarOnlyTheMenuAccessorsRaise)
{
    Open();
    // With the bar removed, control accessors still find their controls, while every menu
    // accessor, UntitledMenu1 included, throws NilObjectException.
    window->SetMenuBar(nullptr);
    for (const AccessorCase& accessor : kAccessors) {
        SCOPED_TRACE(accessor.name);
        if (accessor.control)
            EXPECT_TRUE(Call(*window, accessor.name));
        else
            EXPECT_THROW(Call(*window, accessor.name), fw::NilObjectException);
    }
}

TEST(NetWindowClass, Introspection)
{
    const fw::ClassInfo& info = netWindow::StaticClass();
    EXPECT_EQ(info.name, "netWindow.netWindow");
    EXPECT_EQ(info.base, &fw::Window::StaticClass());
    EXPECT_EQ(info.attributes, std::vector<fw::Attribute>{fw::kPublic});
    const std::vector<std::string> names = {
        "Layout",   "CreateControls", "_CreateControls0", "StaticText5",   "routerIPField", "QuitButton",
        "QuitButton_Action", "EditMenu", "EditClear", "EditPaste", "EditCopy", "EditCut",
        "UntitledMenu0", "EditUndo", "FileMenu", "FileQuit", "UntitledMenu1", "Event_Open"};
    // Members are compared in order, so adding or reordering a member of the class fails here;
    // only _CreateControls0 carries the hidden attribute.
    ASSERT_EQ(info.members.size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(info.members[i].name, names[i]);
        const std::vector<fw::Attribute> expected = names[i] == "_CreateControls0"
                                                        ? std::vector<fw::Attribute>{fw::kPublic, fw::kHidden}
                                                        : std::vector<fw::Attribute>{fw::kPublic};
        EXPECT_EQ(info.members[i].attributes, expected) << names[i];
    }
    // The Layout and CreateControls events are handled by methods of the same name, and Open by
    // Event_Open; Close has no handler.
    EXPECT_EQ(info.FindEventHandler("Layout"), info.FindMethod("Layout"));
    EXPECT_EQ(info.FindEventHandler("CreateControls"), info.FindMethod("CreateControls"));
    EXPECT_EQ(info.FindEventHandler("Open"), info.FindMethod("Event_Open"));
    EXPECT_EQ(info.FindEventHandler("Close"), nullptr);
}

} // namespace
} // namespace routerip

/*
 * Runs the whole start-up routine with probe callbacks at named points. From inside the run loop,
 * a callback checks that start-up made exactly one implicit window and that it shares the
 * application's menu bar. Afterwards the test checks that the setup events each ran once, in
 * order, and that shutdown released the window. Each test ends the loop with fw::Quit, so
 * MainRoutine returns that status.
 */
#include "framework/Application.h"
#include "framework/Runtime.h"
#include "framework/WindowSupport.h"
#include "shell/Startup.h"
#include "support/ProbeRecorder.h"
#include "window/netWindow.h"

#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace routerip {
namespace {

TEST(StartupWindow, StartUpOpensOneWindowThatCarriesTheApplicationsBar)
{
    test::ProbeRecorder recorder;
    bool checked = false;
    std::weak_ptr<class netWindow> opened;
    recorder.At("RuntimeRun", [&] {
        // This runs while the loop is live, so the window found here is the one start-up made, and
        // calling netWindow() again must return it rather than build a second one.
        ASSERT_EQ(fw::mImplicitWindowList->size(), 1u);
        fw::Ref<class netWindow> window = netWindow();
        opened = window;
        EXPECT_EQ(fw::mImplicitWindowList->at("netWindow.netWindow"), window);
        EXPECT_TRUE(fw::WindowSupport::Windows->empty());
        const fw::Ref<fw::MenuBar>& bar = fw::ApplicationObject()->MenuBar();
        EXPECT_EQ(window->MenuBar(), bar);
        EXPECT_EQ(window->EditCopy(), bar->Lookup("EditCopy"));
        checked = true;
        fw::Quit(0);
    });
    // The single instances are the first global that shutdown releases.
    bool goneAtStepTwo = false;
    // opened holds only a weak reference, so it expires at this release step only if nothing else
    // still owns the window.
    recorder.At("Release _WindowSupport.mDirtyWindows", [&] { goneAtStepTwo = opened.expired(); });
    EXPECT_EQ(MainRoutine(), 0);
    EXPECT_TRUE(checked);
    EXPECT_TRUE(goneAtStepTwo);
    for (const char* point : {"Window.Layout", "Window.CreateControls", "Window.Open"})
        EXPECT_EQ(recorder.Count(point), 1u) << point;
    EXPECT_LT(recorder.IndexOf("RuntimeRegisterAppObject"), recorder.IndexOf("Window.Layout"));
    EXPECT_LT(recorder.IndexOf("Window.Layout"), recorder.IndexOf("Window.CreateControls"));
    EXPECT_LT(recorder.IndexOf("Window.CreateControls"), recorder.IndexOf("Window.Open"));
}

TEST(StartupWindow, ClickingQuitEndsTheLoopWithStatusZero)
{
    test::ProbeRecorder recorder;
    recorder.At("RuntimeRun", [] {
        // The zero-delay timer fires once the loop is processing events, so the click reaches a
        // button that is already shown.
        QTimer::singleShot(0, [] { QTest::mouseClick(netWindow()->QuitButton()->Widget(), Qt::LeftButton); });
        // Ends a loop that the click failed to end, so that the test fails rather than hangs.
        QTimer::singleShot(60000, [] { fw::Quit(99); });
    });
    EXPECT_EQ(MainRoutine(), 0);
    EXPECT_EQ(recorder.Count("Quit"), 1u);
}

} // namespace
} // namespace routerip

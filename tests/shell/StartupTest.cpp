/*
 * Drives MainRoutine end to end with a probe that records named framework points. It checks the
 * order of startup steps and of shutdown releases, and that no global survives a run. It also
 * checks that a failure at any step, or inside the event loop, is reported once on stderr and
 * shutdown still completes. Other tests check the order in which the module initializer makes
 * classes known and App's empty class record. The last ones check that the built program, started
 * without a display, exits with status 1 and a one-line reason.
 */
#include "shell/Startup.h"

#include "framework/Application.h"
#include "framework/ClassRegistry.h"
#include "framework/FileType.h"
#include "framework/MenuBar.h"
#include "framework/Runtime.h"
#include "shell/App.h"
#include "shell/FileTypes.h"
#include "shell/MenuBar1.h"
#include "support/ProbeRecorder.h"
#include "window/HTTPSocket.h"
#include "window/InternetHeaders.h"
#include "window/netWindow.h"

#include <QAction>
#include <QProcess>
#include <QTimer>

#include <ostream>

#include <gtest/gtest.h>

namespace routerip {
namespace {

using test::ProbeRecorder;

// Shutdown points in their required order: the text type is deregistered only after pText is
// released, and RuntimeExit comes last. Failure cases drop the deregister entry when the type was
// never registered.
const std::vector<std::string> kReleases = {
    "Release _mImplicitWindowList",
    "Release _WindowSupport.mDirtyWindows",
    "Release _WindowSupport.Windows",
    "Release Introspection.ArrayInfo.mArrayMap",
    "Release Introspection.ClassInfo.sClassFQNToRefMap",
    "Release Introspection.ClassInfo.sClassRefMap",
    "Release FileTypes.pText",
    "RuntimeDeregisterFileType text",
    "Release MenuBar1._implicitInstance",
    "RuntimeExit",
};

// The points, in this order, as a subsequence of what the probe saw.
void ExpectInOrder(const ProbeRecorder& probe, const std::vector<std::string>& points)
{
    // Each point must be found at or after the previous one, so other recorded points may fall in
    // between. A missing point stops the check at once.
    std::size_t last = 0;
    for (const std::string& point : points) {
        const std::size_t at = probe.IndexOf(point);
        ASSERT_NE(at, ProbeRecorder::npos) << point << " was not reached";
        EXPECT_GE(at, last) << point << " came too early";
        last = at;
    }
}

// Chooses File > Quit as soon as the event loop runs.
void ChooseQuitInTheLoop(ProbeRecorder& probe)
{
    // A zero timer queues the trigger so it fires once the loop is running, and it goes through
    // the real Quit item's action.
    probe.At("RuntimeRun", [] {
        QTimer::singleShot(0, [] { fw::ApplicationObject()->MenuBar()->Lookup("FileQuit")->Action().trigger(); });
    });
}

TEST(Startup, RunsItsStepsInOrderAndShutsDownInOrder)
{
    ProbeRecorder probe;
    ChooseQuitInTheLoop(probe);
    EXPECT_EQ(MainRoutine(), 0);
    ExpectInOrder(probe, {
                             "RuntimeInit",
                             "RunFrameworkInitialization",
                             "RuntimeInitExternalClasses",
                             "RuntimeAllocatePluginEntrypointsTable",
                             "RuntimeRegisterFileType text",
                             "RuntimeNewObject App",
                             "RuntimeNewObject MenuBar1.MenuBar1",
                             "AppMenuBarSetter",
                             "RuntimeRegisterAppObject",
                             "GetImplicitWindow",
                             "RuntimeRun",
                             "Quit",
                         });
    ExpectInOrder(probe, kReleases);
    // Quit must precede every release, so shutdown starts only after the loop has ended.
    EXPECT_LT(probe.IndexOf("Quit"), probe.IndexOf(kReleases.front()));
    EXPECT_FALSE(probe.Saw("RuntimeUnhandledException"));
}

TEST(Startup, LeavesNoGlobalBehind)
{
    {
        ProbeRecorder probe;
        // Quits straight from the run hook; this probe is gone before the checks below run.
        probe.At("RuntimeRun", [] { fw::Quit(0); });
        ASSERT_EQ(MainRoutine(), 0);
    }
    EXPECT_FALSE(FileTypes::pText);
    EXPECT_TRUE(fw::DeclaredFileTypes().empty());
    EXPECT_EQ(fw::ApplicationObject(), nullptr);
    ProbeRecorder probe;
    // Had the bar's slot survived the run, the accessor would reuse it and record no NewObject.
    fw::Ref<class MenuBar1> fresh = MenuBar1();
    EXPECT_TRUE(probe.Saw("RuntimeNewObject MenuBar1.MenuBar1")) << "the bar's slot was still set";
    // Clears the slot this test just filled, so later tests start empty.
    ModuleFinalizer();
}

// Whether the type was registered decides whether shutdown must show its deregistration.
struct FailingStep {
    const char* point;     // the framework call that fails
    const char* nextPoint; // what the step after it would call
    bool typeDeclared;     // whether the file type was registered before the failure
};

// Names each case in gtest output by its failing point.
void PrintTo(const FailingStep& step, std::ostream* out)
{
    *out << step.point;
}

class StartupFailure : public testing::TestWithParam<FailingStep> {};

TEST_P(StartupFailure, SkipsTheLoopButShutsDownInOrder)
{
    const FailingStep& step = GetParam();
    ProbeRecorder probe;
    probe.FailAt(step.point);
    // Stderr is captured so that the single report line can be compared exactly.
    testing::internal::CaptureStderr();
    const int status = MainRoutine();
    const std::string report = testing::internal::GetCapturedStderr();

    EXPECT_EQ(status, 1);
    EXPECT_FALSE(probe.Saw(step.nextPoint));
    EXPECT_FALSE(probe.Saw("RuntimeRun"));
    // Reported exactly once, even though shutdown still runs after the failure.
    EXPECT_EQ(probe.Count("RuntimeUnhandledException"), 1u);
    EXPECT_EQ(report, std::string("getrouterip: unhandled NilObjectException: injected at ") + step.point + "\n");
    ExpectInOrder(probe, {"RuntimeUnhandledException", kReleases.front()});
    std::vector<std::string> releases = kReleases;
    // A failure at or before registration leaves no type to deregister, so that point leaves the
    // expected order.
    if (!step.typeDeclared)
        std::erase(releases, "RuntimeDeregisterFileType text");
    ExpectInOrder(probe, releases);
}

// The step after RuntimeAllocatePluginEntrypointsTable is RuntimeNewObject FileType, which comes
// ahead of the registration itself.
INSTANTIATE_TEST_SUITE_P(EachStep, StartupFailure,
                         testing::Values(FailingStep{"RuntimeInitExternalClasses", "RuntimeAllocatePluginEntrypointsTable", false},
                                         FailingStep{"RuntimeAllocatePluginEntrypointsTable", "RuntimeNewObject FileType", false},
                                         FailingStep{"RuntimeRegisterFileType text", "RuntimeNewObject App", false},
                                         FailingStep{"RuntimeNewObject App", "RuntimeNewObject MenuBar1.MenuBar1", true},
                                         FailingStep{"RuntimeRegisterAppObject", "GetImplicitWindow", true},
                                         FailingStep{"GetImplicitWindow", "RuntimeRun", true}),
                         [](const testing::TestParamInfo<FailingStep>& info) {
                             // Keeps only letters and digits, so "RuntimeRegisterFileType text"
                             // becomes "RuntimeRegisterFileTypetext".
                             std::string name = info.param.point;
                             std::erase_if(name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
                             return name;
                         });

TEST(Startup, AnExceptionOutOfTheEventLoopIsReportedOnceAndShutdownFollows)
{
    ProbeRecorder probe;
    ChooseQuitInTheLoop(probe);
    // Quit itself throws inside the loop; the report must still come once, followed by every
    // release.
    probe.FailAt("Quit");
    testing::internal::CaptureStderr();
    const int status = MainRoutine();
    const std::string report = testing::internal::GetCapturedStderr();

    EXPECT_EQ(status, 1);
    EXPECT_EQ(probe.Count("RuntimeUnhandledException"), 1u);
    EXPECT_EQ(report, "getrouterip: unhandled NilObjectException: injected at Quit\n");
    ExpectInOrder(probe, {"RuntimeRun", "Quit", "RuntimeUnhandledException"});
    ExpectInOrder(probe, kReleases);
}

TEST(Startup, MakesTheFrameworkClassesKnownFirstAndTheSystemsLast)
{
    // Empties the run time so that ModuleInitializer's pass can be watched from a clean state.
    ModuleFinalizer(); // start from a run time that knows nothing yet
    // Looked up ahead of the pass: built then, and left as it is by the pass.
    const fw::ClassInfo& early = MenuBar1::StaticClass();
    // The record looked up before the pass must keep its earlier place and appear only once.
    ModuleInitializer();
    const auto known = fw::KnownClasses();
    ASSERT_GE(known.size(), 4u);
    // Returns an iterator, so comparing two positions compares their order in the known list.
    auto position = [&](const fw::ClassInfo& record) { return std::find(known.begin(), known.end(), &record); };
    EXPECT_LT(position(early), position(fw::Application::StaticClass())) << "known from its early lookup on";
    EXPECT_EQ(std::count(known.begin(), known.end(), &early), 1);
    // The window's side supplies its classes: the page fetch's, then the window's.
    const std::vector<const fw::ClassInfo*> windowSide(known.end() - 4, known.end() - 1);
    EXPECT_EQ(windowSide, (std::vector<const fw::ClassInfo*>{&InternetHeaders::StaticClass(),
                                                               &HTTPSocket::StaticClass(), &netWindow::StaticClass()}));
    EXPECT_LT(position(fw::TCPSocket::StaticClass()), position(InternetHeaders::StaticClass()));
    EXPECT_EQ(known.back(), &App::StaticClass());
    // The pass must not have replaced the record that was built before it.
    EXPECT_EQ(&MenuBar1::StaticClass(), &early);
}

TEST(Startup, AppIsAnApplicationAndNothingMore)
{
    const fw::ClassInfo& app = App::StaticClass();
    EXPECT_EQ(app.name, "App");
    EXPECT_EQ(app.base, &fw::Application::StaticClass());
    EXPECT_TRUE(app.members.empty());
    EXPECT_TRUE(app.properties.empty());
    EXPECT_TRUE(app.eventHandlers.empty());
    EXPECT_TRUE(app.attributes.empty());
}

// line is the exact stderr text expected from the program.
struct NoDisplayCase {
    const char* name;
    const char* display; // nullptr: DISPLAY unset
    const char* line;
};

void PrintTo(const NoDisplayCase& c, std::ostream* out)
{
    *out << c.name;
}

class WithoutADisplay : public testing::TestWithParam<NoDisplayCase> {};

// The real program, with no display to open: one line that names the cause
// and the display tried, and a failure status. Qt's own options on the
// command line change nothing.
TEST_P(WithoutADisplay, SaysWhyInOneLineWhateverTheCommandLine)
{
    // Starts from the real environment minus every variable that picks a display or a platform, so
    // only the case's DISPLAY, if any, remains.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(name);
    if (GetParam().display)
        environment.insert("DISPLAY", GetParam().display);
    // Each command line runs in a process of its own, with the same environment.
    for (const QStringList& arguments : {QStringList{}, QStringList{"-platform", "offscreen"}}) {
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(GETROUTERIP_BINARY, arguments);
        // The thirty-second bound makes a hang fail the case instead of blocking the suite.
        ASSERT_TRUE(program.waitForFinished(30000)) << arguments.join(' ').toStdString();
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 1);
        EXPECT_EQ(QString::fromLocal8Bit(program.readAllStandardError()).toStdString(), GetParam().line);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Displays, WithoutADisplay,
    testing::Values(NoDisplayCase{"Unset", nullptr, "getrouterip: cannot open a display: DISPLAY is not set\n"},
                    // A display number that no X server on a test machine uses.
                    NoDisplayCase{"NoServer", ":64999", "getrouterip: cannot open display :64999\n"}),
    [](const testing::TestParamInfo<NoDisplayCase>& info) { return info.param.name; });

} // namespace
} // namespace routerip

/*
 * Checks the runtime's life cycle around the Qt event loop: RuntimeInit, then RuntimeRun, then
 * RuntimeExit, which returns the exit status. Quit before the loop keeps the loop from starting
 * and sets the status, and Quit inside a handler lets that handler finish first. An exception from
 * a dispatched handler ends the loop and comes out of RuntimeRun. Exceptions passed to
 * UnhandledException are printed to standard error and make the status 1.
 */
#include "framework/Runtime.h"

#include "framework/Exceptions.h"
#include "support/ProbeRecorder.h"

#include <QTimer>

#include <gtest/gtest.h>

namespace routerip::fw {
namespace {

TEST(Runtime, QuitBeforeTheLoopKeepsTheLoopFromStarting)
{
    RuntimeInit();
    Quit(7);
    bool ranLoop = false;
    // A zero-delay timer fires on the loop's first pass, so ranLoop stays false only if the loop
    // never ran.
    QTimer::singleShot(0, [&] { ranLoop = true; });
    RuntimeRun();
    EXPECT_FALSE(ranLoop);
    EXPECT_EQ(RuntimeExit(), 7);
}

TEST(Runtime, QuitInsideTheLoopEndsItAfterTheHandlerReturns)
{
    RuntimeInit();
    bool handlerFinished = false;
    QTimer::singleShot(0, [&] {
        Quit(0);
        handlerFinished = true;
    });
    RuntimeRun();
    EXPECT_TRUE(handlerFinished);
    EXPECT_FALSE(EventLoopRunning());
    EXPECT_EQ(RuntimeExit(), 0);
}

TEST(Runtime, AnExceptionFromADispatchedHandlerEndsTheLoopAndComesOutOfRun)
{
    RuntimeInit();
    int laterEvents = 0;
    QTimer::singleShot(0, [] { DispatchEvent([] { throw NilObjectException("label is nil"); }); });
    QTimer::singleShot(0, [&] { ++laterEvents; });
    EXPECT_THROW(RuntimeRun(), NilObjectException);
    // At most one, since the second timer may fire in the same pass before the loop stops.
    EXPECT_LE(laterEvents, 1);
    EXPECT_EQ(RuntimeExit(), 0) << "an exception nobody reported is no failure of the run time yet";
}

TEST(Runtime, AReportedExceptionMakesTheExitStatusNonZero)
{
    RuntimeInit();
    Quit(0);
    testing::internal::CaptureStderr();
    UnhandledException(std::make_exception_ptr(NilObjectException("the socket is nil")));
    UnhandledException(std::make_exception_ptr(std::out_of_range("position 9")));
    const std::string report = testing::internal::GetCapturedStderr();
    EXPECT_NE(report.find("unhandled NilObjectException: the socket is nil\n"), std::string::npos) << report;
    EXPECT_NE(report.find("unhandled std::out_of_range: position 9\n"), std::string::npos) << report;
    EXPECT_EQ(RuntimeExit(), 1);
}

TEST(Runtime, FrameworkInitializationRunsTheStartupRoutineOnce)
{
    // A static because a lambda turned into a function pointer cannot capture locals; it is reset
    // here so a repeated run starts from zero.
    static int runs;
    runs = 0;
    test::ProbeRecorder probe;
    auto startup = RuntimeCreateDelegate(+[] { ++runs; }, "(  )");
    RunFrameworkInitialization(startup->Entry());
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(probe.Saw("RunFrameworkInitialization"));
}

} // namespace
} // namespace routerip::fw

/*
 * Runs the whole startup with a probe that snapshots the declared file types inside the event loop
 * and quits at once. It then checks what was declared, how often, and that shutdown leaves none.
 */
#include "shell/FileTypes.h"

#include "framework/Runtime.h"
#include "shell/Startup.h"
#include "support/ProbeRecorder.h"

#include <gtest/gtest.h>

namespace routerip {
namespace {

TEST(FileTypes, DeclaresPlainTextOnceAndWithdrawsItAtShutdown)
{
    test::ProbeRecorder probe;
    std::vector<fw::DeclaredFileType> whileRunning;
    probe.At("RuntimeRun", [&] {
        whileRunning = fw::DeclaredFileTypes();
        fw::Quit(0);
    });
    ASSERT_EQ(MainRoutine(), 0);

    EXPECT_EQ(whileRunning, (std::vector<fw::DeclaredFileType>{{"text", "R*ch", "TEXT", ""}}));
    EXPECT_EQ(probe.Count("RuntimeRegisterFileType text"), 1u);
    EXPECT_EQ(probe.Count("RuntimeDeregisterFileType text"), 1u);
    // Deregistration must be recorded after the pText slot is released, not before.
    EXPECT_GT(probe.IndexOf("RuntimeDeregisterFileType text"), probe.IndexOf("Release FileTypes.pText"));
    EXPECT_FALSE(FileTypes::pText);
    EXPECT_TRUE(fw::DeclaredFileTypes().empty());
}

} // namespace
} // namespace routerip

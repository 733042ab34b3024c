/*
 * Checks when a FileType registers with the runtime and when it withdraws, counted through the
 * probe recorder. The first conversion to text registers once, renaming withdraws the registration
 * under the old name, and releasing the object withdraws it too. DeclaredFileTypes must mirror
 * each step.
 */
#include "framework/FileType.h"

#include "framework/ClassRegistry.h"
#include "support/ProbeRecorder.h"

#include <gtest/gtest.h>

namespace routerip::fw {
namespace {

TEST(FileType, RegistersOnFirstConversionOnly)
{
    test::ProbeRecorder probe;
    auto type = NewObject<FileType>();
    type->SetName("text");
    type->SetMacType("TEXT");
    // Setting names alone registers nothing.
    EXPECT_TRUE(DeclaredFileTypes().empty());
    EXPECT_EQ(type->Operator_Convert(), "text");
    // A second conversion must not register again.
    EXPECT_EQ(type->Operator_Convert(), "text");
    EXPECT_EQ(probe.Count("RuntimeRegisterFileType text"), 1u);
    // The declared entry holds the name and Mac type, with its other two fields empty.
    EXPECT_EQ(DeclaredFileTypes(), (std::vector<DeclaredFileType>{{"text", "", "TEXT", ""}}));
    EXPECT_FALSE(probe.Saw("RuntimeDeregisterFileType text"));
}

TEST(FileType, AChangeWithdrawsTheRegistrationUnderTheOldName)
{
    test::ProbeRecorder probe;
    auto type = NewObject<FileType>();
    type->SetName("text");
    type->Operator_Convert();
    type->SetName("plain");
    EXPECT_TRUE(probe.Saw("RuntimeDeregisterFileType text"));
    EXPECT_TRUE(DeclaredFileTypes().empty());
    EXPECT_FALSE(type->Registered());
}

TEST(FileType, GoingAwayWithdrawsTheRegistration)
{
    test::ProbeRecorder probe;
    auto type = NewObject<FileType>();
    type->SetName("text");
    type->Operator_Convert();
    // Dropping the only reference must deregister exactly once.
    type.reset();
    EXPECT_EQ(probe.Count("RuntimeDeregisterFileType text"), 1u);
    EXPECT_TRUE(DeclaredFileTypes().empty());
}

} // namespace
} // namespace routerip::fw

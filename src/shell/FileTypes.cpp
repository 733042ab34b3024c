#include "FileTypes.h"

#include "framework/ClassRegistry.h"

namespace routerip {

constinit fw::Global<fw::FileType> FileTypes::pText{"FileTypes.pText"};

void FileTypes::Initialize()
{
    pText.Set(fw::NewObject<fw::FileType>());
    // Tested afresh before each call, as any of them may have been the last.
    auto declared = []() -> fw::FileType& { return fw::NotNil(pText, "FileTypes.pText"); };
    declared().SetName("text");
    declared().SetExtensions("");
    declared().SetMacType("TEXT");
    declared().SetMacCreator("R*ch");
    // The conversion is what registers the type.
    declared().Operator_Convert();
}

} // namespace routerip

#pragma once

#include "framework/FileType.h"
#include "framework/Global.h"

namespace routerip {

void InitFileTypes();

// The document types that the application declares: plain text only.
class FileTypes {
public:
    // Holds the only reference to the declared type, from start-up to shutdown.
    static constinit fw::Global<fw::FileType> pText;

private:
    friend void routerip::InitFileTypes();

    static void Initialize();
};

} // namespace routerip

#include <QtCore/QByteArray>

#include <dlfcn.h>

#include <cstdio>
#include <string_view>

// Leaks on purpose where its one argument says, for the test of the leak
// suppressions: a sanitized build reports the leak at exit, unless suppressed.

namespace routerip::test {

void* LeakInLookalike(); // in a library whose file name begins like D-Bus's

namespace {

// Each leaked block's last pointer passes through here and is dropped; being
// volatile, neither the block nor the drop can be optimised away.
void* volatile lastPointer = nullptr;

void Lose(void* block)
{
    lastPointer = block;
    lastPointer = nullptr;
}

// Out of line, so that the report names them.
[[gnu::noinline]] void LeakInOwnCode()
{
    Lose(new int[100]);
}

[[gnu::noinline]] void LeakInQt()
{
    Lose(qstrdup("allocated inside Qt"));
}

[[gnu::noinline]] void LeakInLookalikeLibrary()
{
    Lose(LeakInLookalike());
}

[[gnu::noinline]] bool LeakInDBus()
{
    // Loaded by its name, as Qt loads it, and never unloaded: the report needs
    // its module.
    void* library = dlopen("libdbus-1.so.3", RTLD_NOW);
    if (!library) {
        std::fprintf(stderr, "leaker: %s\n", dlerror());
        return false;
    }
    // Not dbus_malloc: it hands over to malloc, leaving no frame of D-Bus's.
    auto escape = reinterpret_cast<char* (*)(const char*)>(dlsym(library, "dbus_address_escape_value"));
    if (!escape) {
        std::fprintf(stderr, "leaker: no dbus_address_escape_value in libdbus-1.so.3\n");
        return false;
    }
    Lose(escape("allocated inside D-Bus"));
    return true;
}

} // namespace
} // namespace routerip::test

int main(int argc, char** argv)
{
    using namespace routerip::test;
    const std::string_view where = argc == 2 ? argv[1] : "";
    if (where == "own") {
        LeakInOwnCode();
    } else if (where == "qt") {
        LeakInQt();
    } else if (where == "lookalike") {
        LeakInLookalikeLibrary();
    } else if (where == "dbus") {
        if (!LeakInDBus())
            return 2;
    } else {
        std::fprintf(stderr, "usage: leaker own|qt|lookalike|dbus\n");
        return 2;
    }
    return 0;
}

#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace routerip::fw {

// The framework's exceptions carry the framework's class name, so that the
// unhandled-exception report names what a user of the framework would look up.
class RuntimeException : public std::runtime_error {
public:
    explicit RuntimeException(const std::string& message = {}) : std::runtime_error(message) {}
    virtual std::string_view ClassName() const noexcept { return "RuntimeException"; }
};

class NilObjectException : public RuntimeException {
public:
    using RuntimeException::RuntimeException;
    std::string_view ClassName() const noexcept override { return "NilObjectException"; }
};

class IllegalCastException : public RuntimeException {
public:
    using RuntimeException::RuntimeException;
    std::string_view ClassName() const noexcept override { return "IllegalCastException"; }
};

class KeyNotFoundException : public RuntimeException {
public:
    using RuntimeException::RuntimeException;
    std::string_view ClassName() const noexcept override { return "KeyNotFoundException"; }
};

class UnsupportedFormatException : public RuntimeException {
public:
    using RuntimeException::RuntimeException;
    std::string_view ClassName() const noexcept override { return "UnsupportedFormatException"; }
};

// Dereferences a framework reference, raising NilObjectException for nil.
template <class Pointer>
decltype(auto) NotNil(Pointer&& pointer, std::string_view what = "object")
{
    if (!pointer)
        throw NilObjectException(std::string(what) + " is nil");
    return *pointer;
}

} // namespace routerip::fw

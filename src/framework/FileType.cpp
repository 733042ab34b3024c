/*
 * Keeps a process-wide table of declared file types and lets a FileType object enter itself
 * lazily. Converting the object to its name registers it with its current fields. Changing any
 * field, or destroying the object, removes its entry first, so the next conversion registers the
 * new values.
 */
#include "FileType.h"

#include "ClassRegistry.h"
#include "Probe.h"

#include <algorithm>

namespace routerip::fw {

namespace {

std::vector<DeclaredFileType>& Table()
{
    // As a function-local static, the table exists on first use, whatever order other statics are
    // initialised in.
    static std::vector<DeclaredFileType> table;
    return table;
}

} // namespace

FileType::~FileType()
{
    Deregister();
}

const ClassInfo& FileType::StaticClass()
{
    static const ClassInfo info{.name = "FileType", .base = &Object::StaticClass(), .factory = &Make<FileType>};
    return MakeKnown(info);
}

void FileType::SetName(std::string name)
{
    // Deregistration must come before the change, because the entry is removed by the old name,
    // which is lost once name_ is replaced.
    Deregister();
    name_ = std::move(name);
}

void FileType::SetExtensions(std::string extensions)
{
    Deregister();
    extensions_ = std::move(extensions);
}

void FileType::SetMacType(std::string macType)
{
    Deregister();
    macType_ = std::move(macType);
}

void FileType::SetMacCreator(std::string macCreator)
{
    Deregister();
    macCreator_ = std::move(macCreator);
}

std::string FileType::Operator_Convert()
{
    Register();
    return name_;
}

void FileType::Register()
{
    // The flag keeps repeated conversions from adding duplicate entries.
    if (registered_)
        return;
    RuntimeRegisterFileType(name_, macCreator_, macType_, extensions_);
    registered_ = true;
}

void FileType::Deregister()
{
    if (!registered_)
        return;
    RuntimeDeregisterFileType(name_);
    registered_ = false;
}

void RuntimeRegisterFileType(const std::string& name, const std::string& creator, const std::string& type,
                             const std::string& extensions)
{
    Probe::Hit("RuntimeRegisterFileType ", name);
    Table().push_back({name, creator, type, extensions});
}

void RuntimeDeregisterFileType(const std::string& name)
{
    Probe::Hit("RuntimeDeregisterFileType ", name);
    // Every entry with this name is removed, including any entered under the same name by another
    // FileType.
    std::erase_if(Table(), [&](const DeclaredFileType& declared) { return declared.name == name; });
}

const std::vector<DeclaredFileType>& DeclaredFileTypes()
{
    return Table();
}

} // namespace routerip::fw

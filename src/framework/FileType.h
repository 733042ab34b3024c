#pragma once

#include "ClassInfo.h"

#include <string>
#include <vector>

namespace routerip::fw {

// A document type that the application declares. Registered when it is first
// converted to a String; withdrawn when a property changes or the object goes.
class FileType : public Object {
public:
    ~FileType() override;

    static const ClassInfo& StaticClass();
    const ClassInfo& Class() const override { return StaticClass(); }

    const std::string& Name() const { return name_; }
    const std::string& Extensions() const { return extensions_; }
    const std::string& MacType() const { return macType_; }
    const std::string& MacCreator() const { return macCreator_; }
    void SetName(std::string name);
    void SetExtensions(std::string extensions);
    void SetMacType(std::string macType);
    void SetMacCreator(std::string macCreator);

    // Conversion to String: registers the type and returns its Name.
    std::string Operator_Convert();

    bool Registered() const { return registered_; }

private:
    void Register();
    void Deregister();

    std::string name_;
    std::string extensions_;
    std::string macType_;
    std::string macCreator_;
    bool registered_ = false;
};

// The process's table of declared document types; this platform keeps no
// registry of its own outside the process.
struct DeclaredFileType {
    std::string name;
    std::string creator;
    std::string type;
    std::string extensions;
    bool operator==(const DeclaredFileType&) const = default;
};

void RuntimeRegisterFileType(const std::string& name, const std::string& creator, const std::string& type,
                             const std::string& extensions);
void RuntimeDeregisterFileType(const std::string& name);
const std::vector<DeclaredFileType>& DeclaredFileTypes();

} // namespace routerip::fw

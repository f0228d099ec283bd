#pragma once

#include <string>
#include <utility>

namespace Platform {

class SceneObject;

// A template file (Assets/Templates/NAME.json) named in a scene file or in
// code; Instantiate makes a copy of its tree.
class Template {
public:
    Template() = default;
    explicit Template(std::string name) : MyName(std::move(name)) {}
    const std::string& Name() const { return MyName; }
    bool IsSet() const { return !MyName.empty(); }
    explicit operator bool() const { return IsSet(); }
    friend bool operator==(const Template&, const Template&) = default;

private:
    std::string MyName;
};

// MissingReferenceError when the template is not set.
SceneObject& Instantiate(const Template& source, SceneObject* parent = nullptr);

} // namespace Platform

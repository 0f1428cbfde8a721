#pragma once
// The small text forms of the action asset: control paths and name-with-parameters lists.
//
// Control path:   <Layout>{Usage}/control/child     "<XRController>{RightHand}/gripPressed"
//   the layout may be "*" (any device), usages are optional, a control segment may be "*"
//   (every control at that level); all names are matched without regard to case.
// Parameter list: Name(param=value,param=value),Name   "Clamp(min=-1),Invert"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class InputControl;
class InputDevice;

struct ControlPath {
    std::string layout;               // empty or "*": any layout
    std::vector<std::string> usages;  // all must be present on the device
    std::vector<std::string> controls;

    // Throws std::invalid_argument describing the fault.
    static ControlPath Parse(std::string_view text);

    bool MatchesDevice(const InputDevice& device) const;
    // Appends the device's controls that the path names, in layout order.
    void MatchControls(const InputDevice& device, std::vector<const InputControl*>& out) const;
};

struct NameAndParameters {
    struct Parameter {
        std::string name;
        std::string value;
    };

    std::string name;
    std::vector<Parameter> parameters;

    // Throws std::invalid_argument describing the fault. An empty text gives an empty list.
    static std::vector<NameAndParameters> ParseList(std::string_view text);
    static NameAndParameters Parse(std::string_view text);

    bool Has(std::string_view parameter) const;
    // A numeric parameter; the fallback when it is not given; std::invalid_argument when
    // it is given but not a number.
    float GetFloat(std::string_view parameter, float fallback) const;
    int GetInt(std::string_view parameter, int fallback) const;
};

}  // namespace Engine

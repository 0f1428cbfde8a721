#pragma once
// One binding of an action map, as the asset text holds it, and binding masks.
//
// A plain binding has a control path; a composite ("2DVector(mode=2)" in its path, flag
// isComposite) is followed by its parts (flag isPartOfComposite, named "up", "down",
// "left", "right"). "groups" lists the control schemes the binding belongs to, separated
// by ';'.

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

struct InputBinding {
    std::string name;
    std::string id;
    std::string path;
    std::string interactions;
    std::string processors;
    std::string groups;
    std::string action;
    bool isComposite = false;
    bool isPartOfComposite = false;

    // A mask that matches the bindings of one group (control scheme).
    static InputBinding MaskByGroup(std::string_view group);

    // Used as a mask: whether the binding matches every field that this mask sets (name,
    // id, path, action, groups; texts compared without regard to case; a mask's groups
    // match when one of them is one of the binding's). An empty mask matches every binding.
    bool Matches(const InputBinding& binding) const;

    std::string ToString() const;
};

// Whether two ids are the same (case-insensitive, braces "{...}" optional).
bool InputIdEquals(std::string_view a, std::string_view b);

// A control scheme: a named group of bindings with the devices it wants.
struct InputControlScheme {
    struct DeviceRequirement {
        std::string devicePath;  // "<XRController>{LeftHand}"
        bool isOptional = false;
        bool isOR = false;
    };

    std::string name;
    std::string bindingGroup;
    std::vector<DeviceRequirement> deviceRequirements;
};

}  // namespace Engine

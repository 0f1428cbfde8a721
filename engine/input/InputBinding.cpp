/*
 * Matches bindings against masks, compares ids and prints bindings for messages. Text comparisons
 * all end in InputNameEquals, so case never matters; group lists are first split at ';'.
 */
#include "engine/input/InputBinding.h"

#include "engine/input/InputDevice.h"

namespace Engine {

namespace {

bool GroupsOverlap(std::string_view maskGroups, std::string_view bindingGroups) {
    // Calls visit for each non-empty item and stops at the first that returns true. "A;;B" visits
    // A and B; an empty list visits nothing, so a mask with groups never matches a binding without
    // any.
    auto each = [](std::string_view list, auto&& visit) {
        size_t start = 0;
        while (start <= list.size()) {
            size_t end = list.find(';', start);
            if (end == std::string_view::npos) end = list.size();
            std::string_view item = list.substr(start, end - start);
            if (!item.empty() && visit(item)) return true;
            start = end + 1;
        }
        return false;
    };
    return each(maskGroups, [&](std::string_view wanted) {
        return each(bindingGroups, [&](std::string_view have) { return InputNameEquals(wanted, have); });
    });
}

}  // namespace

bool InputIdEquals(std::string_view a, std::string_view b) {
    auto strip = [](std::string_view s) {
        // Braces are removed only as a pair, so "{ab}" equals "AB" but "{ab" does not.
        if (s.size() >= 2 && s.front() == '{' && s.back() == '}') return s.substr(1, s.size() - 2);
        return s;
    };
    return InputNameEquals(strip(a), strip(b));
}

InputBinding InputBinding::MaskByGroup(std::string_view group) {
    InputBinding mask;
    mask.groups = std::string(group);
    return mask;
}

// Each field set in the mask can only rule a binding out. Paths are compared as whole texts,
// without wildcards or layout inheritance.
bool InputBinding::Matches(const InputBinding& binding) const {
    if (!name.empty() && !InputNameEquals(name, binding.name)) return false;
    if (!id.empty() && !InputIdEquals(id, binding.id)) return false;
    if (!path.empty() && !InputNameEquals(path, binding.path)) return false;
    if (!action.empty() && !InputNameEquals(action, binding.action)) return false;
    if (!groups.empty() && !GroupsOverlap(groups, binding.groups)) return false;
    return true;
}

std::string InputBinding::ToString() const {
    std::string text = action.empty() ? std::string("<no action>") : action;
    text += ":";
    text += isComposite ? (name.empty() ? path : name) : path;
    // A part replaces the text built so far: action "Move", name "up" and path "p" give
    // "Move:up=p". Groups are still appended after it.
    if (isPartOfComposite) text = action + ":" + name + "=" + path;
    if (!groups.empty()) text += " [" + groups + "]";
    return text;
}

}  // namespace Engine

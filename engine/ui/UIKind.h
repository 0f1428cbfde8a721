#pragma once
// What a component is to the user-interface walks (drawing, hit testing, canvas groups):
// a graphic, a text (a graphic too), a canvas group, a canvas, or something else.
//
// The kind follows from the component's dynamic type; a UIKinds remembers it per type, so
// that a walk that meets the same few types over and over casts each type once.

#include <cstdint>
#include <typeinfo>
#include <vector>

namespace Engine {

class Component;

enum class UIKind : uint8_t { Other, Graphic, Text, Group, Canvas };

// Graphic or Text: drawn and hit.
inline bool IsGraphicKind(UIKind kind) { return kind == UIKind::Graphic || kind == UIKind::Text; }

// The kind of a component, found by casts.
UIKind ClassifyUIComponent(const Component& component);

class UIKinds {
public:
    UIKind Of(const Component& component);

private:
    struct Entry {
        const std::type_info* type;
        UIKind kind;
    };
    std::vector<Entry> entries;  // the types met so far; a UI walk meets only a few
};

}  // namespace Engine

/*
 * Sorts components into kinds by casts and remembers each answer by dynamic type, so later
 * components of that type need only a short scan of the list.
 */
#include "engine/ui/UIKind.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace Engine {

UIKind ClassifyUIComponent(const Component& component) {
    // Text is tested before Graphic: a Text is a Graphic too and would otherwise be reported as
    // one.
    if (dynamic_cast<const Text*>(&component) != nullptr) return UIKind::Text;
    if (dynamic_cast<const Graphic*>(&component) != nullptr) return UIKind::Graphic;
    if (dynamic_cast<const CanvasGroup*>(&component) != nullptr) return UIKind::Group;
    if (dynamic_cast<const Canvas*>(&component) != nullptr) return UIKind::Canvas;
    return UIKind::Other;
}

UIKind UIKinds::Of(const Component& component) {
    const std::type_info* type = &typeid(component);
    for (const Entry& entry : entries) {
        if (entry.type == type) return entry.kind;
    }
    const UIKind kind = ClassifyUIComponent(component);
    entries.push_back({type, kind});
    return kind;
}

}  // namespace Engine

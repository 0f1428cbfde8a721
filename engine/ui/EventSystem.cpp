#include "engine/ui/EventSystem.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

#include <exception>
#include <vector>

namespace Engine {

namespace {

// The enabled components of one object that implement the handler interface H.
template <class H>
std::vector<std::pair<Component*, H*>> HandlersOn(const SceneObject& object) {
    std::vector<std::pair<Component*, H*>> out;
    if (!object.ActiveInHierarchy()) return out;
    for (const auto& c : object.Components()) {
        if (auto* h = dynamic_cast<H*>(c.get()); h != nullptr && c->IsActiveAndEnabled()) out.emplace_back(c.get(), h);
    }
    return out;
}

template <class H, class F>
bool Send(const SceneObject& object, const char* step, F&& call) {
    auto handlers = HandlersOn<H>(object);
    for (auto& [component, handler] : handlers) {
        Ref<Component> alive(component);
        if (!alive) continue;
        try {
            call(*handler);
        } catch (...) {
            World::ReportException(component, step, std::current_exception());
        }
    }
    return !handlers.empty();
}

std::vector<SceneObject*> Chain(SceneObject* object) {
    std::vector<SceneObject*> out;
    for (SceneObject* o = object; o != nullptr; o = o->ParentObject()) out.push_back(o);
    return out;
}

}  // namespace

bool EventSystem::IsHittable(const SceneObject& object) {
    if (!object.ActiveInHierarchy()) return false;
    bool graphic = false;
    for (Graphic* g : object.GetComponents<Graphic>()) {
        if (g->IsActiveAndEnabled() && g->raycastTarget) graphic = true;
    }
    return graphic && CanvasGroup::EffectiveBlocksRaycasts(object);
}

bool EventSystem::Click(SceneObject& target, PointerEventData data) {
    if (!IsHittable(target)) return false;
    data.target = &target;
    for (SceneObject* o = &target; o != nullptr; o = o->ParentObject()) {
        if (HandlersOn<IPointerClickHandler>(*o).empty()) continue;
        return Send<IPointerClickHandler>(*o, "OnPointerClick",
                                          [&data](IPointerClickHandler& h) { h.OnPointerClick(data); });
    }
    return false;
}

void EventSystem::MovePointer(SceneObject* target, PointerEventData data) {
    if (target != nullptr && !IsHittable(*target)) target = nullptr;
    SceneObject* previous = hovered.Get();
    if (previous == target) return;
    std::vector<SceneObject*> oldChain = Chain(previous);
    std::vector<SceneObject*> newChain = Chain(target);
    // The first shared ancestor ends both walks.
    SceneObject* shared = nullptr;
    for (SceneObject* o : newChain) {
        bool inOld = false;
        for (SceneObject* p : oldChain) inOld = inOld || p == o;
        if (inOld) {
            shared = o;
            break;
        }
    }
    hovered = target;
    data.target = target;
    for (SceneObject* o : oldChain) {
        if (o == shared) break;
        Send<IPointerExitHandler>(*o, "OnPointerExit", [&data](IPointerExitHandler& h) { h.OnPointerExit(data); });
    }
    for (SceneObject* o : newChain) {
        if (o == shared) break;
        Send<IPointerEnterHandler>(*o, "OnPointerEnter", [&data](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
    }
}

}  // namespace Engine

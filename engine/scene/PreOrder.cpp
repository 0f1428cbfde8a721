/*
 * Decides which of two objects comes first in a pre-order walk. PreOrderParting climbs from both
 * objects to the point where their branches meet and settles what it can from depth or root ids.
 * What is left is a pair of siblings, which SiblingLess orders by their place in the parent's
 * child list.
 */
#include "engine/scene/PreOrder.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace Engine {

namespace {

// Below this many children a scan of the parent's list is cheaper than a table.
constexpr size_t kScanLimit = 32;

size_t DepthOf(const Transform* t) {
    size_t depth = 0;
    for (; t->Parent() != nullptr; t = t->Parent()) ++depth;
    return depth;
}

}  // namespace

bool PreOrderComparer::SiblingLess(const Transform& a, const Transform& b) {
    const std::vector<Transform*>& siblings = a.Parent()->Children();
    if (siblings.size() <= kScanLimit) {
        for (const Transform* sibling : siblings) {
            if (sibling == &a) return true;
            if (sibling == &b) return false;
        }
        return false;
    }
    auto placeOf = [this, &siblings](const Transform& t) {
        // The first miss records the places of all siblings in one pass, so later comparisons
        // under this parent are plain lookups.
        auto it = places.find(&t);
        if (it == places.end()) {
            for (size_t i = 0; i < siblings.size(); ++i) places[siblings[i]] = i;
            it = places.find(&t);
            if (it == places.end()) return siblings.size();  // not listed: last, as a scan would find neither
        }
        return it->second;
    };
    const size_t placeA = placeOf(a);
    const size_t placeB = placeOf(b);
    return placeA < placeB;
}

int PreOrderParting(const SceneObject& a, const SceneObject& b, const Transform*& ta, const Transform*& tb) {
    // Makes Less(a, a) false, as a strict ordering for sorting requires; ta and tb are left
    // untouched.
    if (&a == &b) return 1;
    ta = &a.GetTransform();
    tb = &b.GetTransform();
    const size_t depthA = DepthOf(ta);
    const size_t depthB = DepthOf(tb);
    // Brings both to the same depth: with depths 4 and 2, ta climbs two steps and tb none.
    for (size_t d = depthA; d > depthB; --d) ta = ta->Parent();
    for (size_t d = depthB; d > depthA; --d) tb = tb->Parent();
    // One lies under the other: the ancestor comes first.
    if (ta == tb) return depthA < depthB ? -1 : 1;
    // At equal depth both climb in step, ending at two siblings or at two roots, whose parents are
    // both null.
    while (ta->Parent() != tb->Parent()) {
        ta = ta->Parent();
        tb = tb->Parent();
    }
    if (ta->Parent() == nullptr) {
        return ta->GetSceneObject().GetInstanceID() < tb->GetSceneObject().GetInstanceID() ? -1 : 1;
    }
    return 0;
}

bool PreOrderComparer::Less(const SceneObject& a, const SceneObject& b) {
    const Transform* ta = nullptr;
    const Transform* tb = nullptr;
    if (const int decided = PreOrderParting(a, b, ta, tb)) return decided < 0;
    return SiblingLess(*ta, *tb);
}

}  // namespace Engine

#pragma once
// Pre-order comparison of many objects at once: the rule of World::PreOrderLess (an
// ancestor before its descendants, siblings in their parent's order, roots by instance id),
// with the places of a large parent's children counted once per comparer instead of once
// per comparison. For finding the first of, or sorting, many objects under one parent in
// time linear in their number. Valid while the hierarchy does not change: make one per
// lookup or sort.

#include <cstddef>
#include <unordered_map>

namespace Engine {

class SceneObject;
class Transform;

class PreOrderComparer {
public:
    bool operator()(const SceneObject& a, const SceneObject& b) { return Less(a, b); }
    bool Less(const SceneObject& a, const SceneObject& b);

private:
    // Whether a comes before b, both children of one parent.
    bool SiblingLess(const Transform& a, const Transform& b);

    std::unordered_map<const Transform*, size_t> places;  // children of large parents
};

}  // namespace Engine

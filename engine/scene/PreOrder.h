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

// Where the branches of a and b part. -1 or 1: decided (a before b, or after): one lies
// under the other (the ancestor first), or they stand under different roots (by the roots'
// instance ids), or they are the same object (1). 0: ta and tb are set to the two children
// of one parent that lead to a and b; their order among the parent's children decides.
int PreOrderParting(const SceneObject& a, const SceneObject& b, const Transform*& ta, const Transform*& tb);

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

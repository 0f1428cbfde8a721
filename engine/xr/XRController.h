#pragma once
// A controller object: the scene object of one tracked hand. Every frame, while its hand's
// controller is tracked, the object takes the controller's aim pose in the world
// (XRAimPose.h), so that its model and its line lie on the ray that the pointer module casts;
// an untracked controller (a phone, or no input yet) leaves the object where it stands and
// reports IsTracked() false.
//
//   controllerNode  which hand: "LeftHand" or "RightHand"
//   modelPrefab     the controller's model: a template instantiated under modelParent (none:
//                   under the object itself) before the object's first frame; none (or
//                   cleared by then) makes no model
//   modelParent     where the model goes
//
// Model() is the instance, once made.

#include "engine/assets/Asset.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

class Template;
class Transform;
template <class T>
class TypeBuilder;

enum class XRNode { LeftHand, RightHand };
std::vector<std::pair<XRNode, std::string_view>> ReflectEnum(XRNode);

class XRController : public Component {
public:
    XRNode controllerNode = XRNode::RightHand;
    AssetRef<Template> modelPrefab;
    Ref<Transform> modelParent;

    Transform* Model() const { return model.Get(); }
    // Whether the hand's controller was tracked at this frame's step (false before it).
    bool IsTracked() const { return tracked; }

    void Start() override;
    void Update() override;

    static void Reflect(TypeBuilder<XRController>& type);

private:
    Ref<Transform> model;
    bool tracked = false;
};

}  // namespace Engine

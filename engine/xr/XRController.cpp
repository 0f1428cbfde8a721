/*
 * Ties a scene object to one hand: Start makes the model once, and each Update reads the hand's
 * device and moves the object to its aim pose. The model follows through the hierarchy when it
 * hangs under this object.
 */
#include "engine/xr/XRController.h"

#include "engine/assets/Reflect.h"
#include "engine/assets/Template.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/xr/XRAimPose.h"

namespace Engine {

std::vector<std::pair<XRNode, std::string_view>> ReflectEnum(XRNode) {
    return {{XRNode::LeftHand, "LeftHand"}, {XRNode::RightHand, "RightHand"}};
}

void XRController::Reflect(TypeBuilder<XRController>& type) {
    type.Field("controllerNode", &XRController::controllerNode)
        .Field("modelPrefab", &XRController::modelPrefab)
        .Field("modelParent", &XRController::modelParent);
}

ENGINE_REGISTER_COMPONENT(Engine::XRController);

void XRController::Start() {
    // An existing model is kept, so a repeated call makes no second one.
    if (!modelPrefab || model.Get() != nullptr) return;
    Transform* parent = modelParent.Get() != nullptr ? modelParent.Get() : &GetTransform();
    // The template's stored local pose stays: it is the model's offset from its parent.
    model = &Instantiate(modelPrefab, parent).GetTransform();
}

void XRController::Update() {
    // Cleared first, so that each early return below reports the hand as untracked and leaves the
    // transform alone.
    tracked = false;
    const InputSystem* input = InputSystem::Current();
    const Camera* head = Camera::Main();
    if (input == nullptr || head == nullptr) return;
    const InputDevice* device = controllerNode == XRNode::LeftHand ? input->LeftHand() : input->RightHand();
    if (device == nullptr) return;
    XRWorldPose pose;
    // The pose is taken relative to the main camera, so without one there is no tracking either.
    if (!XRAimPoseInWorld(*device, input->Headset(), head->GetTransform(), pose)) return;
    tracked = true;
    Transform& transform = GetTransform();
    transform.SetPosition(pose.position);
    transform.SetRotation(pose.rotation);
}

}  // namespace Engine

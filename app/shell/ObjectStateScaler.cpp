/*
 * Eases an object's scale between shown and hidden. SetTargetState only records the goal,
 * LateUpdate moves the scale toward it, and the scale and its rate carry over between frames so a
 * change of goal midway continues smoothly.
 */
#include "app/shell/ObjectStateScaler.h"

#include "engine/core/Math.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

#include <limits>

void ObjectStateScaler::Reflect(Engine::TypeBuilder<ObjectStateScaler>& type) {
    type.Field("targetState", &ObjectStateScaler::targetState)
        .Field("travelTime", &ObjectStateScaler::travelTime)
        .Operation("SetTargetState", &ObjectStateScaler::SetTargetState);
}

ENGINE_REGISTER_COMPONENT(ObjectStateScaler);

void ObjectStateScaler::SetTargetState(bool state) {
    // Hiding ends with the object inactive, so showing has to activate it again; hiding leaves it
    // active until the shrinking is over.
    if (state) GetSceneObject().SetActive(true);
    targetState = state;
}

void ObjectStateScaler::Start() { currentScale = TargetScale(); }

void ObjectStateScaler::LateUpdate() {
    const float deltaTime = Engine::Time::DeltaTime();
    const float previousScale = currentScale;
    const float previousSpeed = scaleSpeed;
    currentScale = Engine::Mathf::SmoothDamp(currentScale, TargetScale(), scaleSpeed, travelTime,
                                             std::numeric_limits<float>::infinity(), deltaTime);
    GetTransform().SetLocalScale(Engine::Vector3(currentScale));
    if (targetState) return;
    // A paused frame also leaves both values unchanged, so without the test for positive time a
    // pause would hide the object halfway.
    const bool atRest = deltaTime > 0.0f && currentScale == previousScale && scaleSpeed == previousSpeed;
    if (currentScale <= 0.0f || atRest) {
        currentScale = 0.0f;
        scaleSpeed = 0.0f;
        GetTransform().SetLocalScale(Engine::Vector3(0.0f));
        GetSceneObject().SetActive(false);
    }
}

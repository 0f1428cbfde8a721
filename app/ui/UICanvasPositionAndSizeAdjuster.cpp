/*
 * Replaces the position and size fields at start, looks up the object's rectangle transform and
 * writes the values into it. Later calls of the scene-bound operation reuse that rectangle with
 * the fields as they are then.
 */
#include "app/ui/UICanvasPositionAndSizeAdjuster.h"

#include "engine/assets/Reflect.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

void UICanvasPositionAndSizeAdjuster::Reflect(Engine::TypeBuilder<UICanvasPositionAndSizeAdjuster>& type) {
    type.Field("posX", &UICanvasPositionAndSizeAdjuster::posX)
        .Field("posY", &UICanvasPositionAndSizeAdjuster::posY)
        .Field("posZ", &UICanvasPositionAndSizeAdjuster::posZ)
        .Field("width", &UICanvasPositionAndSizeAdjuster::width)
        .Field("height", &UICanvasPositionAndSizeAdjuster::height)
        .Operation("AdjustPositionAndSize", &UICanvasPositionAndSizeAdjuster::AdjustPositionAndSize);
}

ENGINE_REGISTER_COMPONENT(UICanvasPositionAndSizeAdjuster);

void UICanvasPositionAndSizeAdjuster::Start() {
    // The start values win over the construction defaults and the scene's.
    posX = -20.0f;
    posY = -20.0f;
    posZ = 30.0f;
    width = 150.0f;
    height = 200.0f;
    // The cast goes through the address because a failed pointer cast gives null, which can be
    // reported below, while a failed reference cast would throw.
    canvasRect = dynamic_cast<Engine::RectTransform*>(&GetTransform());
    if (!canvasRect) {
        Engine::Log::Error("UICanvasPositionAndSizeAdjuster: " + GetSceneObject().Name() +
                           " has no RectTransform; this component belongs on a UI Canvas.");
        return;
    }
    AdjustPositionAndSize();
}

void UICanvasPositionAndSizeAdjuster::AdjustPositionAndSize() {
    Engine::RectTransform* rect = canvasRect.Get();
    // This covers a call made before Start has taken the rectangle as well as an object that has
    // none.
    if (rect == nullptr) return;
    rect->SetLocalPosition({posX, posY, posZ});
    rect->SetSize({width, height});
    Engine::Log::Info("Canvas position and size adjusted.");
}

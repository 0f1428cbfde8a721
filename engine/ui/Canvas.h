#pragma once
// A canvas: the root of a tree of user-interface elements and how it is placed.
//
//   ScreenSpaceOverlay  drawn over the whole screen; its rectangle is the screen in pixels
//   ScreenSpaceCamera   drawn planeDistance scene units in front of worldCamera
//   WorldSpace          a flat object in the scene, placed by its own transform
// worldCamera is also the camera that pointer events are raycast from (the event camera);
// none means the main camera for world-space canvases and no camera for overlays.

#include "engine/assets/Reflect.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace Engine {

class Camera;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };
inline EnumNames<RenderMode> ReflectEnum(RenderMode) {
    return {{RenderMode::ScreenSpaceOverlay, "ScreenSpaceOverlay"},
            {RenderMode::ScreenSpaceCamera, "ScreenSpaceCamera"},
            {RenderMode::WorldSpace, "WorldSpace"}};
}

class Canvas : public Component {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera;
    float planeDistance = 100.0f;  // scene units, ScreenSpaceCamera only
    int sortingOrder = 0;          // higher draws later among root canvases

    RectTransform& GetRectTransform() const;
    // Whether no canvas sits above this one.
    bool IsRootCanvas() const;
    // The topmost canvas of this canvas's tree (this one when it is a root).
    Canvas* RootCanvas() const;
    // Screen-space overlay: makes the canvas's rectangle the screen (pixels, origin at the
    // lower left corner, pivot in the middle). Does nothing in the other modes.
    void FitScreen(const Vector2& screenSize);

    void Awake() override;

    static void Reflect(TypeBuilder<Canvas>& type);
};

}  // namespace Engine

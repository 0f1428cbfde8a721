#pragma once
// A canvas: the root of a tree of user-interface elements and how it is placed.
//
//   ScreenSpaceOverlay  drawn over the whole picture, after every camera; its rectangle is
//                       the screen in canvas units (pixels divided by the scale factor)
//   ScreenSpaceCamera   drawn by worldCamera, planeDistance scene units in front of it,
//                       filling its view; without a camera it is drawn as an overlay
//   WorldSpace          a flat object in the scene, placed by its own transform, drawn by
//                       every camera after the scene and depth-tested with it
// worldCamera is also the camera that pointer events are raycast from (the event camera);
// none means the main camera for world-space canvases and no camera for overlays.
//
// Drawing (CanvasSystem): root canvases are drawn in order of sortingOrder (ties in lookup
// order); a canvas's graphics in hierarchy pre-order, later ones over earlier ones. Nested
// canvases are drawn as part of their root canvas; a disabled nested canvas hides its
// subtree. Every frame a root overlay canvas is fit to the screen (FitScreen, with the
// factor of a CanvasScaler beside it, 1 without), so that world positions on it are screen
// pixels from the lower left corner.

#include "engine/assets/Reflect.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/CanvasGroupChain.h"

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
    // The camera pointer events on this canvas come from: worldCamera, or the main camera
    // for a world-space canvas without one; none for overlays.
    Camera* EventCamera() const;
    // Screen pixels per canvas unit on screen canvases (as of the last frame drawn); 1 on
    // world-space canvases.
    float ScaleFactor() const { return scaleFactor; }

    // Screen-space overlay: makes the canvas's rectangle the screen at the scale factor
    // (pixels per canvas unit): anchors at the parent's lower left corner, pivot in the
    // middle, size the screen divided by the factor, and in the world the screen's middle
    // as position (pixels from the lower left corner), no rotation and the factor as scale.
    // Does nothing in the other modes; layout values that already fit are left untouched.
    void FitScreen(const Vector2& screenSize, float factor = 1.0f);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<Canvas>& type);

private:
    friend class CanvasSystem;
    friend class UIRaycaster;
    // The fit of FitScreen in any mode.
    void Fit(const Vector2& screenSize, float factor);
    // For the drawing and hit-testing walks, kept while the hierarchy stays the same:
    // whether a canvas component (enabled or not) sits on an ancestor, and the canvas groups
    // from the parent up.
    bool HasCanvasAbove() const;
    CanvasGroupChain::Values GroupsAbove() const;

    float scaleFactor = 1.0f;
    mutable uint64_t aboveVersion = 0;  // the hierarchy version canvasAbove was found at; 0: never
    mutable bool canvasAbove = false;
    mutable CanvasGroupChain groupsAbove;
};

}  // namespace Engine

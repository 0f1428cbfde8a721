#pragma once
// Finds the user-interface graphics under a pointer, topmost first.
//
// A graphic is a candidate when it can be hit (EventSystem::IsHittable: an enabled graphic
// with raycastTarget on an active object whose canvas groups block raycasts) and lies
// under an active, enabled root canvas. It is hit when the pointer's ray meets the plane of
// its rectangle inside the rectangle, in front of the ray's origin, and (outside overlays)
// from the side it faces: a graphic seen from behind is not hit.
//
// Rays per canvas mode:
//   ScreenSpaceOverlay  screen pointers only: along +Z through the pointer's pixel (an
//                       overlay canvas is fit to the screen, so its space is pixels)
//   ScreenSpaceCamera   screen pointers only, through the canvas's camera (without one the
//                       canvas counts as an overlay)
//   WorldSpace          controller rays, and screen pointers through the canvas's event
//                       camera (worldCamera, else the main camera) when asked for
// A disabled nested canvas hides the graphics below it, as it does from drawing.
// Order, which is the reverse of the drawing order (canvases do not write depth, so what
// is drawn later covers what was drawn before): overlays above everything else, by
// sortingOrder (higher first), then later root canvases in lookup order first; the other
// canvases by sortingOrder (higher first), then nearest first (the distance to the root
// canvas's plane along the ray), then later in lookup order first; inside one root canvas
// later graphics in pre-order first (children above their parents, later siblings above
// earlier ones).

#include "engine/core/Math.h"
#include "engine/scene/Object.h"
#include "engine/ui/PointerEvents.h"

#include <vector>

namespace Engine {

class Camera;
class Canvas;
class Graphic;
class SceneObject;
class World;

class UIRaycaster {
public:
    struct Hit {
        SceneObject* object = nullptr;
        Graphic* graphic = nullptr;
        Canvas* rootCanvas = nullptr;
        UIRay ray;                     // the ray that met the graphic
        Vector3 worldPosition{0.0f};   // where it met the graphic's plane
        float distance = 0.0f;         // along the ray (0 for overlays)
        bool overlay = false;
        Camera* camera = nullptr;  // the camera the screen pointer's ray came from
        // Sort keys.
        int sortingOrder = 0;
        int canvasIndex = 0;
        float canvasDistance = 0.0f;
        int depth = 0;
    };

    // Takes the active, enabled root canvases of the world (in lookup order) and its main
    // camera: the raycasts below use them until the next call. Call once per frame.
    void CollectCanvases(const World& world);
    // Hits of a screen pointer at a pixel (origin lower left).
    void RaycastScreen(const Vector2& pixel, bool includeWorldSpace, std::vector<Hit>& out);
    // Hits of a world ray (a controller) on world-space canvases.
    void RaycastRay(const UIRay& ray, std::vector<Hit>& out);

    // The ray from a camera through a pixel of its view.
    static UIRay ScreenPointToRay(const Camera& camera, const Vector2& pixel);
    // The ray through a pixel of a screen-space overlay canvas.
    static UIRay OverlayRay(const Vector2& pixel);
    // Where a ray meets the plane of a rectangle transform's graphic (its local z = 0), in
    // world space; false when it runs parallel to it.
    static bool IntersectPlane(const SceneObject& element, const UIRay& ray, Vector3& worldPoint);

private:
    enum class Source { Screen, Ray };
    void Raycast(Source source, const Vector2& pixel, const UIRay& controllerRay, bool includeWorldSpace,
                 std::vector<Hit>& out);
    void CollectCanvas(Canvas& root, int canvasIndex, const UIRay& ray, bool overlay, Camera* camera,
                       std::vector<Hit>& out);

    std::vector<Ref<Canvas>> canvases;
    Ref<Camera> mainCamera;
};

}  // namespace Engine

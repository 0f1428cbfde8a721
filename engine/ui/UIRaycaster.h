#pragma once
// Finds the user-interface graphics under a pointer, topmost first.
//
// A graphic is a candidate when it can be hit (EventSystem::IsHittable: an enabled graphic
// with raycastTarget on an active object whose canvas groups block raycasts) and lies
// under an active, enabled root canvas, with no disabled nested canvas between (it hides
// its subtree, as it does from drawing). It is hit when the pointer's ray meets the plane
// of its rectangle inside the rectangle, in front of the ray's origin, and (outside
// overlays) from the side it faces: a graphic seen from behind is not hit.
//
// Rays per canvas mode:
//   ScreenSpaceOverlay  screen pointers only: along +Z through the pointer's pixel (an
//                       overlay canvas is fit to the screen, so its space is pixels)
//   ScreenSpaceCamera   screen pointers only, through the canvas's camera (without one the
//                       canvas counts as an overlay)
//   WorldSpace          controller rays, and screen pointers through the canvas's event
//                       camera (worldCamera, else the main camera) when asked for
// Order, which is the reverse of the drawing order (canvases do not write depth, so what
// is drawn later covers what was drawn before): overlays above everything else, by
// sortingOrder (higher first), then later root canvases in lookup order first; the other
// canvases by sortingOrder (higher first), then nearest first (the distance to the root
// canvas's plane along the ray), then later in lookup order first; inside one root canvas
// later graphics in pre-order first (children above their parents, later siblings above
// earlier ones).
//
// The canvases come from the world's canvas system when there is one (its registered
// canvases), otherwise from a walk of the world; their order is worked out again only when
// the set changes. CollectCanvases walks every root canvas once and keeps the graphics that
// can be hit with their world matrices, so that each pointer's raycast is arithmetic over
// that list: the pointers of a frame see the canvases as they stood at its start.

#include "engine/core/Math.h"
#include "engine/scene/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UIKind.h"

#include <vector>

namespace Engine {

class Camera;
class Canvas;
class Component;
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
        Camera* camera = nullptr;      // the camera the screen pointer's ray came from
        // Sort keys.
        int sortingOrder = 0;
        int canvasIndex = 0;
        float canvasDistance = 0.0f;
        int depth = 0;
    };

    // Takes the active, enabled root canvases of the world (in lookup order) and its main
    // camera: the raycasts below use them until the next call. Call once per frame.
    void CollectCanvases(const World& world);
    // The main camera found by the last CollectCanvases.
    Camera* MainCamera() const;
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
    // A graphic that can be hit, as the frame's walk found it.
    struct Candidate {
        Graphic* graphic = nullptr;
        SceneObject* object = nullptr;
        Matrix4x4 world{1.0f};
        Rect rect;
        int depth = 0;
    };
    // A root canvas with its candidates (a range of the candidate list).
    struct RootCanvas {
        Canvas* canvas = nullptr;
        RenderMode mode = RenderMode::WorldSpace;
        Camera* camera = nullptr;
        Matrix4x4 world{1.0f};
        size_t first = 0;
        size_t count = 0;
    };

    void Raycast(Source source, const Vector2& pixel, const UIRay& controllerRay, bool includeWorldSpace,
                 std::vector<Hit>& out);
    void Walk(const SceneObject& object, const Matrix4x4& parentWorld, bool parentBlocks, bool isRoot, int& depth);

    std::vector<Canvas*> seen;          // the canvas system's list as it stood last time
    std::vector<Ref<Canvas>> canvases;  // root canvases in lookup order
    std::vector<RootCanvas> roots;      // this frame's
    std::vector<Candidate> candidates;  // this frame's
    Ref<Camera> mainCamera;
    UIKinds kinds;
};

}  // namespace Engine

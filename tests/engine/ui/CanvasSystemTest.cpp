// The drawing of canvases through the null back end: which graphics become draws, in which
// order, with which matrices and per-draw values, and what is rebuilt from frame to frame.

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/NullBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "tests/support/CaseName.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Engine {
namespace {

// The expectations are worked out from this target size; the middle of the screen, for instance,
// is (320, 180).
constexpr int kWidth = 640;
constexpr int kHeight = 360;

// A test builds its objects, calls world.Step() and then reads what the back end recorded. Members
// are destroyed in reverse order of declaration, so the canvas system goes before the render
// system it refers to, and both go before the world.
class CanvasDrawing : public ::testing::Test {
protected:
    CanvasDrawing() {
        auto b = std::make_unique<NullBackend>();
        // Taken before the move below, because the render system then owns the back end. The
        // pointer is good only as long as render lives.
        backend = b.get();
        render = std::make_unique<RenderSystem>(world, std::move(b), kWidth, kHeight);
        canvases = std::make_unique<CanvasSystem>(world, *render);
    }

    Camera& AddCamera(const char* name = "Main Camera") {
        SceneObject& o = world.CreateObject(name);
        // The event camera test relies on this: a world canvas with no camera of its own is
        // expected to find this one.
        o.SetTag("MainCamera");
        return o.AddComponent<Camera>();
    }
    // Without a parent the canvas object stays at the top of the hierarchy. A parent may be
    // another canvas, which makes this one nested, or a plain object that only carries a group.
    Canvas& AddCanvas(const char* name, RenderMode mode, SceneObject* parent = nullptr) {
        SceneObject& o = world.CreateObject(name);
        if (parent != nullptr) o.GetTransform().SetParent(&parent->GetTransform(), false);
        Canvas& c = o.AddComponent<Canvas>();
        c.renderMode = mode;
        return c;
    }
    // An element of the given size centred on its parent's middle.
    template <class G>
    G& AddGraphic(const char* name, SceneObject& parent, Vector2 size = {100, 50}, Vector2 position = {0, 0}) {
        SceneObject& o = world.CreateObject(name);
        o.GetTransform().SetParent(&parent.GetTransform(), false);
        G& g = o.template AddComponent<G>();
        // The rectangle is reached through the graphic, so the size and position can only be set
        // once the component has been added.
        RectTransform& rect = g.GetRectTransform();
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(position);
        return g;
    }

    // The draws of the last frame whose mesh is named after the object, in drawing order.
    std::vector<const DrawRecord*> DrawsOf(const std::string& name) const {
        // The pointers refer to the back end's own records, so fetch them again after another
        // world.Step() instead of keeping them.
        std::vector<const DrawRecord*> out;
        for (const DrawRecord& r : backend->Draws()) {
            if (r.meshName == name) out.push_back(&r);
        }
        return out;
    }
    // Takes in every draw, scene meshes as well as graphics, so comparing the whole list also
    // shows that nothing unexpected was drawn.
    std::vector<std::string> DrawOrder() const {
        std::vector<std::string> names;
        for (const DrawRecord& r : backend->Draws()) names.push_back(r.meshName);
        return names;
    }
    // The per-draw colour: the graphic's tint with its alpha multiplied by the effective group
    // alpha. The graphic's own colour is not part of it.
    static Vector4 UIColor(const DrawRecord& r) { return r.properties.GetVector("_UIColor"); }

    World world;
    // Made by its initialiser, and so before the constructor body creates the two systems.
    Scene& scene = world.CreateScene("UI");
    NullBackend* backend = nullptr;
    std::unique_ptr<RenderSystem> render;
    std::unique_ptr<CanvasSystem> canvases;
};

TEST_F(CanvasDrawing, AnOverlayIsFitToTheScreenAndDrawnAfterEveryCameraInPixels) {
    AddCamera();
    Canvas& canvas = AddCanvas("Overlay", RenderMode::ScreenSpaceOverlay);
    UIImage& image = AddGraphic<UIImage>("Panel", canvas.GetSceneObject(), {100, 50}, {-200, 100});
    image.SetColor({1.0f, 0.5f, 0.25f, 1.0f});
    world.Step();

    const Rect screen = canvas.GetRectTransform().GetRect();
    EXPECT_EQ(screen.Size(), Vector2(kWidth, kHeight));
    ASSERT_EQ(backend->Cameras().size(), 2u) << "the camera, then the overlay view";
    EXPECT_EQ(backend->Cameras()[1].camera, nullptr);
    // Clearing here would wipe out the picture the camera has just drawn beneath the overlay.
    EXPECT_FALSE(backend->Cameras()[1].clearColorBuffer);
    auto draws = DrawsOf("Panel");
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0]->camera, nullptr);
    EXPECT_EQ(draws[0]->materialName, "UI");
    EXPECT_EQ(draws[0]->indexCount, 6u);
    // The panel's corners land on the pixels its anchored position names: the middle of the
    // screen (320, 180) moved by (-200, 100), 100 x 50 around it.
    const Vector4 lowerLeft = draws[0]->item.objectToWorld * Vector4(-50.0f, -25.0f, 0.0f, 1.0f);
    const Vector4 upperRight = draws[0]->item.objectToWorld * Vector4(50.0f, 25.0f, 0.0f, 1.0f);
    EXPECT_NEAR(lowerLeft.x, 70.0f, 1e-3f);
    EXPECT_NEAR(lowerLeft.y, 255.0f, 1e-3f);
    EXPECT_NEAR(upperRight.x, 170.0f, 1e-3f);
    EXPECT_NEAR(upperRight.y, 305.0f, 1e-3f);
    // The overlay's projection must take pixels to the range -1 to 1 with y pointing up: x = 170
    // of 640 gives -0.46875, and y = 305 of 360 gives about 0.694.
    const Vector4 corner = backend->Cameras()[1].projection * upperRight;
    EXPECT_NEAR(corner.x / corner.w, 170.0f / kWidth * 2.0f - 1.0f, 1e-5f);
    EXPECT_NEAR(corner.y / corner.w, 305.0f / kHeight * 2.0f - 1.0f, 1e-5f);
    // The colour is in the vertices; the draw's colour is the tint.
    const Mesh* mesh = draws[0]->item.mesh;
    ASSERT_EQ(mesh->Colors().size(), 4u);
    EXPECT_EQ(mesh->Colors()[0], Color(1.0f, 0.5f, 0.25f, 1.0f));
    EXPECT_EQ(UIColor(*draws[0]), Vector4(1.0f));
}

TEST_F(CanvasDrawing, OverlaysDrawWithoutAnyCameraAndFollowTheTargetSize) {
    Canvas& canvas = AddCanvas("Overlay", RenderMode::ScreenSpaceOverlay);
    AddGraphic<UIImage>("Panel", canvas.GetSceneObject());
    world.Step();
    EXPECT_EQ(DrawsOf("Panel").size(), 1u);
    render->SetTargetSize(1000, 500);
    // The new size reaches the canvas during this step. Its rectangle becomes 1000 x 500 and its
    // position the new middle, (500, 250).
    world.Step();
    EXPECT_EQ(canvas.GetRectTransform().GetRect().Size(), Vector2(1000, 500));
    EXPECT_EQ(canvas.GetTransform().Position(), Vector3(500, 250, 0));
}

// The field constant is the factor set for ConstantPixelSize, match is the weight between width
// (0) and height (1) for ScaleWithScreenSize, and factor is the result expected for the given
// screen.
struct ScalerCase {
    const char* name;
    ScaleMode mode;
    float constant;
    float match;
    Vector2 screen;
    float factor;
};

// CanvasDrawing already derives from ::testing::Test, so the parameter comes from
// WithParamInterface; TestWithParam would bring in a second Test base.
class CanvasScaling : public CanvasDrawing, public ::testing::WithParamInterface<ScalerCase> {};

TEST_P(CanvasScaling, TheScaleFactorSizesTheOverlayInCanvasUnits) {
    const ScalerCase& c = GetParam();
    Canvas& canvas = AddCanvas("Overlay", RenderMode::ScreenSpaceOverlay);
    CanvasScaler& scaler = canvas.GetSceneObject().AddComponent<CanvasScaler>();
    scaler.uiScaleMode = c.mode;
    scaler.scaleFactor = c.constant;
    scaler.referenceResolution = {1280, 720};
    scaler.matchWidthOrHeight = c.match;
    // ScaleFor is asked directly, before any frame has run. The checks after the step show that
    // the same factor reaches the canvas, its rectangle and the drawn matrix.
    EXPECT_NEAR(scaler.ScaleFor(c.screen), c.factor, 1e-4f);
    render->SetTargetSize(static_cast<int>(c.screen.x), static_cast<int>(c.screen.y));
    AddGraphic<UIImage>("Panel", canvas.GetSceneObject(), {100, 100});
    world.Step();
    EXPECT_NEAR(canvas.ScaleFactor(), c.factor, 1e-4f);
    // The canvas is measured in its own units, so a small factor makes it larger: 640 pixels at a
    // factor of 0.5 are 1280 units.
    EXPECT_NEAR(canvas.GetRectTransform().GetRect().width, c.screen.x / c.factor, 1e-2f);
    auto draws = DrawsOf("Panel");
    ASSERT_EQ(draws.size(), 1u);
    const Vector4 right = draws[0]->item.objectToWorld * Vector4(50.0f, 0.0f, 0.0f, 1.0f);
    EXPECT_NEAR(right.x - c.screen.x * 0.5f, 50.0f * c.factor, 1e-2f) << "a canvas unit is factor pixels wide";
}

// The ratios are taken against 1280 x 720. For a 640 x 1440 screen they are 0.5 in width and 2 in
// height; a match of 1 gives 2, and a match of 0.5 gives 1, which is their geometric mean (a plain
// average would give 1.25). When both ratios are 2 the weight makes no difference.
INSTANTIATE_TEST_SUITE_P(
    Table, CanvasScaling,
    ::testing::Values(ScalerCase{"ConstantOne", ScaleMode::ConstantPixelSize, 1.0f, 0.0f, {640, 360}, 1.0f},
                      ScalerCase{"ConstantTwo", ScaleMode::ConstantPixelSize, 2.0f, 0.0f, {640, 360}, 2.0f},
                      ScalerCase{"ConstantZeroCountsAsOne", ScaleMode::ConstantPixelSize, 0.0f, 0.0f, {640, 360}, 1.0f},
                      ScalerCase{"ReferenceSize", ScaleMode::ScaleWithScreenSize, 1.0f, 0.0f, {1280, 720}, 1.0f},
                      ScalerCase{"HalfWidth", ScaleMode::ScaleWithScreenSize, 1.0f, 0.0f, {640, 720}, 0.5f},
                      ScalerCase{"MatchHeight", ScaleMode::ScaleWithScreenSize, 1.0f, 1.0f, {640, 1440}, 2.0f},
                      ScalerCase{"MatchHalfway", ScaleMode::ScaleWithScreenSize, 1.0f, 0.5f, {640, 1440}, 1.0f},
                      ScalerCase{"DoubleBoth", ScaleMode::ScaleWithScreenSize, 1.0f, 0.3f, {2560, 1440}, 2.0f}),
    Testing::CaseName());

TEST_F(CanvasDrawing, GraphicsDrawInHierarchyOrderAndRootCanvasesBySortingOrder) {
    // The canvases are made in the order Back, Front, Middle, so creation order alone would draw
    // the front panel too early.
    Canvas& back = AddCanvas("Back", RenderMode::ScreenSpaceOverlay);
    Canvas& front = AddCanvas("Front", RenderMode::ScreenSpaceOverlay);
    Canvas& middle = AddCanvas("Middle", RenderMode::ScreenSpaceOverlay);
    front.sortingOrder = 5;
    middle.sortingOrder = 1;
    UIImage& panel = AddGraphic<UIImage>("BackPanel", back.GetSceneObject());
    AddGraphic<Text>("BackLabel", panel.GetSceneObject()).SetText("Sun");
    AddGraphic<UIImage>("BackSibling", back.GetSceneObject());
    AddGraphic<UIImage>("FrontPanel", front.GetSceneObject());
    AddGraphic<UIImage>("MiddlePanel", middle.GetSceneObject());
    world.Step();
    // Within a canvas the walk goes depth first, parent before child: BackLabel lies over its
    // panel but under BackSibling, which comes later in the hierarchy.
    EXPECT_EQ(DrawOrder(), (std::vector<std::string>{"BackPanel", "BackLabel", "BackSibling", "MiddlePanel", "FrontPanel"}));
}

TEST_F(CanvasDrawing, WhatIsHiddenIsNotDrawn) {
    Canvas& canvas = AddCanvas("Overlay", RenderMode::ScreenSpaceOverlay);
    AddGraphic<UIImage>("Shown", canvas.GetSceneObject());
    AddGraphic<UIImage>("Disabled", canvas.GetSceneObject()).SetEnabled(false);
    UIImage& inactive = AddGraphic<UIImage>("Inactive", canvas.GetSceneObject());
    AddGraphic<UIImage>("UnderInactive", inactive.GetSceneObject());
    // Deactivating the object takes its whole subtree out, UnderInactive included, whereas the
    // disabled image above only loses its own draw.
    inactive.GetSceneObject().SetActive(false);
    UIImage& faded = AddGraphic<UIImage>("Faded", canvas.GetSceneObject());
    // An alpha of zero drops the draws of the object and its children altogether; they are not
    // submitted as invisible quads.
    faded.GetSceneObject().AddComponent<CanvasGroup>().alpha = 0.0f;
    AddGraphic<UIImage>("UnderFaded", faded.GetSceneObject());
    // A text with no characters has nothing to show and must not appear as an empty draw.
    AddGraphic<Text>("EmptyText", canvas.GetSceneObject());
    Canvas& nested = AddCanvas("Nested", RenderMode::ScreenSpaceOverlay, &canvas.GetSceneObject());
    AddGraphic<UIImage>("InNested", nested.GetSceneObject());
    Canvas& off = AddCanvas("NestedOff", RenderMode::ScreenSpaceOverlay, &canvas.GetSceneObject());
    AddGraphic<UIImage>("InNestedOff", off.GetSceneObject());
    // Graphics under a disabled nested canvas are hidden with it. They do not fall back to the
    // enabled canvas further up.
    off.SetEnabled(false);
    Canvas& disabledRoot = AddCanvas("DisabledRoot", RenderMode::ScreenSpaceOverlay);
    AddGraphic<UIImage>("InDisabledRoot", disabledRoot.GetSceneObject());
    disabledRoot.SetEnabled(false);
    world.Step();
    EXPECT_EQ(DrawOrder(), (std::vector<std::string>{"Shown", "InNested"}));
}

TEST_F(CanvasDrawing, CanvasGroupAlphaMultipliesDownTheHierarchyAndTheTintToo) {
    // This object has no canvas, yet its group lies above the canvas and still counts: the walk
    // for groups does not stop at the canvas.
    SceneObject& holder = world.CreateObject("Holder");
    holder.AddComponent<CanvasGroup>().alpha = 0.5f;
    Canvas& canvas = AddCanvas("Overlay", RenderMode::ScreenSpaceOverlay, &holder);
    UIImage& panel = AddGraphic<UIImage>("Panel", canvas.GetSceneObject());
    panel.GetSceneObject().AddComponent<CanvasGroup>().alpha = 0.5f;
    UIImage& inner = AddGraphic<UIImage>("Inner", panel.GetSceneObject());
    inner.SetTintColor({0.5f, 1.0f, 1.0f, 0.8f});
    UIImage& own = AddGraphic<UIImage>("Own", panel.GetSceneObject());
    CanvasGroup& ignoring = own.GetSceneObject().AddComponent<CanvasGroup>();
    ignoring.alpha = 0.9f;
    ignoring.ignoreParentGroups = true;
    world.Step();
    ASSERT_EQ(DrawsOf("Panel").size(), 1u);
    // Holder's 0.5 times the panel's own 0.5.
    EXPECT_FLOAT_EQ(UIColor(*DrawsOf("Panel")[0]).w, 0.25f);
    // The inherited 0.25 times the tint's alpha of 0.8 is 0.2, while the other tint channels stay
    // as set. The exact comparison holds because dividing by four loses nothing in binary floating
    // point.
    EXPECT_EQ(UIColor(*DrawsOf("Inner")[0]), Vector4(0.5f, 1.0f, 1.0f, 0.2f));
    // The ignoring group cuts off both groups above it, so 0.9 arrives unchanged instead of as
    // 0.225.
    EXPECT_FLOAT_EQ(UIColor(*DrawsOf("Own")[0]).w, 0.9f);
}

TEST_F(CanvasDrawing, WorldCanvasesDrawAfterTheSceneFarthestFirstAndOnlyForCamerasThatSeeTheirLayer) {
    Camera& camera = AddCamera();
    SceneObject& body = world.CreateObject("Body");
    // The sphere is an ordinary scene draw, there to show that world canvases come after the
    // scene's own meshes.
    body.AddComponent<MeshFilter>().sharedMesh = CreateSphereMesh(8, 4);
    body.AddComponent<MeshRenderer>().SetSharedMaterial(std::make_shared<Material>(Shader::Find("Unlit")));
    // The near canvas is made before the far one, so drawing in creation order would fail the
    // check below.
    Canvas& near = AddCanvas("Near", RenderMode::WorldSpace);
    near.GetTransform().SetPosition({0, 0, 5});
    AddGraphic<UIImage>("NearBadge", near.GetSceneObject());
    Canvas& far = AddCanvas("Far", RenderMode::WorldSpace);
    far.GetTransform().SetPosition({0, 0, 50});
    far.GetTransform().SetLocalScale(Vector3(0.01f));
    AddGraphic<UIImage>("FarBadge", far.GetSceneObject());
    Canvas& ordered = AddCanvas("Ordered", RenderMode::WorldSpace);
    ordered.GetTransform().SetPosition({0, 0, 500});
    // Sorting order outranks distance: at z = 500 this canvas is the farthest, yet it must be
    // drawn last.
    ordered.sortingOrder = 1;
    AddGraphic<UIImage>("OrderedBadge", ordered.GetSceneObject());
    Canvas& hidden = AddCanvas("OtherLayer", RenderMode::WorldSpace);
    // Only the canvas object is given layer 5, not the badge under it, so it is the canvas's layer
    // that has to hide the badge.
    hidden.GetSceneObject().SetLayer(5);
    AddGraphic<UIImage>("OtherLayerBadge", hidden.GetSceneObject());
    // All layers except bit 5.
    camera.cullingMask = ~(1 << 5);
    world.Step();
    EXPECT_EQ(DrawOrder(), (std::vector<std::string>{"Sphere", "FarBadge", "NearBadge", "OrderedBadge"}));
    const DrawRecord& badge = *DrawsOf("FarBadge")[0];
    EXPECT_EQ(badge.camera, &camera);
    EXPECT_EQ(badge.item.queue, CanvasSystem::kQueue);
    // The badge's right edge is 50 units from its centre; at a scale of 0.01 that is 0.5 in the
    // world, at the canvas's own depth of 50. A canvas fitted to the screen would lose both
    // values.
    const Vector4 corner = badge.item.objectToWorld * Vector4(50.0f, 0.0f, 0.0f, 1.0f);
    EXPECT_NEAR(corner.x, 0.5f, 1e-5f) << "world canvases keep their own transform";
    EXPECT_NEAR(corner.z, 50.0f, 1e-4f);
}

TEST_F(CanvasDrawing, AScreenSpaceCameraCanvasFillsItsCamerasViewAtThePlaneDistance) {
    Camera& camera = AddCamera();
    // A moved and turned camera makes sure that the canvas follows the camera's pose, which a
    // camera at rest would not show.
    camera.GetTransform().SetPosition({1, 2, 3});
    camera.GetTransform().SetEulerAngles({0, 90, 0});
    // A second enabled camera, later in depth, which would draw the canvas again if it were not
    // tied to worldCamera.
    Camera& other = world.CreateObject("Other Camera").AddComponent<Camera>();
    other.depth = 1.0f;
    other.clearFlags = CameraClearFlags::Depth;
    Canvas& canvas = AddCanvas("CameraCanvas", RenderMode::ScreenSpaceCamera);
    canvas.worldCamera = &camera;
    canvas.planeDistance = 10.0f;
    // The centre is at (315, 175) and the element is 10 x 10, so its upper right corner is at
    // (320, 180), half the view in each direction from the middle.
    AddGraphic<UIImage>("Corner", canvas.GetSceneObject(), {10, 10}, {kWidth / 2.0f - 5.0f, kHeight / 2.0f - 5.0f});
    world.Step();
    auto draws = DrawsOf("Corner");
    ASSERT_EQ(draws.size(), 1u) << "drawn by its own camera only";
    EXPECT_EQ(draws[0]->camera, &camera);
    // The element's upper right corner is the view's upper right corner.
    const Vector3 point = Vector3(draws[0]->item.objectToWorld * Vector4(5.0f, 5.0f, 0.0f, 1.0f));
    const Vector3 screenPoint = camera.WorldToScreenPoint(point);
    EXPECT_NEAR(screenPoint.x, kWidth, 1e-2f);
    EXPECT_NEAR(screenPoint.y, kHeight, 1e-2f);
    // The third component is the distance in front of the camera, which must equal planeDistance.
    EXPECT_NEAR(screenPoint.z, 10.0f, 1e-4f);
    EXPECT_EQ(canvas.EventCamera(), &camera);
}

TEST_F(CanvasDrawing, AScreenSpaceCameraCanvasWithoutACameraIsDrawnAsAnOverlay) {
    AddCamera();
    // worldCamera is left unset even though a main camera exists. This mode does not fall back to
    // the main camera as a world canvas does, but is placed and drawn like an overlay.
    Canvas& canvas = AddCanvas("CameraCanvas", RenderMode::ScreenSpaceCamera);
    AddGraphic<UIImage>("Panel", canvas.GetSceneObject());
    world.Step();
    auto draws = DrawsOf("Panel");
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0]->camera, nullptr);
    EXPECT_EQ(canvas.GetTransform().Position(), Vector3(kWidth / 2.0f, kHeight / 2.0f, 0.0f));
    EXPECT_EQ(canvas.EventCamera(), nullptr);
}

TEST_F(CanvasDrawing, TheEventCameraIsTheWorldCameraOrTheMainCameraForWorldCanvases) {
    Camera& main = AddCamera();
    Camera& other = world.CreateObject("Other").AddComponent<Camera>();
    Canvas& worldCanvas = AddCanvas("World", RenderMode::WorldSpace);
    Canvas& overlay = AddCanvas("Overlay", RenderMode::ScreenSpaceOverlay);
    // No frame has been stepped, so the event camera is looked up when asked for and follows a
    // later change of worldCamera at once.
    EXPECT_EQ(worldCanvas.EventCamera(), &main);
    worldCanvas.worldCamera = &other;
    EXPECT_EQ(worldCanvas.EventCamera(), &other);
    // An overlay has no event camera, even if one has been assigned.
    overlay.worldCamera = &other;
    EXPECT_EQ(overlay.EventCamera(), nullptr);
}

TEST_F(CanvasDrawing, SteadyFramesRebuildNothingAndAChangedTextRebuildsOnlyItself) {
    Canvas& canvas = AddCanvas("Overlay", RenderMode::ScreenSpaceOverlay);
    UIImage& panel = AddGraphic<UIImage>("Panel", canvas.GetSceneObject(), {300, 100});
    Text& title = AddGraphic<Text>("Title", panel.GetSceneObject(), {300, 50});
    title.SetText("Jupiter");
    Text& other = AddGraphic<Text>("Other", panel.GetSceneObject(), {300, 50});
    other.SetText("Saturn");
    world.Step();
    // One mesh for the panel and one for each of the two texts.
    EXPECT_EQ(canvases->MeshesBuilt(), 3u);
    const uint64_t layouts = title.LayoutRuns();
    GlyphAtlas* atlas = title.Atlas();
    ASSERT_NE(atlas, nullptr);
    const size_t rendered = atlas->RenderedCount();
    world.StepFrames(5, 0.02f);
    // MeshesBuilt describes the last frame only: it was 3 above and is 0 here. The layout and
    // glyph counts below are running totals, so they also vouch for the frames in between.
    EXPECT_EQ(canvases->MeshesBuilt(), 0u);
    EXPECT_EQ(canvases->GraphicsDrawn(), 3u);
    EXPECT_EQ(title.LayoutRuns(), layouts);
    EXPECT_EQ(atlas->RenderedCount(), rendered);
    // Tints and alpha are per draw: no rebuild either.
    panel.SetTintColor({0.5f, 0.5f, 0.5f, 1.0f});
    // Adding a component to the canvas object must not invalidate the meshes below it either; the
    // new alpha only changes the per-draw colour.
    canvas.GetSceneObject().AddComponent<CanvasGroup>().alpha = 0.5f;
    world.Step();
    EXPECT_EQ(canvases->MeshesBuilt(), 0u);
    title.SetText("Jupiter!");
    world.Step();
    EXPECT_EQ(canvases->MeshesBuilt(), 1u);
    // One edit costs exactly one layout, and MeshesBuilt above shows that the other text and the
    // panel were left alone.
    EXPECT_EQ(title.LayoutRuns(), layouts + 1);
    // The texts have fixed sizes around the panel's middle, so a larger panel moves none of their
    // edges relative to their own centres.
    panel.GetRectTransform().SetSizeDelta({400, 120});
    world.Step();
    EXPECT_EQ(canvases->MeshesBuilt(), 1u) << "the panel itself; the texts' rectangles did not change";
}

TEST_F(CanvasDrawing, AMissingCharacterDrawsABoxAndWarnsOnceOverManyFrames) {
    Canvas& canvas = AddCanvas("Overlay", RenderMode::ScreenSpaceOverlay);
    Text& text = AddGraphic<Text>("Title", canvas.GetSceneObject(), {300, 60});
    // The literal is split before B because B is a hex digit: written together, \x89B would be
    // read as one longer escape.
    text.SetText("A\xE2\x98\x83\xE4\xB8\x89" "B");  // a snowman the font has, an ideograph it lacks
    // The warning is raised while frames are stepped and not by SetText, so starting the capture
    // here still catches it.
    LogCapture log;
    world.StepFrames(10, 0.02f);
    EXPECT_EQ(log.CountType(LogType::Warning), 1);
    EXPECT_EQ(log.CountContaining(LogType::Warning, "U+4E09 (in the text of Title)"), 1);
    ASSERT_EQ(DrawsOf("Title").size(), 1u);
    EXPECT_EQ(DrawsOf("Title")[0]->indexCount, 4u * 6u) << "A, the snowman, the box and B";
    // A different text forces a new layout that meets the same missing character again, which
    // would warn twice if reports were kept per layout.
    text.SetText("\xE4\xB8\x89!");
    world.Step();
    EXPECT_EQ(log.CountType(LogType::Warning), 1) << "a character is reported once for the run";
}

TEST_F(CanvasDrawing, AnImageShowsItsSpriteAndATextItsGlyphAtlas) {
    Canvas& canvas = AddCanvas("Overlay", RenderMode::ScreenSpaceOverlay);
    auto texture = std::make_shared<Texture2D>(64, 32, "Knob");
    UIImage& image = AddGraphic<UIImage>("Knob", canvas.GetSceneObject());
    // The sprite covers x 16 to 48 and y 8 to 24 of a 64 x 32 texture. Divided by the texture's
    // size, that gives UVs from (0.25, 0.25) to (0.75, 0.75), checked below at two opposite
    // corners.
    image.SetSprite(std::make_shared<Sprite>("Knob", texture, Rect{16, 8, 32, 16}));
    Text& text = AddGraphic<Text>("Label", canvas.GetSceneObject());
    text.SetText("Io");
    AddGraphic<UIImage>("Plain", canvas.GetSceneObject());
    world.Step();
    const DrawRecord& knob = *DrawsOf("Knob")[0];
    EXPECT_EQ(knob.properties.GetTexture("_MainTex"), texture);
    const Mesh& mesh = *knob.item.mesh;
    ASSERT_EQ(mesh.UV().size(), 4u);
    EXPECT_EQ(mesh.UV()[0], Vector2(0.25f, 0.25f));
    EXPECT_EQ(mesh.UV()[2], Vector2(0.75f, 0.75f));
    const DrawRecord& label = *DrawsOf("Label")[0];
    EXPECT_EQ(label.properties.GetTexture("_MainTex"), text.Atlas()->Texture());
    EXPECT_EQ(label.indexCount, 12u) << "one quad per glyph";
    EXPECT_FALSE(DrawsOf("Plain")[0]->properties.HasProperty("_MainTex")) << "the material's own white";
}

TEST_F(CanvasDrawing, AGraphicsOwnMaterialIsDrawnWithTheSameValues) {
    Canvas& canvas = AddCanvas("Overlay", RenderMode::ScreenSpaceOverlay);
    UIImage& first = AddGraphic<UIImage>("First", canvas.GetSceneObject());
    UIImage& second = AddGraphic<UIImage>("Second", canvas.GetSceneObject());
    auto shared = std::make_shared<Material>(Shader::Find("UIBlend"), "Switch");
    // Each graphic gets its own copy of the material, so the value set on the first must not show
    // up on the second.
    first.SetMaterial(std::make_shared<Material>(*shared));
    second.SetMaterial(std::make_shared<Material>(*shared));
    first.GetMaterial()->SetFloat("_Blend", 1.0f);
    world.Step();
    const DrawRecord& a = *DrawsOf("First")[0];
    const DrawRecord& b = *DrawsOf("Second")[0];
    // The draw has to carry the graphic's own material object. Comparing addresses rules out a
    // copy, which would miss later changes to the material.
    EXPECT_EQ(a.item.material, first.GetMaterial().get());
    EXPECT_EQ(b.item.material, second.GetMaterial().get());
    EXPECT_FLOAT_EQ(a.item.material->GetFloat("_Blend"), 1.0f);
    EXPECT_FLOAT_EQ(b.item.material->GetFloat("_Blend"), 0.0f);
}

TEST_F(CanvasDrawing, ComponentsReplacedBetweenFramesAreSeenForWhatTheyAre) {
    Canvas& canvas = AddCanvas("Overlay", RenderMode::ScreenSpaceOverlay);
    UIImage& panel = AddGraphic<UIImage>("Panel", canvas.GetSceneObject());
    // Kept because the object outlives the image; once the image is destroyed, panel may no longer
    // be used to reach it.
    SceneObject& holder = panel.GetSceneObject();
    AddGraphic<UIImage>("Child", holder);
    world.Step();
    EXPECT_EQ(DrawOrder(), (std::vector<std::string>{"Panel", "Child"}));
    // The image goes and a group takes its place (most likely in the same object slot).
    const uint32_t slot = panel.Slot();
    world.DestroyImmediate(&panel);
    CanvasGroup& group = holder.AddComponent<CanvasGroup>();
    group.alpha = 0.0f;
    EXPECT_EQ(group.Slot(), slot) << "the test needs the slot reused";
    // Anything remembered from the last frame by slot alone would now take the group for the old
    // image. The system has to notice that another component lives there.
    world.Step();
    EXPECT_TRUE(DrawOrder().empty()) << "the group hides the child; the panel is gone";
    world.DestroyImmediate(&group);
    Text& text = holder.AddComponent<Text>();
    text.SetText("Io");
    world.Step();
    EXPECT_EQ(DrawOrder(), (std::vector<std::string>{"Panel", "Child"})) << "the text draws on the object named Panel";
}

TEST_F(CanvasDrawing, CanvasesDestroyedOrMadeBeforeTheSystemAreHandled) {
    // Removes the fixture's system so that the first canvas is made while none exists. The system
    // built below must find that canvas in the world itself, while the later one has to register
    // as it is added.
    canvases.reset();
    Canvas& early = AddCanvas("Early", RenderMode::ScreenSpaceOverlay);
    AddGraphic<UIImage>("EarlyPanel", early.GetSceneObject());
    canvases = std::make_unique<CanvasSystem>(world, *render);
    Canvas& late = AddCanvas("Late", RenderMode::ScreenSpaceOverlay);
    AddGraphic<UIImage>("LatePanel", late.GetSceneObject());
    // Both canvases are known before any frame has been stepped.
    EXPECT_EQ(canvases->RegisteredCount(), 2u);
    world.Step();
    EXPECT_EQ(DrawOrder(), (std::vector<std::string>{"EarlyPanel", "LatePanel"}));
    // The count is read only after the step that follows, since this call, unlike
    // DestroyImmediate, need not take effect at once.
    world.Destroy(&early.GetSceneObject());
    world.Step();
    EXPECT_EQ(canvases->RegisteredCount(), 1u);
    // One more step, so that the draw list comes from a frame that began with the canvas already
    // gone.
    world.Step();
    EXPECT_EQ(DrawOrder(), (std::vector<std::string>{"LatePanel"}));
}

TEST_F(CanvasDrawing, ASliderPlacesItsFillAndHandleAtItsValue) {
    Canvas& canvas = AddCanvas("Overlay", RenderMode::ScreenSpaceOverlay);
    UIImage& track = AddGraphic<UIImage>("Track", canvas.GetSceneObject(), {200, 20});
    Slider& slider = track.GetSceneObject().AddComponent<Slider>();
    UIImage& fill = AddGraphic<UIImage>("Fill", track.GetSceneObject(), {0, 0});
    // Anchored to both corners with no extra size, the fill takes its width entirely from its
    // anchors, so it can follow the value as a share of the track.
    fill.GetRectTransform().SetAnchors({0, 0}, {1, 1});
    UIImage& handle = AddGraphic<UIImage>("Handle", track.GetSceneObject(), {20, 20});
    slider.fillRect = &fill.GetRectTransform();
    slider.handleRect = &handle.GetRectTransform();
    slider.SetMinValue(10.0f);
    slider.SetMaxValue(20.0f);
    slider.SetValue(12.5f);
    // 12.5 lies a quarter of the way from 10 to 20, and a quarter of the 200-unit track is 50. No
    // frame is stepped: the setters place the parts themselves.
    EXPECT_FLOAT_EQ(fill.GetRectTransform().GetRect().width, 50.0f);
    const Vector3 handleCentre = handle.GetTransform().LocalPosition();
    EXPECT_FLOAT_EQ(handleCentre.x, -50.0f) << "a quarter of the way from the track's left edge";
    slider.SetValue(20.0f);
    EXPECT_FLOAT_EQ(fill.GetRectTransform().GetRect().width, 200.0f);
    // At the maximum the handle's centre sits on the track's right edge, 100 units from the
    // middle.
    EXPECT_FLOAT_EQ(handle.GetTransform().LocalPosition().x, 100.0f);
    // The value stays at 20, which is now halfway between 10 and 30, so the fill shrinks to 100
    // without a call to SetValue.
    slider.SetMaxValue(30.0f);
    EXPECT_FLOAT_EQ(fill.GetRectTransform().GetRect().width, 100.0f) << "the range moved the place";
}

}  // namespace
}  // namespace Engine

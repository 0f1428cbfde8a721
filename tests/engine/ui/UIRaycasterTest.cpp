// Hit testing of the raycaster by itself: every graphic of an element counts.

#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRaycaster.h"

#include <gtest/gtest.h>

#include <vector>

namespace Engine {
namespace {

constexpr float kWidth = 640.0f;
constexpr float kHeight = 480.0f;

class Raycaster : public ::testing::Test {
protected:
    // The canvas covers the 640 x 480 screen and the 100 x 100 element keeps its default place on
    // it, so the ray that HitsAtTheCentre sends through (320, 240) meets the element.
    Raycaster() {
        canvas.AddComponent<Canvas>().FitScreen({kWidth, kHeight});
        element.GetTransform().SetParent(&canvas.GetTransform(), false);
        element.UseTransform<RectTransform>().SetSizeDelta({100.0f, 100.0f});
    }

    // Canvases are collected anew on each call, after the test has added its graphics and
    // children. The tests rely on the order of the result: topmost hit first.
    std::vector<UIRaycaster::Hit> HitsAtTheCentre() {
        raycaster.CollectCanvases(world);
        std::vector<UIRaycaster::Hit> hits;
        raycaster.RaycastScreen({kWidth / 2.0f, kHeight / 2.0f}, false, hits);
        return hits;
    }

    // The world comes first because the scene and object references below are initialised from it,
    // and it outlives the raycaster.
    World world;
    Scene& scene = world.CreateScene("UI");
    SceneObject& canvas = world.CreateObject("Canvas");
    SceneObject& element = world.CreateObject("Element");
    UIRaycaster raycaster;
};

// Indices 4 and 5 alone are targets, so a raycaster that looked at four graphics per element would
// return no hit here.
TEST_F(Raycaster, EveryGraphicOfAnElementIsHitAlsoPastTheFourth) {
    std::vector<UIImage*> images;
    for (int i = 0; i < 6; ++i) {
        UIImage& image = element.AddComponent<UIImage>();
        image.raycastTarget = i >= 4;  // only the fifth and the sixth take the pointer
        images.push_back(&image);
    }
    const std::vector<UIRaycaster::Hit> hits = HitsAtTheCentre();
    ASSERT_EQ(hits.size(), 2u);
    // Later graphics lie above earlier ones.
    EXPECT_EQ(hits[0].graphic, images[5]);
    EXPECT_EQ(hits[1].graphic, images[4]);
    EXPECT_EQ(hits[0].object, &element);
}

TEST_F(Raycaster, AnElementWithOneGraphicIsHitOnceAndItsChildAboveIt) {
    UIImage& own = element.AddComponent<UIImage>();
    // The 50 x 50 child shares its parent's centre, so one ray passes through both.
    SceneObject& child = world.CreateObject("Child");
    child.GetTransform().SetParent(&element.GetTransform(), false);
    child.UseTransform<RectTransform>().SetSizeDelta({50.0f, 50.0f});
    UIImage& childImage = child.AddComponent<UIImage>();
    const std::vector<UIRaycaster::Hit> hits = HitsAtTheCentre();
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].graphic, &childImage);
    EXPECT_EQ(hits[1].graphic, &own);
}

}  // namespace
}  // namespace Engine

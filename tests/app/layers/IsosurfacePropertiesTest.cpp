// The isosurface's five values reach its renderer as a property block: before the first
// frame, then once in the frame step after any number of requests, in the editor as well.

#include "app/layers/IsosurfaceProperties.h"

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

namespace {

using Engine::Color;

// The block of the renderer's first material, where the values go.
Engine::MaterialPropertyBlock BlockOf(const Engine::MeshRenderer& renderer) {
    Engine::MaterialPropertyBlock block;
    renderer.GetPropertyBlock(block, 0);
    return block;
}

class Isosurface : public ::testing::Test {
protected:
    Engine::World world;
    Engine::Scene& scene = world.CreateScene("Test");
    IsosurfaceProperties& iso = world.CreateObject("Shell").AddComponent<IsosurfaceProperties>();
    Engine::MeshRenderer& renderer = *iso.GetComponent<Engine::MeshRenderer>();
};

TEST_F(Isosurface, TheFiveValuesArePushedBeforeTheFirstFrameUnclamped) {
    iso.color = Color(0.2f, 0.4f, 0.6f, 0.5f);
    iso.power = 12.0f;  // beyond the editor's range of 0 to 10: pushed as it is
    iso.tailFade = 3.0f;
    iso.phase = 40.0f;
    iso.speed = 250.0f;
    EXPECT_TRUE(BlockOf(renderer).IsEmpty());
    world.Step(0.02f);
    const Engine::MaterialPropertyBlock block = BlockOf(renderer);
    EXPECT_EQ(block.GetColor("_Color"), Color(0.2f, 0.4f, 0.6f, 0.5f));
    EXPECT_EQ(block.GetFloat("_Power"), 12.0f);
    EXPECT_EQ(block.GetFloat("_TailFade"), 3.0f);
    EXPECT_EQ(block.GetFloat("_Phase"), 40.0f);
    EXPECT_EQ(block.GetFloat("_Speed"), 250.0f);
}

TEST_F(Isosurface, RequestsWithinAFrameGiveOnePushOfTheLastValuesAndNoRequestNoPush) {
    world.Step(0.02f);
    // Something else lays its own block over the renderer: without a request it stays.
    Engine::MaterialPropertyBlock other;
    other.SetFloat("_Other", 1.0f);
    renderer.SetPropertyBlock(other, 0);
    world.StepFrames(3, 0.02f);
    EXPECT_EQ(BlockOf(renderer).GetFloat("_Other"), 1.0f);

    iso.power = 1.0f;
    iso.RequestUpdate();
    iso.power = 2.0f;
    iso.RequestUpdate();
    iso.color = Color(1.0f, 0.0f, 0.0f, 1.0f);
    iso.RequestUpdate();
    EXPECT_EQ(BlockOf(renderer).GetFloat("_Other"), 1.0f) << "nothing is pushed before the frame step";
    world.Step(0.02f);
    Engine::MaterialPropertyBlock pushed = BlockOf(renderer);
    EXPECT_FALSE(pushed.HasProperty("_Other")) << "the push replaces the block, rebuilt from all five values";
    EXPECT_EQ(pushed.GetFloat("_Power"), 2.0f);
    EXPECT_EQ(pushed.GetColor("_Color"), Color(1.0f, 0.0f, 0.0f, 1.0f));

    // One push: a block laid over it after that frame stays through the next frames.
    renderer.SetPropertyBlock(other, 0);
    world.StepFrames(3, 0.02f);
    EXPECT_EQ(BlockOf(renderer).GetFloat("_Other"), 1.0f);
}

TEST_F(Isosurface, InTheEditorAChangedValueReachesTheRendererInTheNextEditorUpdate) {
    world.SetPlaying(false);
    world.Step(0.0f);  // the editor starts the component: the first push
    EXPECT_EQ(BlockOf(renderer).GetFloat("_Power"), 0.0f);
    iso.power = 7.5f;
    iso.RequestUpdate();  // what the editor does when a field changes
    world.Step(0.0f);
    EXPECT_EQ(BlockOf(renderer).GetFloat("_Power"), 7.5f);
}

TEST_F(Isosurface, TheValuesGoToTheFirstMaterialAlone) {
    renderer.sharedMaterials = {std::make_shared<Engine::Material>(), std::make_shared<Engine::Material>()};
    Engine::MaterialPropertyBlock whole;
    whole.SetFloat("_Other", 1.0f);
    renderer.SetPropertyBlock(whole);
    iso.power = 4.0f;
    world.Step(0.02f);
    EXPECT_EQ(BlockOf(renderer).GetFloat("_Power"), 4.0f);
    ASSERT_NE(renderer.PropertyBlockOrNone(1), nullptr);
    EXPECT_FALSE(renderer.PropertyBlockOrNone(1)->HasProperty("_Power")) << "the second material keeps the renderer's block";
    EXPECT_EQ(renderer.PropertyBlockOrNone(1)->GetFloat("_Other"), 1.0f);
}

TEST_F(Isosurface, TwoRenderersOfOneMaterialKeepTheirOwnColours) {
    auto material = std::make_shared<Engine::Material>();
    renderer.SetSharedMaterial(material);
    IsosurfaceProperties& second = world.CreateObject("Shell 2").AddComponent<IsosurfaceProperties>();
    second.GetComponent<Engine::MeshRenderer>()->SetSharedMaterial(material);
    iso.color = Color(1.0f, 0.5f, 0.0f, 0.4f);
    second.color = Color(0.0f, 0.5f, 1.0f, 0.4f);
    world.Step(0.02f);
    EXPECT_EQ(BlockOf(renderer).GetColor("_Color"), iso.color);
    EXPECT_EQ(BlockOf(*second.GetComponent<Engine::MeshRenderer>()).GetColor("_Color"), second.color);
    EXPECT_FALSE(material->HasProperty("_Color")) << "the shared material is not touched";
}

}  // namespace

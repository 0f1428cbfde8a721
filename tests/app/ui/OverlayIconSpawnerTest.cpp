/*
 * Runs the spawner in a small world and checks the badge it makes from a template. The fixture
 * puts the spawner on a child object; each parameterised test assigns a template and then steps
 * the world, and the badge is found by its name. Both template kinds go through the same tests, so
 * the badge must come out alike whether the template brings the components or not. The template
 * has to be assigned before the first step, because the badge is made in that step. A last test
 * leaves the template out.
 */
#include "app/ui/OverlayIconSpawner.h"

#include "app/astro/FollowConstraint.h"
#include "app/ui/OverlayIcon.h"

#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/core/Rotation.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "tests/support/CaseName.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using Engine::SceneObject;
using Engine::Vector3;

// Bare leaves the icon and the follow component for the spawner to add. WithIconAndFollow brings
// both with values unlike those of a new component, so a test can tell reuse from replacement.
enum class TemplateKind { Bare, WithIconAndFollow };

struct TemplateCase {
    std::string name;
    TemplateKind kind;
};

// A spawner on "Probe", a child of "Mission", with a badge template that has its own pose.
class Spawner : public ::testing::TestWithParam<TemplateCase> {
protected:
    void SetUp() override {
        mission = &world.CreateObject("Mission");
        // The parent's offset keeps local and world position apart: the probe is at (0, 1, 0)
        // locally but at (10, 1, 0) in the world, so a badge that copied the local position would
        // fail.
        mission->GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
        probe = &world.CreateObject("Probe");
        probe->GetTransform().SetParent(&mission->GetTransform(), false);
        probe->GetTransform().SetLocalPosition({0.0f, 1.0f, 0.0f});
        spawner = &probe->AddComponent<OverlayIconSpawner>();
        spawner->titleKey = "body.probe.name";
    }

    // The badge template, made from a live object that is then removed.
    std::shared_ptr<Engine::Template> MakeTemplate(TemplateKind kind) {
        SceneObject& source = world.CreateObject("Badge");
        // The two halves of this pose are checked in opposite ways: the follow must replace the
        // position, while the 30 degree turn must survive.
        source.GetTransform().SetPosition({0.0f, 0.0f, 5.0f});
        source.GetTransform().SetRotation(Engine::Rotation::Euler(0.0f, 30.0f, 0.0f));
        if (kind == TemplateKind::WithIconAndFollow) {
            SceneObject& title = world.CreateObject("Title");
            title.GetTransform().SetParent(&source.GetTransform(), false);
            OverlayIcon& icon = source.AddComponent<OverlayIcon>();
            icon.titleText = &title.AddComponent<Engine::Text>();
            icon.visibilityInfo = {false, 7.0f};
            FollowConstraint& follow = source.AddComponent<FollowConstraint>();
            // Switched off on purpose: the spawner has to turn position following on even in a
            // component that it did not add.
            follow.enablePosition = false;
        }
        auto made = Engine::Template::FromObject(source);
        world.DestroyImmediate(&source);
        return made;
    }

    SceneObject* Badge() const { return world.Find("OverlayIcon (Probe)"); }

    Engine::World world;
    // Members are initialised in the order of declaration, so the world has to stay above the
    // scene that it creates.
    Engine::Scene& scene = world.CreateScene("SolarSystemScene");
    SceneObject* mission = nullptr;
    SceneObject* probe = nullptr;
    OverlayIconSpawner* spawner = nullptr;
};

TEST_P(Spawner, BeforeItsFirstFrameItMakesOneBadgeAtTheRootThatFollowsThePositionOnly) {
    spawner->iconPrefab = MakeTemplate(GetParam().kind);
    // Assigning the template makes nothing by itself; the badge comes with the step below.
    EXPECT_EQ(Badge(), nullptr);
    world.Step();
    SceneObject* badge = Badge();
    ASSERT_NE(badge, nullptr);
    // As a root, the badge gets none of the mission's motion through the hierarchy, so any
    // movement it shows below comes from the follow component.
    EXPECT_EQ(badge->GetTransform().Parent(), nullptr);
    // One of each, whether the template brought them or not.
    EXPECT_EQ(badge->GetComponents<OverlayIcon>().size(), 1u);
    ASSERT_EQ(badge->GetComponents<FollowConstraint>().size(), 1u);
    const FollowConstraint& follow = *badge->GetComponent<FollowConstraint>();
    EXPECT_EQ(follow.target.Get(), &probe->GetTransform());
    EXPECT_TRUE(follow.enablePosition);
    EXPECT_FALSE(follow.enableRotation);

    // Turning the parent both moves and turns the probe, although its local values stay the same.
    // The badge must take over the movement and ignore the turn.
    mission->GetTransform().SetRotation(Engine::Rotation::Euler(0.0f, 90.0f, 45.0f));
    world.Step();
    world.Step();
    const Vector3 at = badge->GetTransform().Position();
    const Vector3 expected = probe->GetTransform().Position();
    EXPECT_NEAR(at.x, expected.x, 1e-5f);
    EXPECT_NEAR(at.y, expected.y, 1e-5f);
    EXPECT_NEAR(at.z, expected.z, 1e-5f);
    // The template's own rotation stays.
    EXPECT_LT(Engine::Rotation::Angle(badge->GetTransform().Rotation(), Engine::Rotation::Euler(0.0f, 30.0f, 0.0f)),
              0.01f);

    // Once only.
    world.Step();
    // Finding the badge by name would not reveal a second one, so the roots with that name are
    // counted after four frames.
    int badges = 0;
    for (SceneObject* root : world.RootObjects()) badges += root->Name() == "OverlayIcon (Probe)" ? 1 : 0;
    EXPECT_EQ(badges, 1);
}

TEST_P(Spawner, TheBadgeIsTitledWithTheKeyAndKeepsTheTemplatesVisibility) {
    spawner->iconPrefab = MakeTemplate(GetParam().kind);
    world.Step();
    ASSERT_NE(Badge(), nullptr);
    const OverlayIcon& icon = *Badge()->GetComponent<OverlayIcon>();
    if (GetParam().kind == TemplateKind::WithIconAndFollow) {
        // The template has no localised text component, so the title shows the key itself.
        EXPECT_EQ(icon.titleText->GetText(), "body.probe.name");
        EXPECT_EQ(icon.visibilityInfo, (OverlayIconVisibilityInfo{false, 7.0f}));
    } else {
        // The icon added to a bare template has no title, so passing on the key must cope with a
        // null title text.
        EXPECT_EQ(icon.titleText.Get(), nullptr);
        EXPECT_EQ(icon.visibilityInfo, OverlayIconVisibilityInfo{});
    }
}

INSTANTIATE_TEST_SUITE_P(Templates, Spawner,
                         ::testing::Values(TemplateCase{"Bare", TemplateKind::Bare},
                                           TemplateCase{"WithIconAndFollow", TemplateKind::WithIconAndFollow}),
                         Testing::CaseName());

TEST(SpawnerWithoutTemplate, WritesAnErrorNamingTheObjectAndMakesNothing) {
    Engine::World world;
    world.CreateScene("SolarSystemScene");
    Engine::LogCapture log;
    world.CreateObject("Probe").AddComponent<OverlayIconSpawner>();
    world.Step();
    EXPECT_EQ(log.Count(Engine::LogType::Error, "OverlayIconSpawner on Probe has no icon template"), 1);
    EXPECT_EQ(world.Find("OverlayIcon (Probe)"), nullptr);
}

}  // namespace

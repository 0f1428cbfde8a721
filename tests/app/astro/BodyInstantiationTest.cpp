// The node's creation step: the body and the badge from the element info's templates.

#include "app/astro/AstroElementInfo.h"
#include "app/astro/AstroSatelliteSystem.h"
#include "app/astro/FollowConstraint.h"
#include "app/astro/GlobalControl.h"
#include "app/language/LanguageManager.h"
#include "app/language/LanguageTextUpdater.h"
#include "app/rig/PlanetBase.h"
#include "app/rig/PlanetTeleporterAction.h"
#include "app/tour/TourTarget.h"
#include "app/ui/OverlayIcon.h"
#include "tests/app/astro/SolarTree.h"
#include "tests/app/language/LanguageFixture.h"

#include "engine/assets/Serialization.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "tests/support/CaseName.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Engine::LogType;
using Engine::SceneObject;
using Engine::Vector3;

std::shared_ptr<Engine::Template> TemplateOf(const std::string& object) {
    auto made = std::make_shared<Engine::Template>();
    Engine::LoadReport report;
    Engine::ReadContext context("test.template.json", report);
    made->ReadFile(R"({"format": "template", "version": 1, "tags": [], "object": )" + object + "}", context);
    EXPECT_FALSE(report.HasErrors()) << report.Text();
    return made;
}

// A body with its stop, its visual transform "Body" and a pose of its own that the node
// resets.
const char* const kPlanet = R"({"id": 1, "name": "Planet", "position": [5, 6, 7], "scale": [2, 2, 2],
    "components": [{"id": 2, "type": "PlanetBase", "fields": {"bodyTransform": 3}},
                   {"id": 4, "type": "TourTarget", "fields": {}}],
    "children": [{"id": 3, "name": "Body"}]})";
const char* const kWithoutPlanetBase = R"({"id": 1, "name": "Rock",
    "components": [{"id": 4, "type": "TourTarget", "fields": {}}], "children": [{"id": 3, "name": "Body"}]})";
const char* const kWithoutTourTarget = R"({"id": 1, "name": "Planet",
    "components": [{"id": 2, "type": "PlanetBase", "fields": {"bodyTransform": 3}}],
    "children": [{"id": 3, "name": "Body"}]})";
// A follow constraint of its own, which the node takes rather than adding a second.
const char* const kFollowing = R"({"id": 1, "name": "Planet",
    "components": [{"id": 2, "type": "PlanetBase", "fields": {"bodyTransform": 3}},
                   {"id": 4, "type": "TourTarget", "fields": {}},
                   {"id": 5, "type": "FollowConstraint", "fields": {"enableRotation": false}}],
    "children": [{"id": 3, "name": "Body"}]})";
const char* const kBadge = R"({"id": 1, "name": "Badge", "position": [0, 0.5, 0],
    "components": [{"id": 2, "type": "OverlayIcon", "fields": {"titleText": 6, "languageText": 7, "canvasGroup": 3}},
                   {"id": 3, "type": "Engine.CanvasGroup", "fields": {}},
                   {"id": 4, "type": "PlanetTeleporterAction", "fields": {}}],
    "children": [{"id": 5, "name": "Title", "components": [
        {"id": 6, "type": "Engine.Text", "fields": {"text": "template title"}},
        {"id": 7, "type": "Language.LanguageTextUpdater", "fields": {"text": 6}}]}]})";

std::shared_ptr<Astro::AstroElementInfo> ElementInfo(const char* body, const char* badge) {
    auto info = std::make_shared<Astro::AstroElementInfo>();
    info->info.bodyNameKey = "body.earth.name";
    if (body != nullptr) info->info.bodyPrefab = TemplateOf(body);
    if (badge != nullptr) info->info.overlay.iconPrefab = TemplateOf(badge);
    info->info.bodyVisualScaleFactor = 0.75f;
    info->info.overlay.visibilityInfo.minVisibleDistance = 3.0f;
    info->tourBodyScaling = {true, 20.0f, 300.0f};
    return info;
}

const std::string kNoPlanetBase = "Planet prefab for Satellite (Earth) does not have PlanetBase component";
const std::string kNoTourTarget = "Planet prefab name Satellite (Earth) does not have TourTarget component";

// A scene with its language manager (the badge's title is localised) and a node
// "Satellite (Earth)" under the Sun, created as a scene load creates it.
class Bodies : public LanguageTesting::LanguageWorld {
protected:
    void SetUp() override {
        MakeManager(LanguageTesting::SmallTable());
        // The badges read the system scale through the global control.
        world.CreateObject("Control").AddComponent<GlobalControl>().rootSystem = tree.root;
        log.Clear();  // the Sun's node of the fixture has no element info
    }

    AstroSatelliteSystem& MakeEarth(std::shared_ptr<Astro::AstroElementInfo> info) {
        Engine::World::DeferredCreation loading(world);
        AstroSatelliteSystem& node =
            tree.AddChild(*tree.sun, "Earth", Testing::MakeOrbit(0.0, 0.0, 0.0, 0.0, 0.0, 1.0));
        node.barycenter = Testing::MakeBody(5.97e24, 6.371e6);
        node.elementInfo = Engine::AssetRef<Astro::AstroElementInfo>(std::move(info));
        return node;
    }

    SceneObject* Body() const { return world.Find("AstroBody (Satellite (Earth))"); }
    SceneObject* Badge() const { return world.Find("OverlayIcon (Satellite (Earth))"); }
    // Objects made by the creation step (every root besides the tree and "Globals").
    size_t RootCount() const { return world.RootObjects().size(); }

    Testing::SolarTree tree{world};
};

TEST_F(Bodies, TheBodyAndTheBadgeStandAtTheSceneRootNamedAfterTheNodeAndFollowIt) {
    const size_t before = RootCount();
    AstroSatelliteSystem& earth = MakeEarth(ElementInfo(kPlanet, kBadge));
    ASSERT_EQ(RootCount(), before + 2);
    SceneObject* body = Body();
    SceneObject* badge = Badge();
    ASSERT_NE(body, nullptr);
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(body->ParentObject(), nullptr);
    EXPECT_EQ(badge->ParentObject(), nullptr);
    EXPECT_EQ(body->GetScene(), &scene);
    EXPECT_EQ(log.CountType(LogType::Warning), 0);

    // The body's own pose is reset; the badge keeps its template's until it follows.
    EXPECT_EQ(body->GetTransform().LocalScale(), Vector3(1.0f));
    EXPECT_EQ(body->GetTransform().LocalPosition(), Vector3(0.0f));
    EXPECT_EQ(badge->GetTransform().LocalPosition(), Vector3(0.0f, 0.5f, 0.0f));
    for (SceneObject* follower : {body, badge}) {
        ASSERT_EQ(follower->GetComponents<FollowConstraint>().size(), 1u);
        FollowConstraint* follow = follower->GetComponent<FollowConstraint>();
        EXPECT_EQ(follow->target.Get(), &earth.GetTransform());
        EXPECT_TRUE(follow->enablePosition);
        EXPECT_TRUE(follow->enableRotation);
    }

    // The global control places the node on its orbit, one AU along +x at J2000.
    tree.sun->GetTransform().SetPosition({3.0f, -1.0f, 2.0f});
    earth.GetTransform().SetEulerAngles({0.0f, 30.0f, 0.0f});
    world.Step(0.02f);
    EXPECT_NEAR(earth.GetTransform().Position().x, 4.0f, 1e-5f);
    for (SceneObject* follower : {body, badge}) {
        EXPECT_EQ(follower->GetTransform().Position(), earth.GetTransform().Position());
        EXPECT_NEAR(follower->GetTransform().EulerAngles().y, 30.0f, 1e-3f);
    }
}

TEST_F(Bodies, TheNodeWiresTheBodyTheStopAndTheBadge) {
    AstroSatelliteSystem& earth = MakeEarth(ElementInfo(kPlanet, kBadge));
    SceneObject* body = Body();
    SceneObject* badge = Badge();
    ASSERT_NE(body, nullptr);
    ASSERT_NE(badge, nullptr);

    // The visual transform and its factor.
    PlanetBase* planet = body->GetComponent<PlanetBase>();
    ASSERT_NE(planet, nullptr);
    EXPECT_EQ(earth.VisualTransform(), planet->bodyTransform.Get());
    EXPECT_EQ(earth.VisualTransform()->GetSceneObject().Name(), "Body");
    EXPECT_EQ(earth.VisualScaleFactor(), 0.75f);

    // The tour stop: the node and a copy of the tour scaling.
    TourTarget* stop = body->GetComponent<TourTarget>();
    ASSERT_NE(stop, nullptr);
    EXPECT_EQ(stop->tourRootSystem.Get(), &earth);
    EXPECT_EQ(stop->tourScaleOverride, (TourBodyScaling{true, 20.0f, 300.0f}));
    dynamic_cast<Astro::AstroElementInfo&>(*earth.elementInfo).tourBodyScaling.tourRootBodyScaleOverride = 1.0f;
    EXPECT_EQ(stop->tourScaleOverride.tourRootBodyScaleOverride, 300.0f);

    // The badge: the localised title, the visibility settings, the body's travel request.
    OverlayIcon* icon = badge->GetComponent<OverlayIcon>();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->titleText->GetText(), "Earth");
    EXPECT_EQ(icon->languageText->entry, "body.earth.name");
    EXPECT_EQ(icon->visibilityInfo, (OverlayIconVisibilityInfo{false, 3.0f}));
    PlanetTeleporterAction* teleporter = badge->GetComponent<PlanetTeleporterAction>();
    ASSERT_NE(teleporter, nullptr);
    EXPECT_EQ(teleporter->planet.Get(), planet);

    // The tree sizes the body through the visual transform: k = (10 x 100 - 1) x 0.75 + 1.
    earth.SetVisualScale(10.0f, false, 100.0f);
    const float k = (10.0f * 100.0f - 1.0f) * 0.75f + 1.0f;
    EXPECT_FLOAT_EQ(earth.TargetVisualScale().x, k * earth.barycenter.BodyScale().x);
}

TEST_F(Bodies, AFollowConstraintOfTheTemplateIsTakenNotDoubled) {
    AstroSatelliteSystem& earth = MakeEarth(ElementInfo(kFollowing, nullptr));
    SceneObject* body = Body();
    ASSERT_NE(body, nullptr);
    ASSERT_EQ(body->GetComponents<FollowConstraint>().size(), 1u);
    EXPECT_EQ(body->GetComponent<FollowConstraint>()->target.Get(), &earth.GetTransform());
    EXPECT_FALSE(body->GetComponent<FollowConstraint>()->enableRotation);  // the template's setting stays
}

TEST_F(Bodies, WithoutElementInfoTheNodeWarnsOnceMakesNothingAndIsStillPlacedAndScaled) {
    const size_t before = RootCount();
    AstroSatelliteSystem& earth = MakeEarth(nullptr);
    EXPECT_EQ(log.Count(LogType::Warning, "No element info is set"), 1);
    EXPECT_EQ(log.CountType(LogType::Warning), 1);
    EXPECT_EQ(RootCount(), before);
    EXPECT_EQ(earth.VisualTransform(), nullptr);

    AstroSatelliteSystem& moon = tree.AddChild(earth, "Moon", Testing::MakeOrbit(0.0, 0.0, 0.0, 0.0, 0.0, 0.5));
    tree.root->SetSystemTime(Astro::AstroTime(0.0));
    EXPECT_NEAR(earth.GetTransform().LocalPosition().x, 1.0f, 1e-6f);
    EXPECT_NEAR(moon.GetTransform().LocalPosition().x, 0.5f, 1e-6f);
    tree.root->SetVisualScale(40.0f);
    EXPECT_EQ(earth.TargetChildOrbitScale(), Vector3(40.0f));
}

struct TemplateCase {
    std::string name;
    const char* body;
    const char* badge;
    std::vector<std::string> warnings;
    bool visualTransform;  // the node takes the body's visual transform
    bool teleporterBody;   // the badge's travel request gets the body
};

class TemplateCases : public Bodies, public ::testing::WithParamInterface<TemplateCase> {};

TEST_P(TemplateCases, WarnAndGoOn) {
    const TemplateCase& c = GetParam();
    AstroSatelliteSystem& earth = MakeEarth(ElementInfo(c.body, c.badge));

    std::vector<std::string> warnings;
    for (const Engine::LogEntry& entry : log.Entries()) {
        if (entry.type == LogType::Warning) warnings.push_back(entry.message);
    }
    EXPECT_EQ(warnings, c.warnings);
    EXPECT_EQ(Body() != nullptr, c.body != nullptr);
    EXPECT_EQ(Badge() != nullptr, c.badge != nullptr);
    EXPECT_EQ(earth.VisualTransform() != nullptr, c.visualTransform);
    // The factor comes with any body template, with or without a PlanetBase.
    EXPECT_EQ(earth.VisualScaleFactor(), c.body != nullptr ? 0.75f : 0.0f);
    if (Badge() != nullptr) {
        EXPECT_EQ(Badge()->GetComponent<PlanetTeleporterAction>()->planet.Get() != nullptr, c.teleporterBody);
        EXPECT_EQ(Badge()->GetComponent<OverlayIcon>()->titleText->GetText(), "Earth");
    }

    // Without a visual transform the tree's body sizes are never applied.
    earth.SetVisualScale(10.0f, false, 100.0f);
    if (!c.visualTransform) {
        EXPECT_EQ(earth.TargetVisualScale(), Vector3(1.0f));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, TemplateCases,
    ::testing::Values(
        TemplateCase{"Complete", kPlanet, kBadge, {}, true, true},
        TemplateCase{"WithoutPlanetBase", kWithoutPlanetBase, kBadge, {kNoPlanetBase}, false, false},
        TemplateCase{"WithoutTourTarget", kWithoutTourTarget, kBadge, {kNoTourTarget}, true, true},
        TemplateCase{
            "WithNeither", R"({"id": 1, "name": "Bare"})", kBadge, {kNoPlanetBase, kNoTourTarget}, false, false},
        TemplateCase{"OnlyABody", kPlanet, nullptr, {}, true, false},
        TemplateCase{"OnlyABadge", nullptr, kBadge, {}, false, false},
        TemplateCase{"NoTemplates", nullptr, nullptr, {}, false, false}),
    Testing::CaseName());

// A scene opened for editing runs no creation step: the node makes nothing.
TEST_F(Bodies, ANodeMakesNothingWhileTheSceneIsEdited) {
    world.SetPlaying(false);
    const size_t before = RootCount();
    MakeEarth(ElementInfo(kPlanet, kBadge));
    EXPECT_EQ(RootCount(), before);
    EXPECT_EQ(log.CountType(LogType::Warning), 0);
}

}  // namespace

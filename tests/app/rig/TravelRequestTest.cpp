/*
 * Checks when PlanetTeleporterAction::TeleportToTarget leads to a travel request on the tour
 * mover. The table builds a scene, a body with its PlanetBase, a badge with the action, a left
 * controller and a TourDouble, then varies one condition at a time against a case that travels.
 * The double records the requests, so a refusal shows as an empty list. A separate test switches
 * the active scene between two calls on the same objects.
 */
#include "app/rig/PlanetBase.h"
#include "app/rig/PlanetTeleporterAction.h"

#include "TourDouble.h"
#include "app/tour/TourTarget.h"

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "tests/support/CaseName.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Engine::SceneObject;
using RigTesting::TourDouble;

// Missing creates no controller object at all; Inactive creates one and switches it off. Both must
// refuse the request.
enum class LeftHand { Missing, Inactive, Active };
// When the tour mover comes: before the body (found on creation), inactive then, after it.
enum class Tour { BeforeBody, InactiveBeforeBody, AfterBody };

// Describes the world that SetUp builds and whether the request must arrive.
struct RequestCase {
    std::string name;
    std::string sceneName;
    LeftHand leftHand;
    bool planetSet;
    Tour tour;
    bool travels;
};

// A body instance with its tour stop and PlanetBase, its badge with the travel handler, the
// left controller and the tour mover, as the case has them.
class TravelRequest : public ::testing::TestWithParam<RequestCase> {
protected:
    void SetUp() override {
        const RequestCase& c = GetParam();
        world.CreateScene(c.sceneName);
        // MakeTour runs on one side of the body's creation or the other, because the moment at
        // which PlanetBase is added decides whether it finds the mover.
        if (c.tour != Tour::AfterBody) MakeTour(c.tour == Tour::InactiveBeforeBody);

        SceneObject& body = world.CreateObject("AstroBody (Satellite (Earth))");
        stop = &body.AddComponent<TourTarget>();
        PlanetBase& planet = body.AddComponent<PlanetBase>();
        planet.tourTarget = stop;

        if (c.tour == Tour::AfterBody) MakeTour(false);

        SceneObject& badge = world.CreateObject("OverlayIcon (Satellite (Earth))");
        teleporter = &badge.AddComponent<PlanetTeleporterAction>();
        // Without this the action has no body to pass the request to, which is the
        // RefusedWithoutBody case.
        if (c.planetSet) teleporter->planet = &planet;

        if (c.leftHand != LeftHand::Missing) {
            SceneObject& hand = world.CreateObject("LeftHand Controller");
            hand.SetActive(c.leftHand == LeftHand::Active);
        }
    }

    void MakeTour(bool inactive) {
        SceneObject& object = world.CreateObject("Tour");
        // The object gets its active state before the component is added, and in the inactive case
        // it stays off while the body is created.
        object.SetActive(!inactive);
        tour = &object.AddComponent<TourDouble>();
    }

    Engine::World world;
    TourDouble* tour = nullptr;
    TourTarget* stop = nullptr;
    PlanetTeleporterAction* teleporter = nullptr;
};

TEST_P(TravelRequest, GoesThroughOnlyWhenEveryTestPasses) {
    Engine::LogCapture log;
    teleporter->TeleportToTarget();
    // The request is made before this step, so a request or log entry that came one frame late
    // would still be seen below.
    world.Step();
    if (GetParam().travels) {
        // Fatal, since front() on an empty vector is undefined. The size of one also rules out a
        // doubled request.
        ASSERT_EQ(tour->requests.size(), 1u);
        EXPECT_EQ(tour->requests.front(), stop);
    } else {
        EXPECT_TRUE(tour->requests.empty());
    }
    // Refused requests are dropped silently.
    EXPECT_TRUE(log.Entries().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, TravelRequest,
    ::testing::Values(
        RequestCase{"FreeSceneWithLeftHandAndBody", "SolarSystemScene", LeftHand::Active, true, Tour::BeforeBody, true},
        RequestCase{"RefusedInTheTourScene", "SolarSystemTourScene", LeftHand::Active, true, Tour::BeforeBody, false},
        RequestCase{"RefusedWithoutLeftHand", "SolarSystemScene", LeftHand::Missing, true, Tour::BeforeBody, false},
        RequestCase{"RefusedWithInactiveLeftHand", "SolarSystemScene", LeftHand::Inactive, true, Tour::BeforeBody,
                    false},
        RequestCase{"RefusedWithoutBody", "SolarSystemScene", LeftHand::Active, false, Tour::BeforeBody, false},
        // The body looks for the tour mover on creation, among active objects only.
        RequestCase{"NoTourMoverFoundOnCreation", "SolarSystemScene", LeftHand::Active, true, Tour::AfterBody, false},
        RequestCase{"InactiveTourMoverIsNotFound", "SolarSystemScene", LeftHand::Active, true, Tour::InactiveBeforeBody,
                    false}),
    Testing::CaseName());

// The badge, body, controller and mover are all placed in the free scene and stay there; between
// the two calls just the active scene changes, so it alone explains the different results.
TEST(TravelRequestTourScene, TheActiveSceneDecidesNotTheBadgesScene) {
    Engine::World world;
    Engine::Scene& free = world.CreateScene("SolarSystemScene");
    Engine::Scene& tourScene = world.CreateScene("SolarSystemTourScene");
    TourDouble& tour = world.CreateObject("Tour", &free).AddComponent<TourDouble>();
    SceneObject& body = world.CreateObject("AstroBody (Satellite (Mars))", &free);
    PlanetBase& planet = body.AddComponent<PlanetBase>();
    world.CreateObject("LeftHand Controller", &free);
    PlanetTeleporterAction& teleporter =
        world.CreateObject("OverlayIcon (Satellite (Mars))", &free).AddComponent<PlanetTeleporterAction>();
    teleporter.planet = &planet;

    world.SetActiveScene(tourScene);
    teleporter.TeleportToTarget();
    // The refused call leaves nothing behind: after the second call the count is one, not two.
    EXPECT_TRUE(tour.requests.empty());
    world.SetActiveScene(free);
    teleporter.TeleportToTarget();
    EXPECT_EQ(tour.requests.size(), 1u);
}

}  // namespace

#include "app/tour/TourBodyScaling.h"
#include "app/tour/TourController.h"
#include "app/tour/TourTarget.h"

#include "engine/assets/Reflect.h"
#include "engine/scene/World.h"
#include "tests/support/CaseName.h"
#include "tests/support/StoredFields.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Testing::StoredCase;

class TourStoredFields : public ::testing::TestWithParam<StoredCase> {};

TEST_P(TourStoredFields, AreDeclaredInOrder) {
    Testing::ExpectStoredFields(GetParam());
}

using Engine::TypeCategory;

INSTANTIATE_TEST_SUITE_P(
    Table, TourStoredFields,
    ::testing::Values(StoredCase{"BodyScaling",
                                 "TourBodyScaling",
                                 TypeCategory::Value,
                                 {"enableOverrides", "tourRootSystemScaleOverride", "tourRootBodyScaleOverride"}},
                      StoredCase{
                          "Stop", "TourTarget", TypeCategory::Component, {"tourRootSystem", "tourScaleOverride"}},
                      StoredCase{"Mover", "TourController", TypeCategory::Component, {}}),
    Testing::CaseName());

// Until tour travel comes, the mover never travels, so grab movement is never refused.
TEST(TourMover, NeverTravelsAndIgnoresRequests) {
    Engine::World world;
    world.CreateScene("SolarSystemScene");
    TourController& mover = world.CreateObject("Tour").AddComponent<TourController>();
    TourTarget& stop = world.CreateObject("AstroBody (Satellite (Earth))").AddComponent<TourTarget>();
    EXPECT_FALSE(mover.IsTravelling());
    mover.TravelTo(&stop);
    mover.TravelTo(nullptr);
    world.Step();
    EXPECT_FALSE(mover.IsTravelling());
}

}  // namespace

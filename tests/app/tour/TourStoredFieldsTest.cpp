/*
 * Pins the names and the order of the stored fields of the tour's value types and components. A
 * single parameterised test runs once per table row and hands the row to the shared
 * ExpectStoredFields helper, which does the checking. The types are given by their registered
 * names as strings, so the table needs no C++ type from the headers of the components it lists.
 */
#include "app/tour/TourBodyScaling.h"

#include "engine/assets/Reflect.h"
#include "tests/support/CaseName.h"
#include "tests/support/StoredFields.h"

#include <gtest/gtest.h>

namespace {

using Engine::TypeCategory;
using Testing::StoredCase;

class TourStoredFields : public ::testing::TestWithParam<StoredCase> {};

TEST_P(TourStoredFields, AreDeclaredInOrder) {
    Testing::ExpectStoredFields(GetParam());
}

// In each row come the case label, the registered type name, the category and the fields in order;
// the label may differ from the type, as "Stop" does for TourTarget. Renaming or reordering a
// stored field needs the same edit here, with the spelling matched by case, as in OnFeatureEnable.
INSTANTIATE_TEST_SUITE_P(
    Table, TourStoredFields,
    ::testing::Values(
        StoredCase{"BodyScaling",
                   "TourBodyScaling",
                   TypeCategory::Value,
                   {"enableOverrides", "tourRootSystemScaleOverride", "tourRootBodyScaleOverride"}},
        StoredCase{"SystemParameters",
                   "TourAstroSystemParameters",
                   TypeCategory::Value,
                   {"systemScale", "bodyScale", "simulationSpeed"}},
        StoredCase{"Stop",
                   "TourTarget",
                   TypeCategory::Component,
                   {"featureTogglePrefab", "featureTextPrefab", "featureToggleParent", "features", "rigTransform",
                    "travelTime", "tourRootSystem", "tourScaleOverride"}},
        StoredCase{"Feature",
                   "TourFeature",
                   TypeCategory::Component,
                   {"toggleable", "titleKey", "onTourActivation", "onTourDeactivation", "travellingAwakeAt",
                    "overrideScale", "visualScaleFactor", "OnFeatureEnable", "OnFeatureDisable", "OnFeatureAwake",
                    "OnFeatureSleep"}},
        StoredCase{"Description", "FeatureToggleText", TypeCategory::Component, {"text"}},
        StoredCase{"DataLayer",
                   "DataLayerSelection",
                   TypeCategory::Component,
                   {"toggle", "feature", "featureToggleText", "entry", "tourTarget"}},
        StoredCase{"Mover", "TourController", TypeCategory::Component, {"playerRig", "travelTime", "tourSystemParameters"}},
        StoredCase{"Layer", "TourLayer", TypeCategory::Component, {"toggle", "audioSource", "visual"}}),
    Testing::CaseName());

}  // namespace

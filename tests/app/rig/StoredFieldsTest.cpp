/*
 * Compares what the type registry holds for three rig components with a table of expected fields
 * and operations. Each case looks its type up by name, checks that it is a component, compares the
 * field names as a whole list, and then looks up the expected operations one by one.
 */
#include "engine/assets/Reflect.h"

#include "tests/support/CaseName.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct StoredCase {
    std::string name;
    const char* type;
    std::vector<std::string> fields;
    std::vector<std::string> operations;
};

class RigStoredFields : public ::testing::TestWithParam<StoredCase> {};

// The drag state is run-time only; the inertia settings and the references are stored.
TEST_P(RigStoredFields, AreDeclaredInOrderWithTheirSceneBoundOperations) {
    const StoredCase& c = GetParam();
    const Engine::TypeInfo* info = Engine::TypeRegistry::Instance().Find(c.type);
    ASSERT_NE(info, nullptr) << c.type;
    EXPECT_EQ(info->Category(), Engine::TypeCategory::Component);
    std::vector<std::string> names;
    for (const Engine::FieldInfo* f : info->Fields()) names.push_back(f->Name());
    // Comparing whole vectors makes a missing, extra or reordered field fail.
    EXPECT_EQ(names, c.fields);
    // Just the listed operations are looked up, so the empty list of GrabMovement asks for none.
    for (const std::string& op : c.operations) {
        const Engine::OperationInfo* found = info->FindOperation(op);
        // Fatal, because the next line dereferences the result.
        ASSERT_NE(found, nullptr) << op;
        EXPECT_EQ(found->Parameter(), Engine::ArgumentKind::None) << op;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, RigStoredFields,
    ::testing::Values(StoredCase{"GrabMovement",
                                 "GrabMovement",
                                 {"enableInertia", "inertiaAccelerationFactor", "inertiaVelocityFactor",
                                  "inertiaVelocityThreshold", "tourController"},
                                 {}},
                      StoredCase{"PlanetBase", "PlanetBase", {"tourTarget", "bodyTransform"}, {"TeleportToTarget"}},
                      StoredCase{"PlanetTeleporterAction", "PlanetTeleporterAction", {"planet"}, {"TeleportToTarget"}}),
    Testing::CaseName());

}  // namespace

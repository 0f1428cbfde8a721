#include "engine/assets/Reflect.h"

#include "tests/support/CaseName.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct StoredCase {
    std::string name;
    const char* type;
    Engine::TypeCategory category;
    std::vector<std::string> fields;
};

class OverlayStoredFields : public ::testing::TestWithParam<StoredCase> {};

// The camera and the last distance are run-time only.
TEST_P(OverlayStoredFields, AreDeclaredInOrder) {
    const StoredCase& c = GetParam();
    const Engine::TypeInfo* info = Engine::TypeRegistry::Instance().Find(c.type);
    ASSERT_NE(info, nullptr) << c.type;
    EXPECT_EQ(info->Category(), c.category);
    std::vector<std::string> names;
    for (const Engine::FieldInfo* f : info->Fields()) names.push_back(f->Name());
    EXPECT_EQ(names, c.fields);
}

using Engine::TypeCategory;

INSTANTIATE_TEST_SUITE_P(
    Table, OverlayStoredFields,
    ::testing::Values(StoredCase{"VisibilityInfo",
                                 "OverlayIconVisibilityInfo",
                                 TypeCategory::Value,
                                 {"alwaysVisible", "minVisibleDistance"}},
                      StoredCase{"OverlayIcon",
                                 "OverlayIcon",
                                 TypeCategory::Component,
                                 {"debug", "titleText", "languageText", "buttonTransform", "buttonExtraWidth",
                                  "visibilityInfo", "canvasGroup"}},
                      StoredCase{"Spawner", "OverlayIconSpawner", TypeCategory::Component, {"iconPrefab", "titleKey"}},
                      StoredCase{"WorldSpaceUI",
                                 "WorldSpaceUI",
                                 TypeCategory::Component,
                                 {"offset", "childTransform", "scale", "scaleRange"}}),
    Testing::CaseName());

TEST(OverlayStoredFields, TheBadgesSelectionAndTitleAreSceneBound) {
    const Engine::TypeInfo* icon = Engine::TypeRegistry::Instance().Find("OverlayIcon");
    ASSERT_NE(icon, nullptr);
    ASSERT_NE(icon->FindOperation("OnOverlaySelect"), nullptr);
    EXPECT_EQ(icon->FindOperation("OnOverlaySelect")->Parameter(), Engine::ArgumentKind::None);
    ASSERT_NE(icon->FindOperation("SetTitleKey"), nullptr);
    EXPECT_EQ(icon->FindOperation("SetTitleKey")->Parameter(), Engine::ArgumentKind::String);
}

}  // namespace

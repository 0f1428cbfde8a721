#include "Fixtures.h"

#include "engine/assets/Reflect.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

using AssetTesting::Probe;
using AssetTesting::Target;

TEST(Registry, TypesAreFoundByTheirFileNameWithDotsForNamespaces) {
    const TypeInfo* probe = TypeRegistry::Instance().Find("AssetTesting.Probe");
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->Category(), TypeCategory::Component);
    EXPECT_EQ(TypeRegistry::Instance().Find(typeid(Probe)), probe);
    EXPECT_EQ(TypeRegistry::Instance().Find("AssetTesting.Info")->Category(), TypeCategory::Asset);
    EXPECT_EQ(TypeRegistry::Instance().Find("AssetTesting.Orbit")->Category(), TypeCategory::Value);
    EXPECT_EQ(TypeRegistry::Instance().Find("Engine.SceneObject")->Category(), TypeCategory::SceneObject);
    EXPECT_EQ(TypeRegistry::Instance().Find("AssetTesting::Probe"), nullptr);
}

TEST(Registry, FieldsInDeclarationOrderAndEarlierNamesAnswer) {
    const TypeInfo& info = TypeOf<AssetTesting::Info>();
    std::vector<std::string> names;
    for (const FieldInfo* f : info.Fields()) names.push_back(f->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"bodyNameKey", "factor", "bodyPrefab", "texts"}));
    ASSERT_NE(info.FindField("name"), nullptr);
    EXPECT_EQ(info.FindField("name")->Name(), "bodyNameKey");
    EXPECT_EQ(info.FindField("notStored"), nullptr);
    EXPECT_EQ(TypeOf<Probe>().FindField("notStored"), nullptr);
}

TEST(Registry, DerivedTypesInheritFieldsAndOperations) {
    const TypeInfo& derived = TypeOf<AssetTesting::DerivedTarget>();
    ASSERT_NE(derived.FindField("back"), nullptr);
    ASSERT_NE(derived.FindField("extra"), nullptr);
    ASSERT_NE(derived.FindOperation("Toggle"), nullptr);
    EXPECT_EQ(derived.FindOperation("Toggle")->Parameter(), ArgumentKind::Bool);
    EXPECT_EQ(derived.Fields().front()->Name(), "back");
}

}  // namespace
}  // namespace Engine

namespace Engine {
namespace {

// LinkedOnly.cpp sits in a static library and no symbol of it is used: only the link of
// registering libraries as whole archives brings its registration in.
TEST(Registry, RegistrationsInStaticLibrariesReachTheExecutable) {
    EXPECT_NE(TypeRegistry::Instance().Find("AssetTesting.LinkedOnly"), nullptr);
}

}  // namespace
}  // namespace Engine

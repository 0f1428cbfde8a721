#include "engine/scene/World.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

struct FirstSystem : WorldSystem {};
struct SecondSystem : WorldSystem {};

TEST(Systems, FindSystemFindsTheAddedSystemOfTheTypeUntilRemoved) {
    World world;
    FirstSystem first;
    SecondSystem second;
    EXPECT_EQ(world.FindSystem<FirstSystem>(), nullptr);
    world.AddSystem(&first);
    world.AddSystem(&second);
    EXPECT_EQ(world.FindSystem<FirstSystem>(), &first);
    EXPECT_EQ(world.FindSystem<SecondSystem>(), &second);
    world.RemoveSystem(&first);
    EXPECT_EQ(world.FindSystem<FirstSystem>(), nullptr);
    EXPECT_EQ(world.FindSystem<SecondSystem>(), &second);
}

}  // namespace
}  // namespace Engine

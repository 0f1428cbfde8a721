#include "engine/scene/World.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

struct FirstSystem : WorldSystem {};
struct SecondSystem : WorldSystem {};

TEST(Systems, GetSystemFindsTheAddedSystemOfTheTypeUntilRemoved) {
    World world;
    FirstSystem first;
    SecondSystem second;
    EXPECT_EQ(world.GetSystem<FirstSystem>(), nullptr);
    world.AddSystem(&first);
    world.AddSystem(&second);
    EXPECT_EQ(world.GetSystem<FirstSystem>(), &first);
    EXPECT_EQ(world.GetSystem<SecondSystem>(), &second);
    world.RemoveSystem(&first);
    EXPECT_EQ(world.GetSystem<FirstSystem>(), nullptr);
    EXPECT_EQ(world.GetSystem<SecondSystem>(), &second);
}

}  // namespace
}  // namespace Engine

/*
 * Checks that a world finds an added system by its type or by a base type, and gives null when
 * there is none. Systems are owned by the tests and registered by address, so each answer is
 * compared with the address of a local. Lookups alternate with additions and removals, so an
 * answer kept from an earlier call would show.
 */
#include "engine/scene/World.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

struct FirstSystem : WorldSystem {};
struct SecondSystem : WorldSystem {};
struct DerivedSystem : FirstSystem {};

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

// The answers are kept between calls: every addition or removal must be seen, for the type
// asked for and for a base type of several systems.
TEST(Systems, FindSystemSeesEveryAdditionAndRemoval) {
    World world;
    FirstSystem first;
    DerivedSystem derived;
    // This miss comes first on purpose: a kept null must give way once derived is added.
    EXPECT_EQ(world.FindSystem<DerivedSystem>(), nullptr);
    world.AddSystem(&derived);
    EXPECT_EQ(world.FindSystem<DerivedSystem>(), &derived);
    EXPECT_EQ(world.FindSystem<FirstSystem>(), &derived) << "the only one of the type";
    world.AddSystem(&first);
    EXPECT_EQ(world.FindSystem<FirstSystem>(), &derived) << "added first";
    world.RemoveSystem(&derived);
    EXPECT_EQ(world.FindSystem<FirstSystem>(), &first);
    EXPECT_EQ(world.FindSystem<DerivedSystem>(), nullptr);
    world.AddSystem(&derived);
    // Derived was added again behind first, so the base type now gives first.
    EXPECT_EQ(world.FindSystem<FirstSystem>(), &first);
    EXPECT_EQ(world.FindSystem<DerivedSystem>(), &derived);
    world.RemoveSystem(&first);
    world.RemoveSystem(&derived);
}

}  // namespace
}  // namespace Engine

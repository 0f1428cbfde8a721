#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <memory>

namespace Engine {
namespace {

TEST(WorldSerial, EveryWorldHasItsOwnEvenAtTheSameAddress) {
    uint64_t first = 0;
    {
        World world;
        first = world.Serial();
        EXPECT_GT(first, 0u);
    }
    // A world made in the same storage after the first one ended still has a new serial.
    alignas(World) unsigned char storage[sizeof(World)];
    World* a = new (storage) World();
    const uint64_t second = a->Serial();
    a->~World();
    World* b = new (storage) World();
    const uint64_t third = b->Serial();
    b->~World();
    EXPECT_GT(second, first);
    EXPECT_GT(third, second);
}

}  // namespace
}  // namespace Engine

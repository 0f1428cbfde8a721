#pragma once
// Component-wise comparison of vectors within a tolerance, for the tests.

#include "engine/core/Math.h"

#include <gtest/gtest.h>

namespace Testing {

inline void ExpectNear(const Engine::Vector3& actual, const Engine::Vector3& expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace Testing

/*
 * Scalar and vector helpers built on a few clamps: interpolation limits its factor through
 * Clamp01, and wrapping and scalar smoothing limit their values through Clamp. The functions hold
 * no state of their own. The velocity SmoothDamp needs between frames belongs to the caller, who
 * passes the same variable back on each call. Both SmoothDamp overloads run the same steps.
 */
#include "engine/core/Math.h"

#include <algorithm>
#include <limits>

namespace Engine::Mathf {

float Clamp(float value, float min, float max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

int Clamp(int value, int min, int max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }

Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * Clamp01(t); }

// floor rounds toward minus infinity, so negative input wraps upward: t = -30 with length 360
// gives -30 + 360 = 330. The clamp catches rounding error at the ends.
float Repeat(float t, float length) {
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

bool Approximately(float a, float b) {
    // The tolerance grows with the larger magnitude but not below that of 1: about 0.001 when
    // comparing values near 1000, 1e-6 near zero.
    float scale = std::max(std::max(std::fabs(a), std::fabs(b)), 1.0f);
    return std::fabs(b - a) < std::max(1e-6f * scale, std::numeric_limits<float>::epsilon() * 8.0f);
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime) {
    // The floor keeps the division for omega finite when smoothTime is zero or negative.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float originalTarget = target;
    float maxChange = maxSpeed * smoothTime;
    change = Clamp(change, -maxChange, maxChange);
    target = current - change;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * e;
    float output = target + (change + temp) * e;
    // Both comparisons agree when the step passed the target, from either side, or when current
    // already equals it.
    if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
        output = originalTarget;
        // After the snap the difference is zero, so the velocity restarts at zero; the test avoids
        // 0 / 0.
        velocity = deltaTime > 0.0f ? (output - originalTarget) / deltaTime : 0.0f;
    }
    return output;
}

Vector3 SmoothDamp(const Vector3& current, const Vector3& targetIn, Vector3& velocity, float smoothTime,
                   float maxSpeed, float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vector3 change = current - targetIn;
    Vector3 originalTarget = targetIn;
    float maxChange = maxSpeed * smoothTime;
    float sqrLength = glm::dot(change, change);
    // Limits the length rather than each axis, so the direction of travel is kept.
    if (sqrLength > maxChange * maxChange) {
        change = change / std::sqrt(sqrLength) * maxChange;
    }
    Vector3 target = current - change;
    Vector3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * e;
    Vector3 output = target + (change + temp) * e;
    Vector3 toOriginal = originalTarget - current;
    Vector3 outToOriginal = output - originalTarget;
    // A positive dot product means the output lies beyond the target as seen from current.
    if (glm::dot(toOriginal, outToOriginal) > 0.0f) {
        output = originalTarget;
        velocity = deltaTime > 0.0f ? (output - originalTarget) / deltaTime : Vector3(0.0f);
    }
    return output;
}

}  // namespace Engine::Mathf

#pragma once
// Vector types and the scalar helpers the app uses.
//
// The world frame is Y up and left-handed: +X right, +Y up, +Z forward. Rotations are
// GLM quaternions; a positive angle about +Y turns +Z toward +X, so +90 degrees about up
// maps (x, y, z) to (z, y, -x). Where the app asks for single precision the engine
// computes in float.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <cstring>
#include <type_traits>

namespace Engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Vector3d = glm::dvec3;
using Quaternion = glm::quat;
using Matrix4x4 = glm::mat4;

// Whether two values are the same bit for bit (unlike ==, -0 differs from +0 and a NaN equals
// itself): for values kept until an input changes, so a kept result is the one a fresh
// computation would give.
template <class T>
    requires std::is_trivially_copyable_v<T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// An RGBA colour with float channels.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1.0f) : r(red), g(green), b(blue), a(alpha) {}

    static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Grey() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
    static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

    Vector4 ToVector4() const { return {r, g, b, a}; }
    static Color FromVector4(const Vector4& v) { return {v.x, v.y, v.z, v.w}; }

    friend bool operator==(const Color&, const Color&) = default;
};

namespace Vectors {
inline constexpr Vector3 zero{0.0f, 0.0f, 0.0f};
inline constexpr Vector3 one{1.0f, 1.0f, 1.0f};
inline constexpr Vector3 up{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 right{1.0f, 0.0f, 0.0f};
inline constexpr Vector3 forward{0.0f, 0.0f, 1.0f};
}  // namespace Vectors

namespace Mathf {

inline constexpr float PI = 3.14159265358979f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
inline constexpr float Infinity = HUGE_VALF;

float Clamp(float value, float min, float max);
int Clamp(int value, int min, int max);
float Clamp01(float value);
// Linear interpolation with t clamped to 0..1.
float Lerp(float a, float b, float t);
Vector3 Lerp(const Vector3& a, const Vector3& b, float t);
// Loops t into 0 <= result < length (t - floor(t / length) * length).
float Repeat(float t, float length);
bool Approximately(float a, float b);

// Critically damped smoothing toward a target, the standard game-programming form:
// omega = 2 / smoothTime, x = omega * dt, e = 1 / (1 + x + 0.48 x^2 + 0.235 x^3).
// The change per step is limited to maxSpeed * smoothTime; the result never passes the
// target (it snaps to the target when a step would). velocity is kept between calls.
float SmoothDamp(float current, float target, float& velocity, float smoothTime,
                 float maxSpeed, float deltaTime);
Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                   float maxSpeed, float deltaTime);

}  // namespace Mathf

}  // namespace Engine

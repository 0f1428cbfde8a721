#pragma once
// Values that controls and actions carry, and the errors of the input-action system.
//
// A value is a small tagged array of floats: a button or axis is one float, 2- and
// 3-vectors two and three, a quaternion four (x, y, z, w) and a tracked pose fourteen
// (position, rotation, velocity, angular velocity, tracked flag). Positions are in metres
// and velocities in metres per second in the tracking space of the device.

#include "engine/core/Math.h"

#include <array>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Engine {

enum class InputValueType { None, Float, Vec2, Vec3, Quat, Pose };

const char* InputValueTypeName(InputValueType type);
// Number of floats a value of the type holds.
int InputValueSize(InputValueType type);

// A tracked pose: position (m), rotation, velocity (m/s), angular velocity (rad/s).
struct Pose {
    Vector3 position{0.0f};
    Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 velocity{0.0f};
    Vector3 angularVelocity{0.0f};
    bool isTracked = false;
};

struct InputValue {
    static constexpr int capacity = 14;

    InputValueType type = InputValueType::None;
    std::array<float, capacity> data{};

    InputValue() = default;
    static InputValue Of(float value);
    static InputValue Of(const Vector2& value);
    static InputValue Of(const Vector3& value);
    static InputValue Of(const Quaternion& value);
    static InputValue Of(const Pose& value);
    // The all-zero value of a type.
    static InputValue Zero(InputValueType type);

    int Size() const { return InputValueSize(type); }
    // The absolute value of a float, the length of a vector; -1 for types without a
    // magnitude (quaternion, pose).
    float Magnitude() const;
    // Whether every component is zero (a value of type None is).
    bool IsZero() const;
    // Actuated: a magnitude above zero, or for types without one any non-zero component.
    bool IsActuated() const;
    // For choosing among several controls: the magnitude, or 1/0 for types without one.
    float Actuation() const;

    // Reading as a type. A value of type None reads as the type's default (identity for a
    // quaternion); any other mismatch throws InputValueTypeError.
    float AsFloat() const;
    Vector2 AsVector2() const;
    Vector3 AsVector3() const;
    Quaternion AsQuaternion() const;
    Pose AsPose() const;
    template <class T>
    T As() const;

    std::string ToString() const;

    friend bool operator==(const InputValue& a, const InputValue& b);
};

template <>
inline float InputValue::As<float>() const {
    return AsFloat();
}
template <>
inline Vector2 InputValue::As<Vector2>() const {
    return AsVector2();
}
template <>
inline Vector3 InputValue::As<Vector3>() const {
    return AsVector3();
}
template <>
inline Quaternion InputValue::As<Quaternion>() const {
    return AsQuaternion();
}
template <>
inline Pose InputValue::As<Pose>() const {
    return AsPose();
}

// A map, action, control or scheme that a lookup demanded does not exist.
class InputNotFoundError : public std::runtime_error {
public:
    explicit InputNotFoundError(const std::string& message) : std::runtime_error(message) {}
};

// An action asset text that cannot be read; the message names the asset and the fault.
class InputAssetError : public std::runtime_error {
public:
    explicit InputAssetError(const std::string& message) : std::runtime_error(message) {}
};

// A value read or written as a type it does not have.
class InputValueTypeError : public std::runtime_error {
public:
    explicit InputValueTypeError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace Engine

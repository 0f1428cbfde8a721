/*
 * Packs typed input values into a tagged float array and unpacks them again. The Of functions set
 * the tag and the first floats, and the As functions check the tag and read the same slots back,
 * so each pair must agree on the layout. Size, taken from the tag, limits the loops that test,
 * print and compare, so slots past it never matter. Magnitude separates the types that have a
 * length from those that don't, and the actuation tests build on that.
 */
#include "engine/input/InputValue.h"

#include <cmath>
#include <sstream>

namespace Engine {

const char* InputValueTypeName(InputValueType type) {
    switch (type) {
        case InputValueType::None:
            return "None";
        case InputValueType::Float:
            return "float";
        case InputValueType::Vec2:
            return "Vector2";
        case InputValueType::Vec3:
            return "Vector3";
        case InputValueType::Quat:
            return "Quaternion";
        case InputValueType::Pose:
            return "Pose";
    }
    return "None";
}

int InputValueSize(InputValueType type) {
    switch (type) {
        case InputValueType::None:
            return 0;
        case InputValueType::Float:
            return 1;
        case InputValueType::Vec2:
            return 2;
        case InputValueType::Vec3:
            return 3;
        case InputValueType::Quat:
            return 4;
        case InputValueType::Pose:
            // Position 3, rotation 4, velocity 3, angular velocity 3 and the tracked flag 1. This
            // must not exceed InputValue::capacity, as the loops index data up to it.
            return 14;
    }
    return 0;
}

InputValue InputValue::Of(float value) {
    InputValue v;
    v.type = InputValueType::Float;
    v.data[0] = value;
    return v;
}

InputValue InputValue::Of(const Vector2& value) {
    InputValue v;
    v.type = InputValueType::Vec2;
    v.data[0] = value.x;
    v.data[1] = value.y;
    return v;
}

InputValue InputValue::Of(const Vector3& value) {
    InputValue v;
    v.type = InputValueType::Vec3;
    v.data[0] = value.x;
    v.data[1] = value.y;
    v.data[2] = value.z;
    return v;
}

// Stored with w last, while the Quaternion constructor takes w first; AsQuaternion and AsPose
// reorder on the way back.
InputValue InputValue::Of(const Quaternion& value) {
    InputValue v;
    v.type = InputValueType::Quat;
    v.data[0] = value.x;
    v.data[1] = value.y;
    v.data[2] = value.z;
    v.data[3] = value.w;
    return v;
}

InputValue InputValue::Of(const Pose& value) {
    InputValue v;
    v.type = InputValueType::Pose;
    // AsPose reads by these same indices, so a change of order has to be made in both.
    float* d = v.data.data();
    d[0] = value.position.x;
    d[1] = value.position.y;
    d[2] = value.position.z;
    d[3] = value.rotation.x;
    d[4] = value.rotation.y;
    d[5] = value.rotation.z;
    d[6] = value.rotation.w;
    d[7] = value.velocity.x;
    d[8] = value.velocity.y;
    d[9] = value.velocity.z;
    d[10] = value.angularVelocity.x;
    d[11] = value.angularVelocity.y;
    d[12] = value.angularVelocity.z;
    d[13] = value.isTracked ? 1.0f : 0.0f;
    return v;
}

// The data starts zeroed, so only the tag is set. For a quaternion this gives four zeros, not the
// identity that a value of type None reads as.
InputValue InputValue::Zero(InputValueType type) {
    InputValue v;
    v.type = type;
    return v;
}

// The sign of a float is lost, so -0.5 gives 0.5; the vector (3, 4) gives 5.
float InputValue::Magnitude() const {
    switch (type) {
        case InputValueType::None:
            return 0.0f;
        case InputValueType::Float:
            return std::fabs(data[0]);
        case InputValueType::Vec2:
            return std::sqrt(data[0] * data[0] + data[1] * data[1]);
        case InputValueType::Vec3:
            return std::sqrt(data[0] * data[0] + data[1] * data[1] + data[2] * data[2]);
        case InputValueType::Quat:
        case InputValueType::Pose:
            // No real length is negative, so callers can take this as "no magnitude" and look at
            // the components instead.
            return -1.0f;
    }
    return 0.0f;
}

// A value of type None has size 0, so the loop doesn't run and the result is true. Negative zero
// counts as zero.
bool InputValue::IsZero() const {
    for (int i = 0; i < Size(); ++i) {
        if (data[static_cast<size_t>(i)] != 0.0f) return false;
    }
    return true;
}

// A quaternion or pose holding the identity rotation counts as actuated, because its w is 1. There
// is no threshold: the smallest non-zero float is enough.
bool InputValue::IsActuated() const {
    float m = Magnitude();
    if (m >= 0.0f) return m > 0.0f;
    return !IsZero();
}

float InputValue::Actuation() const {
    float m = Magnitude();
    if (m >= 0.0f) return m;
    // Any non-zero pose or quaternion ranks as 1, so it outranks a stick at 0.6 and ties with a
    // fully pressed button.
    return IsZero() ? 0.0f : 1.0f;
}

namespace {

// Never returns, so the readers below can go on to the data without an else branch.
[[noreturn]] void Mismatch(InputValueType have, const char* want) {
    throw InputValueTypeError(std::string("cannot read a value of type ") + InputValueTypeName(have) + " as " + want);
}

}  // namespace

// Types are not converted: a Vec2 does not read as its first component but throws.
float InputValue::AsFloat() const {
    if (type == InputValueType::None) return 0.0f;
    if (type != InputValueType::Float) Mismatch(type, "float");
    return data[0];
}

Vector2 InputValue::AsVector2() const {
    if (type == InputValueType::None) return Vector2(0.0f);
    if (type != InputValueType::Vec2) Mismatch(type, "Vector2");
    return {data[0], data[1]};
}

Vector3 InputValue::AsVector3() const {
    if (type == InputValueType::None) return Vector3(0.0f);
    if (type != InputValueType::Vec3) Mismatch(type, "Vector3");
    return {data[0], data[1], data[2]};
}

Quaternion InputValue::AsQuaternion() const {
    if (type == InputValueType::None) return {1.0f, 0.0f, 0.0f, 0.0f};
    if (type != InputValueType::Quat) Mismatch(type, "Quaternion");
    // The constructor takes w, x, y, z, so the last stored float goes first.
    return {data[3], data[0], data[1], data[2]};
}

Pose InputValue::AsPose() const {
    if (type == InputValueType::None) return Pose{};
    if (type != InputValueType::Pose) Mismatch(type, "Pose");
    const float* d = data.data();
    Pose p;
    p.position = {d[0], d[1], d[2]};
    // Slots 3 to 6 hold x, y, z, w, hence 6 comes first.
    p.rotation = Quaternion(d[6], d[3], d[4], d[5]);
    p.velocity = {d[7], d[8], d[9]};
    p.angularVelocity = {d[10], d[11], d[12]};
    // The flag was stored as 1 or 0, and the midpoint tells them apart without an exact float
    // comparison.
    p.isTracked = d[13] >= 0.5f;
    return p;
}

// Gives for example "Vector2(1, 0.5)", and "None()" for an empty value. Numbers use the stream's
// default precision of six digits, so the text may not restore the exact value.
std::string InputValue::ToString() const {
    std::ostringstream out;
    out << InputValueTypeName(type) << "(";
    for (int i = 0; i < Size(); ++i) {
        if (i > 0) out << ", ";
        out << data[static_cast<size_t>(i)];
    }
    out << ")";
    return out.str();
}

// Components are compared exactly, without a tolerance, and a value holding NaN is not equal even
// to itself. Zeros of different types differ.
bool operator==(const InputValue& a, const InputValue& b) {
    if (a.type != b.type) return false;
    for (int i = 0; i < a.Size(); ++i) {
        if (a.data[static_cast<size_t>(i)] != b.data[static_cast<size_t>(i)]) return false;
    }
    return true;
}

}  // namespace Engine

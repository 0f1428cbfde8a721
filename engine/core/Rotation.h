#pragma once
// Rotations: Euler angles in degrees applied about z, then x, then y; look rotations;
// spherical interpolation.

#include "engine/core/Math.h"

namespace Engine::Rotation {

Quaternion Identity();
// Degrees; applied about z first, then x, then y (q = Ry * Rx * Rz).
Quaternion Euler(const Vector3& degrees);
Quaternion Euler(float x, float y, float z);
// The Euler angles (degrees, each in 0..360) of q in the same z-x-y convention.
Vector3 EulerAngles(const Quaternion& q);
Quaternion AngleAxis(float degrees, const Vector3& axis);
// The rotation that maps +Z to forward and keeps +Y as close to up as it can:
// right = normalise(up x forward), up' = forward x right. A zero forward gives identity;
// an up parallel to forward picks any perpendicular up.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vectors::up);
// Shortest-arc spherical interpolation, t clamped to 0..1.
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
// The angle in degrees between two rotations.
float Angle(const Quaternion& a, const Quaternion& b);

}  // namespace Engine::Rotation

/*
 * Builds, combines and takes apart unit quaternions, with degrees at the interface and radians
 * inside. Euler and EulerAngles are inverses only while they share the order z, x, y, so a change
 * to one needs the matching change in the other. Degenerate axes and directions yield the identity
 * instead of a division by zero.
 */
#include "engine/core/Rotation.h"

#include <cmath>

namespace Engine::Rotation {

namespace {

// fmod keeps the sign of its input, so -90 becomes 270. The last test is for a tiny negative
// angle, where adding 360 rounds to exactly 360.
float Wrap360(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0.0f) d += 360.0f;
    if (d >= 360.0f) d -= 360.0f;
    return d;
}

}  // namespace

Quaternion Identity() { return Quaternion(1.0f, 0.0f, 0.0f, 0.0f); }

Quaternion Euler(const Vector3& degrees) { return Euler(degrees.x, degrees.y, degrees.z); }

Quaternion Euler(float x, float y, float z) {
    Quaternion qx = glm::angleAxis(x * Mathf::Deg2Rad, Vectors::right);
    Quaternion qy = glm::angleAxis(y * Mathf::Deg2Rad, Vectors::up);
    Quaternion qz = glm::angleAxis(z * Mathf::Deg2Rad, Vectors::forward);
    return qy * qx * qz;
}

Vector3 EulerAngles(const Quaternion& qIn) {
    Quaternion q = glm::normalize(qIn);
    // Rotation matrix of q = Ry * Rx * Rz; m[col][row] in GLM.
    glm::mat3 m = glm::mat3_cast(q);
    // Element (row 1, col 2) = -sin(x).
    float sinX = -m[2][1];
    // Rounding can push the element just past 1, for which asin returns NaN.
    sinX = Mathf::Clamp(sinX, -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y = 0.0f;
    float z = 0.0f;
    // With x at 90 only y - z can be recovered: Euler(90, 30, 10) comes back as about (90, 20, 0).
    if (std::fabs(sinX) < 0.9999999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: fold z into y.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {Wrap360(x * Mathf::Rad2Deg), Wrap360(y * Mathf::Rad2Deg), Wrap360(z * Mathf::Rad2Deg)};
}

Quaternion AngleAxis(float degrees, const Vector3& axis) {
    float len = glm::length(axis);
    if (len <= 0.0f) return Identity();
    return glm::angleAxis(degrees * Mathf::Deg2Rad, axis / len);
}

Quaternion LookRotation(const Vector3& forwardIn, const Vector3& upIn) {
    float flen = glm::length(forwardIn);
    // Written as a negated comparison so that a NaN length also gives the identity.
    if (!(flen > 1e-12f)) return Identity();
    Vector3 forward = forwardIn / flen;
    Vector3 right = glm::cross(upIn, forward);
    float rlen = glm::length(right);
    if (!(rlen > 1e-6f)) {
        // up is parallel to forward: take any perpendicular.
        Vector3 alt = std::fabs(forward.y) < 0.99f ? Vectors::up : Vectors::right;
        right = glm::cross(alt, forward);
        rlen = glm::length(right);
    }
    right /= rlen;
    // Recomputed from the other two axes, because upIn need not be perpendicular to forward.
    Vector3 up = glm::cross(forward, right);
    glm::mat3 m(right, up, forward);  // columns: images of +X, +Y, +Z
    return glm::normalize(glm::quat_cast(m));
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
    t = Mathf::Clamp01(t);
    Quaternion bb = b;
    // q and -q are the same rotation; flipping one takes the shorter arc.
    if (glm::dot(a, b) < 0.0f) bb = -b;
    return glm::normalize(glm::slerp(a, bb, t));
}

float Angle(const Quaternion& a, const Quaternion& b) {
    // The absolute value treats q and -q alike, which keeps the result within 0..180.
    float d = std::fabs(glm::dot(glm::normalize(a), glm::normalize(b)));
    d = Mathf::Clamp(d, -1.0f, 1.0f);
    return 2.0f * std::acos(d) * Mathf::Rad2Deg;
}

}  // namespace Engine::Rotation

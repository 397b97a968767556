#pragma once
// Vector, quaternion and colour types of the engine, on GLM.
// The world is left-handed as in phone game engines: x right, y up, z forward.
// A positive rotation about y turns forward (+z) toward +x.
#include "engine/core/MathFwd.h"

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

namespace Vectors {
inline constexpr Vector3 Zero{0, 0, 0};
inline constexpr Vector3 One{1, 1, 1};
inline constexpr Vector3 Up{0, 1, 0};
inline constexpr Vector3 Right{1, 0, 0};
inline constexpr Vector3 Forward{0, 0, 1};
}  // namespace Vectors

inline Quaternion IdentityRotation() { return Quaternion(1, 0, 0, 0); }

// Rotation from Euler angles in degrees, applied z, then x, then y.
Quaternion EulerToQuaternion(const Vector3& degrees);
// Euler angles in degrees (each in [0, 360)) of a rotation; inverse of the above.
Vector3 QuaternionToEuler(const Quaternion& q);
// Rotation whose forward is the given direction and whose up leans toward up.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vectors::Up);
// Turns from one rotation toward another by at most maxDegrees.
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);
float AngleBetween(const Quaternion& a, const Quaternion& b);
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistance);
float MoveTowards(float current, float target, float maxDelta);
float Clamp01(float v);
float InverseLerp(float a, float b, float v);
float Lerp(float a, float b, float t);
// Rounds to the nearest integer, halves to the even neighbour.
int RoundToEven(double v);
double RoundToEven(double v, int decimals);

}  // namespace engine

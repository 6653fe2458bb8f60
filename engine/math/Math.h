#pragma once
// Vector and rotation types of the game, with the conventions its numbers assume:
// left-handed, y up, z forward, x right. A positive turn about y takes forward
// (0, 0, 1) to right (1, 0, 0). Angles given to the helpers below are in degrees.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

namespace Vector3 {
inline constexpr Vec3 Zero{0.0f, 0.0f, 0.0f};
inline constexpr Vec3 One{1.0f, 1.0f, 1.0f};
inline constexpr Vec3 Up{0.0f, 1.0f, 0.0f};
inline constexpr Vec3 Down{0.0f, -1.0f, 0.0f};
inline constexpr Vec3 Forward{0.0f, 0.0f, 1.0f};
inline constexpr Vec3 Back{0.0f, 0.0f, -1.0f};
inline constexpr Vec3 Right{1.0f, 0.0f, 0.0f};
inline constexpr Vec3 Left{-1.0f, 0.0f, 0.0f};
}  // namespace Vector3

inline const Quat QuatIdentity{1.0f, 0.0f, 0.0f, 0.0f};

}  // namespace engine

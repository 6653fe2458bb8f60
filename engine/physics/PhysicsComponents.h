#pragma once
// Content names of the physics components, for scenes and prefabs:
//   "Rigidbody":       mass, isKinematic, useGravity, drag, angularDrag,
//                      maxAngularVelocity, constraints ("FreezeRotation",
//                      ["FreezeRotationX", "FreezeRotationZ"] or the number)
//   "BoxCollider":     center, size, isTrigger, friction, bounciness
//   "SphereCollider":  center, radius, ...
//   "CapsuleCollider": center, radius, height, direction (0 x, 1 y, 2 z), ...
//   "MeshCollider":    vertices [[x,y,z], ...], triangles [i, j, k, ...], ...
//   "CollisionDetector"-style listeners are the game's own components.
namespace engine {

class ComponentRegistry;

void RegisterPhysicsComponents(ComponentRegistry& registry);

}  // namespace engine

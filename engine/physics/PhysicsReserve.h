#pragma once
// Bodies and colliders that first come on mid-fight (a box's debris) would make
// their physics records then, on the heap. Reserving at load makes those records,
// and the memory of their Bullet bodies, before the fight starts; what comes on
// later takes them. Nothing else changes: a record made ahead is as one made new.
namespace engine {

class Engine;
class GameObject;

/// Records ahead, in the physics world of `engine`, for every rigid body and
/// collider on `root` and below it (switched off ones included) that has none yet.
/// No world: nothing happens.
void ReservePhysicsRecords(const Engine* engine, const GameObject& root);

}  // namespace engine

#pragma once
// Navigation areas and the masks that select them. A polygon of area `a` carries the
// flag 1 << a, so an area mask is a set of areas: bit a set means area a may be used.

namespace engine {

namespace NavMeshAreas {
/// Ordinary ground.
inline constexpr int Walkable = 0;
/// Solid: a source of this area carves its footprint out of the mesh.
inline constexpr int NotWalkable = 1;
/// Ground about to fall: walkable at a higher cost, left out by walkable-only queries.
inline constexpr int AboutToFall = 4;
/// Areas are 0..15 (Detour polygon flags are 16 bits wide).
inline constexpr int Count = 16;

/// Every area.
inline constexpr int AllAreas = -1;
/// Ordinary ground only.
inline constexpr int WalkableMask = 1 << Walkable;

inline constexpr int MaskOf(int area) { return 1 << area; }
}  // namespace NavMeshAreas

}  // namespace engine

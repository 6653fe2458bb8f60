#pragma once
// Private: turns build sources into the triangle soup Recast rasterizes, and gives the
// ground-plan outline of a box for carving and area marking.
#include <vector>

#include "engine/navigation/NavMeshBuildSource.h"

namespace engine::navigation_detail {

/// Recast's area id for one of ours: 0 is Recast's "nothing here", so ours are shifted by one.
unsigned char RecastAreaOf(int area);
/// Ours back from Recast's.
int AreaOfRecast(unsigned char recastArea);

/// Appends the source's triangles (nine floats each, world space) and their Recast areas.
/// Faces steeper than `walkableSlopeDegrees` and every face of a not-walkable source get
/// Recast's null area; walkable faces of a box get area 0, because a box's own area is
/// painted afterwards from its footprint, which keeps the border exactly on the box.
void AppendTriangles(const NavMeshBuildSource& source, float walkableSlopeDegrees, std::vector<float>& verts,
                     std::vector<unsigned char>& areas);

/// The box's outline seen from above (convex, x/z in slots 0 and 2 of each vertex) and
/// its vertical extent. Returns the vertex count (up to 8; below 3
/// for a box with no ground-plan area).
int BoxFootprint(const NavMeshBuildSource& box, float (&outline)[8 * 3], float& minY, float& maxY);

}  // namespace engine::navigation_detail

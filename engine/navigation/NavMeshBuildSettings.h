#pragma once
// How a mesh is built for one agent type. Distances are world units, angles degrees.
// The defaults suit a fighter of radius 0.35 and height 1.2 standing on arena tiles.

namespace engine {

struct NavMeshBuildSettings {
  int agentTypeId = 0;
  /// The mesh keeps this far from walls and drops (rounded up to whole voxels).
  float agentRadius = 0.35f;
  /// Clearance needed under ceilings and overhangs.
  float agentHeight = 1.2f;
  /// Highest step walked up or down; tile seams and small lips stay connected.
  float agentClimb = 0.4f;
  /// Steepest walkable slope.
  float agentSlope = 45.0f;
  /// Horizontal voxel size. 0.2 erodes 2 voxels (0.4) for the 0.35 radius, so fighters
  /// get within 5 cm of where their body allows; 0.3 would erode 0.6 and close gaps
  /// between boxes. A full 80 x 80 arena builds in about 30-40 ms on 4 threads.
  float voxelSize = 0.2f;
  /// Vertical voxel size; it quantizes climb and height.
  float voxelHeight = 0.1f;
  /// Islands smaller than this (square units) are dropped; 0 keeps every island.
  float minRegionArea = 2.0f;
  /// Regions smaller than this (square units) merge into a neighbour when they can.
  float mergeRegionArea = 0.8f;
  /// Longest polygon edge along the mesh border.
  float maxEdgeLength = 12.0f;
  /// How far a simplified border may stray from the voxel outline, in voxels. Below
  /// Recast's usual 1.3 so that borders do not cut the corners of carved boxes by more
  /// than 0.16 units; paths then keep about 0.3 units clear of them.
  float maxSimplificationError = 0.8f;
  /// The bounds are cut into square tiles of about this size that are built in
  /// parallel; a full 80-unit arena makes 4 x 4 tiles.
  float tileSize = 21.0f;
  /// Threads a build may use for its tiles, the calling thread included.
  int buildThreads = 4;
};

}  // namespace engine

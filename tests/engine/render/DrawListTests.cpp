/*
 * Checks how a draw list turns added objects into runs, where a run is a stretch of the instance
 * array drawn with one mesh and one winding. Objects are added first, then either
 * GroupNearestFirst or KeepOrder builds the runs, and only after that are Runs and Instances read.
 * Grouping may reorder the instances, so the tests recognise an object by the colour it was added
 * with. Clear empties the list for the next frame, and the last test requires its storage to be
 * reused.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "bench/support/AllocCounter.h"
#include "engine/render/DrawList.h"
#include "engine/render/Mesh.h"

namespace {

using engine::DrawList;
using engine::InstanceData;
using engine::Mat4;
using engine::Mesh;
using engine::PrimitiveType;
using engine::Vec3;
using engine::Vec4;

// Scale applies first, then the rotation, then the translation. The axis is tilted so that the
// rotation mixes all three directions and errors in the normals cannot hide behind an axis-aligned
// pose.
Mat4 Pose(Vec3 position, float degrees, Vec3 scale) {
  Mat4 m = glm::translate(Mat4(1.0f), position);
  m = glm::rotate(m, glm::radians(degrees), glm::normalize(Vec3(0.3f, 1.0f, 0.2f)));
  return glm::scale(m, scale);
}

// The normal the shader works out (it normalizes) against the textbook inverse transpose.
void ExpectSameNormals(const InstanceData& d, const Mat4& model, const std::string& what) {
  // The three vectors are the columns of the matrix. Its overall length does not matter, but its
  // sign does: the dot product of two unit vectors is 1 when they agree and -1 when one is
  // flipped, which catches a wrong sign on mirrored objects.
  const glm::mat3 shader(d.normal0, d.normal1, d.normal2);
  const glm::mat3 exact = glm::transpose(glm::inverse(glm::mat3(model)));
  for (Vec3 n : {Vec3(1, 0, 0), Vec3(0, 1, 0), Vec3(0, 0, 1), glm::normalize(Vec3(1, -2, 0.5f))}) {
    const Vec3 got = glm::normalize(shader * n), want = glm::normalize(exact * n);
    EXPECT_NEAR(glm::dot(got, want), 1.0f, 1e-4f) << what;
  }
}

TEST(DrawListTest, ObjectsSharingAMeshAndWindingAreOneRunAndEachKeepsItsTransformNormalsAndColour) {
  const Mesh& box = *Mesh::Primitive(PrimitiveType::Box);
  const Mesh& sphere = *Mesh::Primitive(PrimitiveType::Sphere);
  struct Object {
    const Mesh* mesh;
    Mat4 model;
    Vec4 color;
    float emission;
  };
  const Object objects[] = {
      {&box, Pose({1, 0, 0}, 30, {1, 1, 1}), {1, 0, 0, 1}, 0.0f},
      {&sphere, Pose({0, 2, 0}, 0, {0.2f, 0.2f, 0.2f}), {0, 1, 0, 1}, 0.35f},
      {&box, Pose({0, 0, 3}, 70, {0.5f, 2, 0.1f}), {0, 0, 1, 1}, 0.0f},
      // Mirrored: its triangles turn round on screen, so it cannot share the box's call.
      {&box, Pose({-2, 0, 0}, 45, {-1, 0.5f, 1}), {1, 1, 0, 1}, 0.0f},
  };
  DrawList list;
  // The depth is the same for all four, so only mesh and winding can separate them.
  for (const Object& o : objects) list.Add(*o.mesh, o.model, o.color, o.emission, 5.0f);
  list.GroupNearestFirst();

  ASSERT_EQ(list.Runs().size(), 3u);
  ASSERT_EQ(list.Instances().size(), 4u);
  int boxes = 0, mirrored = 0;
  for (const DrawList::Run& run : list.Runs()) {
    if (run.mesh == &box && !run.mirrored) boxes += static_cast<int>(run.count);
    if (run.mirrored) mirrored += static_cast<int>(run.count);
  }
  // The first and third objects share a run. With the sphere and the mirrored box in runs of their
  // own, that makes the three runs asserted above.
  EXPECT_EQ(boxes, 2);
  EXPECT_EQ(mirrored, 1);
  // Every object is drawn exactly once, by the run of its own mesh, as it was added.
  for (size_t k = 0; k < std::size(objects); ++k) {
    const Object& o = objects[k];
    int found = 0;
    for (const DrawList::Run& run : list.Runs())
      for (uint32_t i = run.first; i < run.first + run.count; ++i) {
        const InstanceData& d = list.Instances()[i];
        // Each object has its own colour, which serves as its identity after the instances have
        // been reordered.
        if (d.color != o.color) continue;
        ++found;
        EXPECT_EQ(run.mesh, o.mesh) << k;
        // A negative determinant means an odd number of mirrored axes. The scale (-1, 0.5, 1)
        // gives -0.5, and rotation leaves that unchanged.
        EXPECT_EQ(run.mirrored, glm::determinant(glm::mat3(o.model)) < 0.0f) << k;
        EXPECT_EQ(d.model, o.model) << k;
        EXPECT_EQ(d.emission, o.emission) << k;
        ExpectSameNormals(d, o.model, "object " + std::to_string(k));
      }
    EXPECT_EQ(found, 1) << k;
  }
}

TEST(DrawListTest, OpaqueRunsStartWithTheNearestObjectAndTheRunHoldingItComesFirst) {
  const Mesh& box = *Mesh::Primitive(PrimitiveType::Box);
  const Mesh& cone = *Mesh::Primitive(PrimitiveType::Cone);
  DrawList list;
  // Far boxes, one near cone among far cones.
  const struct {
    const Mesh* mesh;
    float depth;
  } added[] = {{&box, 9}, {&cone, 30}, {&box, 4}, {&cone, 1}, {&box, 6}, {&cone, 12}};
  // The red channel repeats the depth, so the final order can be read back from the instances.
  for (auto a : added) list.Add(*a.mesh, Mat4(1.0f), Vec4(a.depth, 0, 0, 1), 0.0f, a.depth);
  list.GroupNearestFirst();
  ASSERT_EQ(list.Runs().size(), 2u);
  EXPECT_EQ(list.Runs()[0].mesh, &cone);
  std::vector<float> order;
  for (const DrawList::Run& run : list.Runs())
    for (uint32_t i = run.first; i < run.first + run.count; ++i) order.push_back(list.Instances()[i].color.r);
  // Runs are ordered by their nearest member only: the cone at 1 brings the cones at 12 and 30
  // ahead of the box at 4. Within a run the order is near to far.
  EXPECT_EQ(order, (std::vector<float>{1, 12, 30, 4, 6, 9}));

  // The next frame starts empty.
  list.Clear();
  EXPECT_TRUE(list.Empty());
  // Grouping an empty list must be harmless and must not leave runs from the frame before.
  list.GroupNearestFirst();
  EXPECT_TRUE(list.Runs().empty());
}

// Blending depends on drawing order. Joining the last box to the first two would draw it before
// the sphere, so it needs a run of its own and the counts are 2, 1 and 1.
TEST(DrawListTest, BlendedObjectsKeepTheirOrderAndOnlyNeighboursSharingAMeshMerge) {
  const Mesh& box = *Mesh::Primitive(PrimitiveType::Box);
  const Mesh& sphere = *Mesh::Primitive(PrimitiveType::Sphere);
  DrawList list;
  const Mesh* added[] = {&box, &box, &sphere, &box};
  for (size_t k = 0; k < std::size(added); ++k)
    list.Add(*added[k], Mat4(1.0f), Vec4(static_cast<float>(k), 0, 0, 0.5f), 0.0f, 10.0f - k);
  // Depths fall from 10 to 7 in the order added, so a nearest-first sort here would reverse the
  // colours checked below.
  list.KeepOrder();
  ASSERT_EQ(list.Runs().size(), 3u);
  EXPECT_EQ(list.Runs()[0].count, 2u);
  EXPECT_EQ(list.Runs()[1].mesh, &sphere);
  EXPECT_EQ(list.Runs()[2].mesh, &box);
  for (size_t k = 0; k < std::size(added); ++k) EXPECT_EQ(list.Instances()[k].color.r, static_cast<float>(k));
}

TEST(DrawListTest, AFrameLikeTheLastIsGatheredAndGroupedWithoutTouchingTheHeap) {
  const Mesh* meshes[] = {Mesh::Primitive(PrimitiveType::Box).get(), Mesh::Primitive(PrimitiveType::Sphere).get(),
                          Mesh::Primitive(PrimitiveType::Capsule).get()};
  DrawList list;
  // The mesh repeats every three objects and the mirroring every two, so six objects in a row
  // cover all combinations: 3 meshes times 2 windings gives the 6 runs expected at the end.
  auto frame = [&](int objects) {
    list.Clear();
    for (int k = 0; k < objects; ++k)
      list.Add(*meshes[k % 3], Pose({k, 0, 0}, 10.0f * k, {1, k % 2 ? -1 : 1, 1}), Vec4(1), 0.0f, 50.0f - k);
    list.GroupNearestFirst();
  };
  // The first frame may allocate while the storage grows to 800 objects, so counting starts only
  // after it. The smaller frame of 500 must fit in the same storage.
  frame(800);
  bench::AllocScope scope;
  frame(800);
  frame(500);
  EXPECT_EQ(scope.Count(), 0u);
  EXPECT_EQ(list.Runs().size(), 6u);
}

}  // namespace

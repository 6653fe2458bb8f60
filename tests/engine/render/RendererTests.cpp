#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/Shader.h"
#include "engine/render/Window.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Material;
using engine::MaterialPropertyBlock;
using engine::Mesh;
using engine::MeshRenderer;
using engine::PrimitiveType;
using engine::Vec3;
using engine::Vec4;

TEST(MeshTest, EachPrimitiveHasTheDocumentedSizeAndOutwardFacingTriangles) {
  struct Case {
    PrimitiveType type;
    Vec3 size;
  };
  // The hexagonal prism is 1 across its corners but only √3/2, about 0.866, across its flat sides.
  // The plane has no height at all.
  const Case cases[] = {{PrimitiveType::Box, {1, 1, 1}},      {PrimitiveType::Sphere, {1, 1, 1}},
                        {PrimitiveType::Capsule, {1, 2, 1}},  {PrimitiveType::Cylinder, {1, 2, 1}},
                        {PrimitiveType::Cone, {1, 1, 1}},     {PrimitiveType::HexPrism, {1, 1, 0.866f}},
                        {PrimitiveType::Plane, {1, 0, 1}}};
  for (const Case& c : cases)
    // The full mesh and the stand-ins drawn at small sizes alike.
    for (float pixels : {1000.0f, 20.0f, 1.0f}) {
      const Mesh* mesh = &Mesh::Primitive(c.type)->ForScreenRadius(pixels);
      std::string name = std::string(Mesh::PrimitiveName(c.type)) + " at " + std::to_string(pixels) + " px";
      Vec3 size = mesh->LocalBounds().Size();
      EXPECT_NEAR(size.x, c.size.x, 0.01f) << name;
      EXPECT_NEAR(size.y, c.size.y, 0.01f) << name;
      EXPECT_NEAR(size.z, c.size.z, 0.01f) << name;
      // Stops here on an empty mesh, because the triangle loop below would otherwise pass without
      // checking anything.
      ASSERT_FALSE(mesh->Indices().empty()) << name;
      // A closed convex solid centred on the origin: every face points away from the centre.
      if (c.type == PrimitiveType::Plane) continue;
      const auto& v = mesh->Vertices();
      const auto& idx = mesh->Indices();
      Vec3 centre = mesh->LocalBounds().center;
      for (size_t t = 0; t < idx.size(); t += 3) {
        Vec3 a = v[idx[t]].position, b = v[idx[t + 1]].position, d = v[idx[t + 2]].position;
        // The cross product points to the side from which a, b, d run counter-clockwise. For
        // (1,0,0), (0,1,0), (0,0,1) it is (1,1,1), away from the origin. A triangle without area
        // gives zero and fails the strict comparison as well.
        Vec3 n = glm::cross(b - a, d - a);
        ASSERT_GT(glm::dot(n, (a + b + d) / 3.0f - centre), 0.0f) << name << " triangle " << t / 3;
      }
    }
  EXPECT_EQ(Mesh::PrimitiveFromName("HexPrism"), PrimitiveType::HexPrism);
  EXPECT_FALSE(Mesh::PrimitiveFromName("Teapot").has_value());
}

TEST(MeshTest, ASphereDrawnSmallUsesFewerTrianglesButKeepsItsOutlineWithinHalfAPixel) {
  const Mesh& full = *Mesh::Primitive(PrimitiveType::Sphere);
  EXPECT_EQ(&full.ForScreenRadius(500.0f), &full);
  EXPECT_LT(full.ForScreenRadius(2.0f).Indices().size(), full.ForScreenRadius(15.0f).Indices().size());
  EXPECT_LT(full.ForScreenRadius(15.0f).Indices().size(), full.Indices().size());
  const Mesh& box = *Mesh::Primitive(PrimitiveType::Box);
  // A box has no rounded outline to simplify, so it returns itself even at half a pixel.
  EXPECT_EQ(&box.ForScreenRadius(0.5f), &box);
  // A stand-in's outline error is set by the vertices around the equator.
  for (float pixels : {0.5f, 4.0f, 6.5f, 6.7f, 12.0f, 25.9f, 26.1f, 60.0f}) {
    const Mesh& mesh = full.ForScreenRadius(pixels);
    if (&mesh == &full) continue;
    int around = 0;
    for (const auto& v : mesh.Vertices())
      if (std::abs(v.position.y) < 1e-4f) ++around;
    // Each seam vertex is there twice (first and last of the ring).
    const int segments = around - 1;
    // Fewer than three segments would not enclose an area, and zero would divide by zero in the
    // next check.
    ASSERT_GE(segments, 3) << pixels;
    // The middle of an edge lies at radius * cos(pi / segments), so the rest of the radius is the
    // outline's error. At 12 px, 12 segments miss by 0.41 px and pass, while 10 would miss by 0.59
    // px and fail.
    EXPECT_LE(pixels * (1.0f - std::cos(3.14159265f / static_cast<float>(segments))), 0.5f)
        << pixels << " px with " << segments << " segments";
  }
}

// The override's alpha is the weight of the tint: 0 leaves the material's colour, 1 replaces it,
// and values between mix the two.
TEST(MeshRendererTest, AColourOverrideTintsOneRendererAndLeavesTheSharedMaterialAlone) {
  testing_support::TestWorld world;
  auto material = Material::Shared(Vec4(0.2f, 0.4f, 0.6f, 1.0f));
  auto& a = world.Spawn("A").AddComponent<MeshRenderer>();
  auto& b = world.Spawn("B").AddComponent<MeshRenderer>();
  a.SetSharedMaterial(material);
  b.SetSharedMaterial(material);

  const int colorId = engine::Shader::PropertyToID("_Color");
  MaterialPropertyBlock block;
  a.GetPropertyBlock(block);
  block.SetColor(colorId, Vec4(1, 1, 1, 0));  // resting: no tint
  a.SetPropertyBlock(block);
  EXPECT_EQ(a.EffectiveColor(), material->Color());

  block.SetColor(colorId, Vec4(1, 1, 1, 1));  // a full flash to white
  a.SetPropertyBlock(block);
  EXPECT_EQ(a.EffectiveColor(), Vec4(1, 1, 1, 1));
  EXPECT_EQ(b.EffectiveColor(), Vec4(0.2f, 0.4f, 0.6f, 1.0f));
  EXPECT_EQ(material->Color(), Vec4(0.2f, 0.4f, 0.6f, 1.0f));
  // The tinted renderer still points at the same material object, so tinting has not given it a
  // material of its own.
  EXPECT_EQ(a.SharedMaterial(), b.SharedMaterial());

  block.SetColor(colorId, Vec4(1, 1, 1, 0.5f));
  a.SetPropertyBlock(block);
  // Halfway from 0.2 to 1: 0.2 + 0.5 * (1 - 0.2) = 0.6.
  EXPECT_NEAR(a.EffectiveColor().r, 0.6f, 1e-5f);
  // Both property names lead to one id, so an override set under either name reaches the same
  // colour.
  EXPECT_EQ(engine::Shader::PropertyToID("_BaseColor"), colorId);
}

TEST(MeshRendererTest, OnlySwitchedOnRenderersAreListedForDrawing) {
  testing_support::TestWorld world;
  auto& go = world.Spawn("Tile");
  auto& r = go.AddComponent<MeshRenderer>();
  // Fetches the list again on every call and looks for this renderer by address, so each check
  // sees the registry as it is at that moment.
  auto listed = [&] {
    const auto& list = engine::RenderRegistry::Renderers();
    return std::find(list.begin(), list.end(), &r) != list.end();
  };
  EXPECT_TRUE(listed());
  // The object is switched off, not the renderer, so the change has to pass from the object down
  // to its component.
  go.SetActive(false);
  EXPECT_FALSE(listed());
  go.SetActive(true);
  EXPECT_TRUE(listed());
}

TEST(MeshRendererTest, WorldBoundsFollowPositionScaleAndRotation) {
  testing_support::TestWorld world;
  auto& go = world.Spawn("Box");
  auto& r = go.AddComponent<MeshRenderer>();
  go.GetTransform().SetPosition(Vec3(1, 2, 3));
  go.GetTransform().SetLocalScale(Vec3(2, 1, 4));
  auto b = r.WorldBounds();
  EXPECT_NEAR(b.center.x, 1, 1e-5f);
  // Extents are half sizes: a width of 1 scaled by 2 gives 1, and a depth of 1 scaled by 4 gives
  // 2.
  EXPECT_NEAR(b.extents.x, 1, 1e-5f);
  EXPECT_NEAR(b.extents.z, 2, 1e-5f);
  // A quarter turn about y swaps the box's width and depth, so the x and z extents trade places.
  // The bounds are asked for again because b holds the earlier result.
  go.GetTransform().SetEulerAngles(Vec3(0, 90, 0));
  b = r.WorldBounds();
  EXPECT_NEAR(b.extents.x, 2, 1e-4f);
  EXPECT_NEAR(b.extents.z, 1, 1e-4f);
}

TEST(ParticleSystemTest, PlayBurstsThisSystemAndItsChildrenAndStopClearsThemAll) {
  testing_support::TestWorld world;
  auto& root = world.Spawn("Hit");
  auto& parent = root.AddComponent<engine::ParticleSystem>();
  auto& childObject = engine::GameObject::Create("Dust", &root);
  auto& child = childObject.AddComponent<engine::ParticleSystem>();
  parent.SetBurstCount(10);
  child.SetBurstCount(5);
  child.SetLifetime(0.5f);

  // Starting the parent starts the child as well, each with its own burst count, and the pieces
  // exist at once, before the world has taken a step.
  parent.Play();
  EXPECT_EQ(parent.AliveCount(), 10);
  EXPECT_EQ(child.AliveCount(), 5);
  Vec3 start = parent.Particles()[0].position;
  world.Step(5);
  EXPECT_NE(parent.Particles()[0].position, start);

  parent.Stop();
  EXPECT_FALSE(parent.IsPlaying());
  EXPECT_FALSE(child.IsPlaying());

  child.Play(false);
  // Shows two things: stopping cleared the parent's pieces, and playing the child does not start
  // its parent.
  EXPECT_EQ(parent.AliveCount(), 0);
  // 0.6 s outlasts the child's lifetime of 0.5 s, so the system stops by itself once its pieces
  // are gone.
  world.StepSeconds(0.6f);
  EXPECT_FALSE(child.IsPlaying()) << "pieces vanish after their lifetime";
}

TEST(WindowMultisampling, IsLeftOffOnlyForSoftwareRenderers) {
  struct Case {
    const char* renderer;
    bool software;
  };
  // The word Mesa alone decides nothing, as it appears in both software and hardware names. An
  // empty name counts as hardware.
  for (const Case& c : {Case{"llvmpipe (LLVM 15.0.6, 256 bits)", true}, Case{"softpipe", true},
                        Case{"Mesa OffScreen (swrast)", true}, Case{"Google SwiftShader", true},
                        Case{"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
                        Case{"NVIDIA GeForce RTX 3060/PCIe/SSE2", false}, Case{"AMD Radeon RX 6600 (radeonsi)", false},
                        Case{"", false}})
    EXPECT_EQ(engine::Window::IsSoftwareRenderer(c.renderer), c.software) << c.renderer;
}

}  // namespace

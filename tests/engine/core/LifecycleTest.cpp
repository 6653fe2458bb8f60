/*
 * Pins down when each component hook runs as objects are switched on and off, components are
 * enabled or disabled, and frames pass. Probe writes its hooks to a Journal in the order they
 * arrive, and most tests compare that with an expected list. Activation goes depth first, an
 * object's own components before its children. The last two tests cover what lookups by type see,
 * during activation and across inactive objects.
 */
#include <gtest/gtest.h>

#include "tests/engine/core/Probe.h"
#include "tests/support/TestWorld.h"

using engine::GameObject;
using testing_support::Probe;
using testing_support::TestWorld;
using Journal = std::vector<std::string>;

namespace {

// Parent with two components; a child and a grandchild with one each.
struct Tree {
  // Plain pointers that own nothing: they are good only as long as the world the objects were
  // created in.
  GameObject* parent;
  GameObject* child;
  GameObject* grandchild;
};

// Switches the root off before adding anything, so the whole tree is built without a hook running
// and the test picks the moment of activation. The probes keep the address of j. Create is not
// given a world, so the tests make theirs before calling this.
Tree MakeTree(Journal& j) {
  GameObject& parent = GameObject::Create("P");
  parent.SetActive(false);
  parent.AddComponent<Probe>(&j, "P1");
  parent.AddComponent<Probe>(&j, "P2");
  GameObject& child = GameObject::Create("C", &parent);
  child.AddComponent<Probe>(&j, "C");
  GameObject& grandchild = GameObject::Create("G", &child);
  grandchild.AddComponent<Probe>(&j, "G");
  return {&parent, &child, &grandchild};
}

}  // namespace

TEST(Lifecycle, ActivationRunsAnObjectsOwnComponentsBeforeItsChildren) {
  Journal j;  // outlives the world, whose shut-down still writes to it
  TestWorld world;
  Tree t = MakeTree(j);
  EXPECT_TRUE(j.empty()) << "nothing runs while the parent is off";

  t.parent->SetActive(true);
  // Awake and OnEnable run as a pair for each component: P1 is already enabled when P2 wakes.
  EXPECT_EQ(j, (Journal{"P1.Awake", "P1.OnEnable", "P2.Awake", "P2.OnEnable", "C.Awake", "C.OnEnable", "G.Awake",
                        "G.OnEnable"}));
}

TEST(Lifecycle, DeactivationRunsInHierarchyOrderAndReactivationSkipsAwake) {
  Journal j;  // outlives the world, whose shut-down still writes to it
  TestWorld world;
  Tree t = MakeTree(j);
  t.parent->SetActive(true);
  j.clear();

  t.parent->SetActive(false);
  // Switching off follows the same order as switching on, not the reverse.
  EXPECT_EQ(j, (Journal{"P1.OnDisable", "P2.OnDisable", "C.OnDisable", "G.OnDisable"}));
  j.clear();
  t.parent->SetActive(true);
  EXPECT_EQ(j, (Journal{"P1.OnEnable", "P2.OnEnable", "C.OnEnable", "G.OnEnable"}));
}

TEST(Lifecycle, ChildSwitchedOffStaysOffWhenItsParentComesOn) {
  Journal j;  // outlives the world, whose shut-down still writes to it
  TestWorld world;
  Tree t = MakeTree(j);
  // Changes only the child's own switch, and as the parent is still off, nothing is written.
  t.child->SetActive(false);
  t.parent->SetActive(true);
  EXPECT_EQ(j, (Journal{"P1.Awake", "P1.OnEnable", "P2.Awake", "P2.OnEnable"}));
  // The grandchild's own switch is still on, but an ancestor is off, and both must hold for its
  // hooks to run.
  EXPECT_FALSE(t.grandchild->ActiveInHierarchy());
  EXPECT_TRUE(t.grandchild->ActiveSelf());
}

// A pending Start survives a frame spent disabled. The journal reads Awake, OnEnable, OnDisable,
// OnEnable, Start, which puts the second OnEnable at index 3 and Start at 4.
TEST(Lifecycle, StartRunsOnceBeforeTheFirstUpdateAndNotWhileDisabled) {
  Journal j;  // outlives the world, whose shut-down still writes to it
  TestWorld world;
  GameObject& g = world.Spawn("A");
  Probe& p = g.AddComponent<Probe>(&j);
  EXPECT_EQ(j, (Journal{"A.Awake", "A.OnEnable"}));
  p.SetEnabled(false);
  world.Step();
  EXPECT_EQ(p.updates, 0);
  EXPECT_EQ(j.back(), "A.OnDisable") << "a disabled component is not started";

  p.SetEnabled(true);
  world.Step(2);
  // Two steps give two updates, so Start and the first Update share a frame.
  EXPECT_EQ(p.updates, 2);
  EXPECT_EQ(std::count(j.begin(), j.end(), "A.Start"), 1);
  EXPECT_EQ(j[3], "A.OnEnable");
  EXPECT_EQ(j[4], "A.Start");
}

TEST(Lifecycle, AComponentAddedToAnInactiveObjectWaitsForActivationToAwake) {
  Journal j;  // outlives the world, whose shut-down still writes to it
  TestWorld world;
  GameObject& g = world.Spawn("A");
  g.SetActive(false);
  Probe& p = g.AddComponent<Probe>(&j);
  // Leaves two conditions to tell apart: Awake needs only an active object, while OnEnable needs
  // the component enabled as well.
  p.SetEnabled(false);
  g.SetActive(true);
  EXPECT_EQ(j, (Journal{"A.Awake"})) << "Awake runs on activation even for a disabled component";
}

TEST(Lifecycle, AThrowingHookIsLoggedAndSiblingsStillRun) {
  struct Thrower : engine::Component {
    void OnEnable() override { throw std::runtime_error("boom in OnEnable"); }
  };
  Journal j;  // outlives the world, whose shut-down still writes to it
  TestWorld world;
  GameObject& g = world.Spawn("A");
  g.SetActive(false);
  // Added before the Probe so that it throws first. If the exception ended the activation, the
  // Probe would get no hooks at all.
  g.AddComponent<Thrower>();
  g.AddComponent<Probe>(&j);
  g.SetActive(true);
  EXPECT_EQ(j, (Journal{"A.Awake", "A.OnEnable"}));
  EXPECT_EQ(world.Logs().Count(engine::LogLevel::Exception, "boom in OnEnable"), 1u);
}

TEST(Lifecycle, ARootsAwakeAlreadySeesItsChildrenActive) {
  struct Marker : engine::Component {};
  struct Finder : engine::Component {
    Marker* found = nullptr;
    // Runs before the child's turn to wake. The lookup skips inactive objects by default, so it
    // succeeds only if the whole tree already counts as active before the first hook.
    void Awake() override { found = GetComponentInChildren<Marker>(); }
  };
  TestWorld world;
  GameObject& root = world.Spawn("Root");
  root.SetActive(false);
  Finder& finder = root.AddComponent<Finder>();
  Marker& marker = GameObject::Create("Child", &root).AddComponent<Marker>();
  root.SetActive(true);
  EXPECT_EQ(finder.found, &marker);
}

TEST(Lifecycle, LookUpsByTypeSearchChildrenAndParents) {
  struct Marker : engine::Component {};
  Journal j;  // outlives the world, whose shut-down still writes to it
  TestWorld world;
  GameObject& root = world.Spawn("Root");
  GameObject& a = GameObject::Create("A", &root);
  GameObject& b = GameObject::Create("B", &a);
  Marker& onB = b.AddComponent<Marker>();
  b.SetActive(false);

  EXPECT_EQ(root.GetComponentInChildren<Marker>(), nullptr) << "inactive objects are skipped by default";
  EXPECT_EQ(root.GetComponentInChildren<Marker>(true), &onB);
  EXPECT_EQ(root.GetComponentsInChildren<Marker>(true).size(), 1u);
  // The search upwards begins at the object itself, even an inactive one, so b finds its own
  // Transform.
  EXPECT_EQ(b.GetComponentInParent<engine::Transform>(), &b.GetTransform());
  Marker& onRoot = root.AddComponent<Marker>();
  EXPECT_EQ(b.GetComponentInParent<Marker>(), &onB);
  // a has no Marker, so the search goes on to the root.
  EXPECT_EQ(a.GetComponentInParent<Marker>(), &onRoot);
  // The path given to Find starts below the object it is called on, while Path() includes the
  // root's name.
  EXPECT_EQ(root.Find("A/B"), &b);
  EXPECT_EQ(b.Path(), "Root/A/B");
}

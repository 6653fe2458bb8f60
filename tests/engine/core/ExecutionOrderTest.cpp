/*
 * Checks the order in which components start when some ask to go early, and the order in which a
 * scene query finds them. Components with a negative execution order start ahead of the others,
 * lowest first, across the whole loaded scene or the tree being switched on. Among equals the
 * hierarchy decides. The Ordered components write their hooks to a journal that Fixture sets up,
 * and the tests compare it with the expected sequence.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/SceneQueries.h"
#include "tests/support/TestWorld.h"

using testing_support::TestWorld;

namespace {

// Global because the scene loader creates these components from their type names and has no
// journal to hand them. It must be set before the first one wakes.
std::vector<std::string>* gJournal = nullptr;

// Notes its hooks as "<object>.<hook>"; Order picks its execution order.
template <int Order>
class Ordered : public engine::Component {
 public:
  int ExecutionOrder() const override { return Order; }

 protected:
  void Awake() override { gJournal->push_back(Name() + ".Awake"); }
  void OnEnable() override { gJournal->push_back(Name() + ".OnEnable"); }
};

using Ordinary = Ordered<0>;
using Early = Ordered<-102>;
using Earliest = Ordered<-200>;

// Points gJournal at its own journal and registers the type names used in the scene texts, so it
// has to exist before a scene is loaded. Only one may live at a time, since they would share the
// pointer.
struct Fixture {
  TestWorld world;
  std::vector<std::string> journal;
  Fixture() {
    gJournal = &journal;
    world.Registry().Register<Ordinary>("Ordinary");
    world.Registry().Register<Early>("Early");
    world.Registry().Register<Earliest>("Earliest");
  }
  ~Fixture() { gJournal = nullptr; }
};

}  // namespace

TEST(ExecutionOrder, ComponentsWithANegativeOrderStartBeforeEveryOtherObjectOfTheLoadedScene) {
  Fixture f;
  // Hierarchy order would be Map, Builder, Deep/Child; the early ones jump ahead,
  // lowest order first, and the rest keep hierarchy order.
  f.world.LoadSceneText(R"({ "objects": [
      { "name": "Map", "components": [ { "type": "Ordinary" } ] },
      { "name": "Builder", "components": [ { "type": "Early" } ] },
      { "name": "Deep", "components": [ { "type": "Ordinary" } ],
        "children": [ { "name": "Child", "components": [ { "type": "Earliest" } ] } ] },
      { "name": "Off", "active": false, "components": [ { "type": "Early" } ] } ] })");

  // Earliest (-200) comes first although it sits deepest, then Early (-102), then the two of order
  // 0. Each finishes Awake and OnEnable before the next begins.
  EXPECT_EQ(f.journal, (std::vector<std::string>{"Child.Awake", "Child.OnEnable", "Builder.Awake", "Builder.OnEnable",
                                                 "Map.Awake", "Map.OnEnable", "Deep.Awake", "Deep.OnEnable"}))
      << "an early component of an inactive object does not start";
}

TEST(ExecutionOrder, AnEarlyComponentStartsFirstWithinATreeSwitchedOnLater) {
  Fixture f;
  auto& root = f.world.Spawn("Root");
  // Off while the tree is built, so no component wakes on being added and the activation below
  // starts them all together.
  root.SetActive(false);
  root.AddComponent<Ordinary>();
  auto& child = engine::GameObject::Create("Child", &root);
  child.AddComponent<Early>();
  f.journal.clear();

  root.SetActive(true);

  EXPECT_EQ(f.journal, (std::vector<std::string>{"Child.Awake", "Child.OnEnable", "Root.Awake", "Root.OnEnable"}));
}

TEST(SceneQueries, FindsTheComponentsOfATypeOnActiveObjectsOnlyInHierarchyOrder) {
  Fixture f;
  engine::Scene& scene = f.world.LoadSceneText(R"({ "objects": [
      { "name": "A", "components": [ { "type": "Ordinary" } ],
        "children": [ { "name": "B", "components": [ { "type": "Ordinary" }, { "type": "Early" } ] },
                      { "name": "Hidden", "active": false, "components": [ { "type": "Ordinary" } ] } ] },
      { "name": "C", "components": [ { "type": "Ordinary" } ] } ] })");

  // B also carries an Early component. It is a different type, so it is not counted, and its early
  // start does not move B ahead of A.
  auto found = engine::FindActiveComponentsInScene<Ordinary>(scene);

  ASSERT_EQ(found.size(), 3u);
  EXPECT_EQ(found[0]->Name(), "A");
  EXPECT_EQ(found[1]->Name(), "B");
  EXPECT_EQ(found[2]->Name(), "C");
}

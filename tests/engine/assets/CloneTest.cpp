/*
 * Exercises engine::CloneObject with a test component that holds one reference inside the copied
 * subtree and one outside it. The fixture registers that component before a test loads any text,
 * so that the type name in the text can be resolved. The tests clone objects from a scene, from a
 * prefab instance and from an earlier clone, then compare parents, references and live state. The
 * last test clones an object built in code and expects a ContentError.
 */
#include <gtest/gtest.h>

#include "engine/assets/CloneObject.h"
#include "engine/assets/ContentError.h"
#include "engine/assets/FieldReader.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Ref.h"
#include "tests/support/TestWorld.h"

using engine::GameObject;
using testing_support::TestWorld;

namespace {

// A list entry that talks to its own icon and to the list's owner.
struct Entry : engine::Component {
  GameObject* icon = nullptr;
  GameObject* owner = nullptr;
  std::string label;
};

void RegisterEntry(engine::ComponentRegistry& registry) {
  registry.Register<Entry>("Entry", [](Entry& e, const engine::FieldReader& f) {
    f.ReadRef("icon", e.icon);
    f.ReadRef("owner", e.owner);
    f.Read("label", e.label);
  });
}

// Both references are written as paths from the scene root. Mark starts inactive and Icon active,
// which lets a test flip both and tell live state from content.
constexpr const char* kScene = R"({
  "objects": [
    { "name": "Window", "children": [
      { "name": "List", "children": [
        { "name": "Panel", "components": [{ "type": "Entry", "icon": "Window/List/Panel/Icon", "owner": "Window",
                                            "label": "first" }],
          "children": [{ "name": "Icon" }, { "name": "Mark", "active": false }] }
      ] }
    ] }
  ]
})";

class CloneTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterEntry(world.Registry()); }
  TestWorld world;
};

TEST_F(CloneTest, ACopyOfASceneObjectPointsInsideItselfAndOutsideWhereTheOriginalDoes) {
  engine::Scene& scene = world.LoadSceneText(kScene, "Clone");
  GameObject& panel = *scene.Find("Window/List/Panel");
  GameObject& copy = engine::CloneObject(panel, nullptr);

  // A null parent puts the copy beside its original, so List goes from one child to two.
  ASSERT_EQ(copy.Parent(), scene.Find("Window/List"));
  EXPECT_EQ(copy.Parent()->ChildCount(), 2u);
  Entry* e = copy.GetComponent<Entry>();
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->label, "first");
  EXPECT_EQ(e->icon, copy.Find("Icon"));
  EXPECT_NE(e->icon, panel.Find("Icon"));
  EXPECT_EQ(e->owner, scene.Find("Window"));
}

TEST_F(CloneTest, TheCopyTakesTheOriginalsLiveStateNotOnlyItsContent) {
  engine::Scene& scene = world.LoadSceneText(kScene, "Clone");
  GameObject& panel = *scene.Find("Window/List/Panel");
  // Both flags now differ from kScene: Mark goes from false to true, Icon from true to false. A
  // copy rebuilt from the text alone would fail both checks below.
  panel.Find("Mark")->SetActive(true);
  panel.Find("Icon")->SetActive(false);
  panel.GetTransform().SetLocalPosition(engine::Vec3(3, 4, 0));
  GameObject& target = GameObject::Create("Elsewhere");
  GameObject& copy = engine::CloneObject(panel, &target);

  EXPECT_EQ(copy.Parent(), &target);
  EXPECT_TRUE(copy.Find("Mark")->ActiveSelf());
  EXPECT_FALSE(copy.Find("Icon")->ActiveSelf());
  EXPECT_EQ(copy.GetTransform().LocalPosition(), engine::Vec3(3, 4, 0));
  EXPECT_TRUE(copy.ActiveInHierarchy());
}

TEST_F(CloneTest, ObjectsInsideAPrefabCopyCanBeCopiedAndACopyCanBeCopiedAgain) {
  engine::PrefabPtr prefab = world.PrefabFromText(R"({ "name": "Row", "children": [
      { "name": "Cell", "components": [{ "type": "Entry", "icon": "Cell/Icon", "owner": "." }],
        "children": [{ "name": "Icon" }] } ] })");
  GameObject& row = engine::Instantiate(*prefab);
  GameObject& second = engine::CloneObject(*row.Find("Cell"), nullptr);
  GameObject& third = engine::CloneObject(second, nullptr);

  // The original Cell plus two copies: third is cloned from second, which already sits under row,
  // so it lands there too.
  EXPECT_EQ(row.ChildCount(), 3u);
  for (GameObject* cell : {&second, &third}) {
    Entry* e = cell->GetComponent<Entry>();
    EXPECT_EQ(e->icon, cell->Find("Icon"));
    // The owner "." is the prefab's root, which lies outside Cell, so a copy of a copy must still
    // point at row.
    EXPECT_EQ(e->owner, &row);
  }
}

TEST_F(CloneTest, AnObjectMadeInCodeIsRefusedWithAContentError) {
  GameObject& made = GameObject::Create("Made");
  EXPECT_THROW(engine::CloneObject(made, nullptr), engine::ContentError);
}

}  // namespace

/*
 * Loads prefabs and scenes from text and checks the objects that come out: field values,
 * references, placement, overrides, inactive children and error messages. RegisterWeapon ties the
 * Weapon type to a reader with one call per field, and each test registers it in its own TestWorld
 * before loading. The success tests compare live objects with the text they came from. The failure
 * tests go through LoadError, which turns a ContentError into a string to search.
 */
#include <gtest/gtest.h>

#include "engine/assets/ContentError.h"
#include "engine/assets/FieldReader.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/math/MathUtils.h"
#include "tests/support/TestWorld.h"

using engine::GameObject;
using testing_support::TestWorld;

namespace {

// A component with one field of each kind a content file can give.
struct Weapon : engine::Component {
  float damage = 1.0f;
  std::string id;
  engine::Vec4 tint{1.0f};
  engine::Transform* hand = nullptr;
  engine::Ref<Weapon> partner;
  std::vector<GameObject*> points;
  // Taken inside Awake because a look at hand after Instantiate returns could not show whether the
  // reference was there before the hook ran.
  bool awakeSawHand = false;
  void Awake() override { awakeSawHand = hand != nullptr; }
};

void RegisterWeapon(engine::ComponentRegistry& registry) {
  // The member's type decides what a path must lead to: for "hand" the object's Transform, for
  // "partner" a Weapon on that object, for "points" the objects themselves.
  registry.Register<Weapon>("Weapon", [](Weapon& w, const engine::FieldReader& f) {
    f.Read("damage", w.damage);
    f.Read("id", w.id);
    f.Read("tint", w.tint);
    f.ReadRef("hand", w.hand);
    f.ReadRef("partner", w.partner);
    f.ReadRefs("points", w.points);
  });
}

// The Weapon on LeftHand gives no fields; it is there so that "partner" has a component to find.
// The offsets on Body and RightHand add up to (0.5, 1, 0) from the root.
constexpr const char* kFighter = R"({
  "name": "Fighter",
  "components": [{ "type": "Weapon", "damage": 7.5, "id": "Glove01", "tint": "#ff8000",
                   "hand": "Body/RightHand", "partner": "Body/LeftHand", "points": [".", "Body"] }],
  "children": [
    { "name": "Body", "position": [0, 1, 0], "children": [
      { "name": "RightHand", "position": [0.5, 0, 0] },
      { "name": "LeftHand", "components": [{ "type": "Weapon" }] }
    ] }
  ]
})";

// Returns the error's text, or an empty string when both loading and instantiating succeed. Both
// are inside the try block, since a mistake may surface in either one.
std::string LoadError(TestWorld& world, const std::string& text, const std::string& file) {
  try {
    auto prefab = world.PrefabFromText(text, file);
    engine::Instantiate(*prefab);
  } catch (const engine::ContentError& e) {
    return e.what();
  }
  return "";
}

}  // namespace

TEST(Prefabs, FieldsAndReferencesInsideTheFileAreResolvedBeforeHooksRun) {
  TestWorld world;
  RegisterWeapon(world.Registry());
  auto prefab = world.PrefabFromText(kFighter);
  GameObject& a = engine::Instantiate(*prefab, {2, 0, 0}, engine::Rotation::Euler(0, 90, 0));
  Weapon* w = a.GetComponent<Weapon>();
  ASSERT_NE(w, nullptr);
  EXPECT_FLOAT_EQ(w->damage, 7.5f);
  EXPECT_EQ(w->id, "Glove01");
  // The green byte of #ff8000 is hexadecimal 80, or 128, so the channel is 128/255, about 0.502.
  EXPECT_NEAR(w->tint.g, 128.0f / 255.0f, 1e-6f);
  EXPECT_EQ(w->hand, &a.Find("Body/RightHand")->GetTransform());
  EXPECT_TRUE(w->awakeSawHand);
  EXPECT_EQ(w->partner.Get(), a.Find("Body/LeftHand")->GetComponent<Weapon>());
  EXPECT_EQ(w->points, (std::vector<GameObject*>{&a, a.Find("Body")}));
  // The hand sits 0.5 along x from the root's axis. A yaw of 90 degrees turns that into -0.5 along
  // z, and the root's position adds 2 to x, which gives x = 2 and z = -0.5.
  EXPECT_NEAR(w->hand->Position().x, 2.0f, 1e-4f);
  EXPECT_NEAR(w->hand->Position().z, -0.5f, 1e-4f);

  GameObject& b = engine::Instantiate(*prefab);
  EXPECT_NE(b.GetComponent<Weapon>()->hand, w->hand) << "each copy refers to its own objects";
}

struct BadContentCase {
  // Used as the test's name suffix, so letters, digits and underscores are the usable characters,
  // and no two cases may share one.
  const char* name;
  const char* text;
  const char* expected;  // what the one-line message must contain
};

class PrefabErrors : public ::testing::TestWithParam<BadContentCase> {};

TEST_P(PrefabErrors, AMistakeStopsTheLoadWithOneLineNamingFileAndPath) {
  TestWorld world;
  RegisterWeapon(world.Registry());
  std::string message = LoadError(world, GetParam().text, "prefabs/broken.json");
  // This also catches a load that raised no error, because the message is then empty.
  EXPECT_NE(message.find("prefabs/broken.json: "), std::string::npos) << message;
  EXPECT_NE(message.find(GetParam().expected), std::string::npos) << message;
  EXPECT_EQ(message.find('\n'), std::string::npos);
}

// Paths count from zero at every level: in BadChild the faulty component is the first one on the
// first child of the root's first child.
INSTANTIATE_TEST_SUITE_P(
    Cases, PrefabErrors,
    ::testing::Values(
        BadContentCase{"UnknownType", R"({"components":[{"type":"Blaster"}]})",
                       "/components/0/type: unknown component type 'Blaster'"},
        BadContentCase{"WrongKind", R"({"components":[{"type":"Weapon","damage":"lots"}]})",
                       "/components/0/damage: expected a number"},
        BadContentCase{"MissingTarget", R"({"components":[{"type":"Weapon","hand":"Nowhere"}]})",
                       "/components/0/hand: no object at path 'Nowhere'"},
        BadContentCase{"BadChild", R"({"children":[{"name":"A","children":[{"components":[{}]}]}]})",
                       "/children/0/children/0/components/0/type: is required"},
        BadContentCase{"BadJson", R"({"name": )", "invalid JSON"},
        BadContentCase{"UnknownLayer", R"({"layer":"Nope"})", "/layer: unknown layer 'Nope'"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Prefabs, AReferenceToAnObjectWithoutTheComponentIsAnError) {
  TestWorld world;
  RegisterWeapon(world.Registry());
  // X does exist but carries no Weapon, so the message must differ from the one for a path that
  // leads nowhere.
  std::string message = LoadError(world, R"({"components":[{"type":"Weapon","partner":"X"}],"children":[{"name":"X"}]})", "p.json");
  EXPECT_NE(message.find("object 'X' has no component of the referenced type"), std::string::npos) << message;
}

TEST(Prefabs, ASceneMayPlacePrefabInstancesWithOverrides) {
  TestWorld world;
  RegisterWeapon(world.Registry());
  // The scene refers to the prefab by path, so the text has to be on disk before the scene is
  // loaded.
  std::string prefabPath = world.WriteTempFile("Fighter.json", kFighter);
  // The instance replaces the prefab's name Fighter with Player and sets its own position. Spot
  // then reaches into it from the scene root under the new name, so the override must be in place
  // when that path is resolved.
  std::string scene = R"({"objects":[{"prefab":")" + prefabPath + R"(","name":"Player","position":[1,2,3]},
                                     {"name":"Spot","components":[{"type":"Weapon","hand":"Player/Body/RightHand"}]}]})";
  engine::Scene& s = world.LoadSceneText(scene, "Arena");
  GameObject* player = s.Find("Player");
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->GetTransform().Position(), engine::Vec3(1, 2, 3));
  // The prefab's own "Body/RightHand" is relative to the instance, not to the scene root, and must
  // still resolve when the prefab is nested in a scene.
  EXPECT_NE(player->GetComponent<Weapon>()->hand, nullptr);
  EXPECT_EQ(s.Find("Spot")->GetComponent<Weapon>()->hand, &player->Find("Body/RightHand")->GetTransform());
}

TEST(Prefabs, InactiveObjectsInAFileStayInactiveAndUnawoken) {
  TestWorld world;
  RegisterWeapon(world.Registry());
  auto prefab = world.PrefabFromText(R"({"name":"Box","children":[{"name":"Hidden","active":false,"components":[{"type":"Weapon"}]}]})");
  GameObject& box = engine::Instantiate(*prefab);
  // Find has to reach inactive children as well, or the checks below would have no object to look
  // at.
  GameObject* hidden = box.Find("Hidden");
  EXPECT_FALSE(hidden->ActiveSelf());
  EXPECT_FALSE(hidden->GetComponent<Weapon>()->IsActiveAndEnabled());
}

/*
 * Checks how SkinAbility::SetSkin turns a list of skin ids into visible mesh objects. Each id is
 * looked up in the catalogue, the object whose name equals the entry's NameObj is switched on, and
 * the other skin meshes go off, apart from those listed in IgnoreMeshs. The Dressing fixture tries
 * this on a small hand-built model with a five-entry catalogue, and the last test repeats it on
 * the fighter prefab with the catalogue loaded from content. The manager has to reach the ability
 * before SetSkin, because without it no id leads to a mesh.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/animation/AnimationSystem.h"
#include "engine/assets/Prefab.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderComponents.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "game/character/CharacterUnit.h"
#include "game/character/ability/AppearanceAttackComponents.h"
#include "game/character/ability/SkinAbility.h"
#include "game/core/EventManager.h"
#include "game/progression/save/SaveManager.h"
#include "game/progression/skins/SkinsManager.h"
#include "game/progression/skins/SkinsSaveData.h"
#include "tests/support/TestWorld.h"

using testing_support::TestWorld;
namespace ka = Kelvash::Character::Ability;
namespace ks = Kelvash::Skins;

namespace {

// The catalogue service over a memory store; dressing only reads the catalogue.
struct Catalogue {
  explicit Catalogue(ks::SkinsConfig c)
      : config(std::move(c)), save(store, Registry()), skins(bus, save, config) {}
  // The save manager is given its record types at construction, so the skins record is registered
  // here, before any member that uses the registry exists.
  static Kelvash::Save::SaveDataRegistry Registry() {
    Kelvash::Save::SaveDataRegistry r;
    r.AddProgress<ks::SkinsSaveData>();
    return r;
  }
  // The order of these fields matters: save is built from store, and skins from bus, save and
  // config, so each must be declared after what it uses. Destruction runs the other way and takes
  // skins down first.
  ks::SkinsConfig config;
  engine::MemoryKeyValueStore store;
  EventManager bus;
  Kelvash::Save::SaveManager save;
  ks::SkinsManager skins;
};

// Body has two entries, so one look can replace another of the same type. TailLost names
// Tail_Lost, an object that SetUp does not create, which gives the case of a skin without a mesh.
ks::SkinsConfig SmallCatalogue() {
  return ks::SkinsConfig::FromJson(nlohmann::json::parse(R"({
    "StringSkins": [
      {"IdSkin": "DefaultBody", "SkinType": "Body", "NameObj": "Body_Default"},
      {"IdSkin": "BodyGold", "SkinType": "Body", "NameObj": "Body_Gold"},
      {"IdSkin": "DefaultEye", "SkinType": "Eye", "NameObj": "Eye_Default"},
      {"IdSkin": "HeadCap", "SkinType": "Head", "NameObj": "Head_Cap"},
      {"IdSkin": "TailLost", "SkinType": "Tail", "NameObj": "Tail_Lost"}
    ],
    "RequiredSkinTypes": ["Body"], "EmptySkins": [], "TypeRaritySkinInfos": []
  })"), "dressing-catalogue");
}

struct DressCase {
  const char* name;
  std::vector<std::string> ids;
  std::set<std::string> shown;  // skin objects visible afterwards
};

// The TEST_F tests share this fixture with the TEST_P one, but must not call GetParam, which has a
// value only in a parameterised test.
class Dressing : public ::testing::TestWithParam<DressCase> {
 protected:
  TestWorld world;
  Catalogue catalogue{SmallCatalogue()};
  engine::GameObject* model = nullptr;
  ka::SkinAbility* skin = nullptr;
  std::vector<engine::GameObject*> parts;

  // Adds a named object with a renderer under the parent and records it in parts, the list that
  // ShownSkins and the checks walk. A mesh made any other way would escape them.
  engine::GameObject& Part(const std::string& name, engine::GameObject* parent, bool active = true) {
    engine::GameObject& g = engine::GameObject::Create(name, parent);
    g.AddComponent<engine::MeshRenderer>();
    g.SetActive(active);
    parts.push_back(&g);
    return g;
  }

  // Builds Model with Head, Body_Default and Body_Gold below it, Eye_Default and Head_Cap under
  // Head, and Shine under Body_Gold. Body_Gold and Head_Cap start switched off, so the tests see
  // SetSkin show parts as well as hide them.
  void SetUp() override {
    engine::GameObject& root = world.Spawn("Fighter");
    skin = &root.AddComponent<ka::SkinAbility>();
    model = &engine::GameObject::Create("Model", &root);
    engine::GameObject& head = Part("Head", model);
    engine::GameObject& body = Part("Body_Default", model);
    engine::GameObject& gold = Part("Body_Gold", model, false);
    engine::GameObject& shine = Part("Shine", &gold);
    Part("Eye_Default", &head);
    Part("Head_Cap", &head, false);
    (void)body;
    skin->ParentObject = model;
    // Head is the parent of the eye and the cap, and Shine is a trimming of the gold body. Neither
    // is named by a catalogue entry, so they stay on only because they are listed here.
    skin->IgnoreMeshs = {head.GetComponent<engine::MeshRenderer>(), shine.GetComponent<engine::MeshRenderer>()};
    skin->SetSkinsManager(&catalogue.skins);
  }
  // Reads each object's own switch, not its parents', so Shine counts as on even while Body_Gold
  // is off. Head and Shine are left out because they are checked separately.
  std::set<std::string> ShownSkins() const {
    std::set<std::string> shown;
    for (engine::GameObject* g : parts)
      if (g->ActiveSelf() && g->Name() != "Head" && g->Name() != "Shine") shown.insert(g->Name());
    return shown;
  }
};

}  // namespace

TEST_P(Dressing, OnlyTheMeshesNamedByTheSkinsNameObjAndTheIgnoredOnesStayVisible) {
  const DressCase& c = GetParam();
  skin->SetSkin(c.ids);
  EXPECT_EQ(ShownSkins(), c.shown);
  for (engine::GameObject* g : parts)
    if (g->Name() == "Head" || g->Name() == "Shine") EXPECT_TRUE(g->ActiveSelf()) << g->Name() << " is never switched off";
}

// The empty list must hide Body_Default and Eye_Default, which start visible. In the last row Nope
// has no catalogue entry and TailLost has no object, yet DefaultEye after them is shown, so a
// failed id does not end the pass.
INSTANTIATE_TEST_SUITE_P(
    Looks, Dressing,
    ::testing::Values(DressCase{"Nothing", {}, {}},
                      DressCase{"Defaults", {"DefaultBody", "DefaultEye"}, {"Body_Default", "Eye_Default"}},
                      DressCase{"HiddenPartsCanBeShown", {"BodyGold", "HeadCap"}, {"Body_Gold", "Head_Cap"}},
                      DressCase{"UnknownIdsAndMissingMeshesAreSkipped",
                                {"Nope", "TailLost", "", "DefaultEye"}, {"Eye_Default"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The second look names no Head skin, and Head_Cap still goes off: looks are not merged type by
// type.
TEST_F(Dressing, DressingAgainReplacesTheWholeLook) {
  skin->SetSkin({"BodyGold", "HeadCap"});
  skin->SetSkin({"DefaultBody"});
  EXPECT_EQ(ShownSkins(), (std::set<std::string>{"Body_Default"}));
}

// Body_Default starts visible and its id is valid, so an empty result shows that SetSkin hides the
// meshes even when it cannot look anything up.
TEST_F(Dressing, WithoutTheCatalogueEverySkinMeshIsHidden) {
  skin->SetSkinsManager(nullptr);
  skin->SetSkin({"DefaultBody"});
  EXPECT_TRUE(ShownSkins().empty());
}

// The shipped fighter model carries one mesh object for every catalogue skin, and
// dressing it in a look shows exactly the parts of that look.
TEST(FighterModel, EveryCatalogueSkinHasItsMeshAndALookShowsExactlyItsParts) {
  TestWorld world;
  // Component types go into the registry before the prefab is instantiated, since its components,
  // SkinAbility among them, are created from it.
  engine::RegisterRenderComponents(world.Registry());
  engine::AnimationSystem animation(world.GetEngine(), world.Assets());
  animation.RegisterComponents(world.Registry());
  Kelvash::Character::RegisterAppearanceAttackComponents(world.Registry());
  Catalogue catalogue{ks::SkinsConfig::FromContent(world.Assets())};

  engine::GameObject& visual = engine::Instantiate(*world.Assets().LoadPrefab("fighter/Visual"));
  auto* skin = visual.GetComponent<ka::SkinAbility>();
  ASSERT_NE(skin, nullptr);
  skin->SetSkinsManager(&catalogue.skins);
  std::vector<engine::MeshRenderer*> renderers;
  visual.GetComponentsInChildren<engine::MeshRenderer>(renderers, true);
  // Counting instead of finding makes a duplicate name fail the check just as a missing one does.
  auto objectsNamed = [&](const std::string& name) {
    return std::count_if(renderers.begin(), renderers.end(),
                         [&](engine::MeshRenderer* r) { return r->GetGameObject().Name() == name; });
  };
  // The backward walk takes an id only if no id already taken has its type. On the small catalogue
  // above it would take TailLost, HeadCap, DefaultEye and BodyGold, then pass over DefaultBody
  // because Body is filled.
  std::vector<std::string> look;
  std::set<std::string> lookNames;
  for (const ks::StringSkinData& entry : catalogue.config.StringSkins)
    EXPECT_EQ(objectsNamed(entry.NameObj), 1) << entry.NameObj;
  // A look of one skin per part: the last one the catalogue lists for each.
  for (auto it = catalogue.config.StringSkins.rbegin(); it != catalogue.config.StringSkins.rend(); ++it)
    if (std::find_if(look.begin(), look.end(), [&](const std::string& id) {
          return catalogue.skins.GetSkinType(id) == it->SkinType;
        }) == look.end()) {
      look.push_back(it->IdSkin);
      lookNames.insert(it->NameObj);
    }
  skin->SetSkin(look);
  std::set<std::string> catalogueNames;
  for (const ks::StringSkinData& entry : catalogue.config.StringSkins) catalogueNames.insert(entry.NameObj);
  for (engine::MeshRenderer* r : renderers) {
    const std::string& name = r->GetGameObject().Name();
    // Meshes that no catalogue entry names are not governed by the look, so this comparison skips
    // them.
    if (!catalogueNames.count(name)) continue;
    EXPECT_EQ(r->GetGameObject().ActiveSelf(), lookNames.count(name) == 1) << name;
  }
  // The bare rig (head, arms, hands, legs) and the parts' trimmings stay on.
  for (engine::MeshRenderer* r : skin->IgnoreMeshs) EXPECT_TRUE(r->GetGameObject().ActiveSelf()) << r->GetGameObject().Name();
}

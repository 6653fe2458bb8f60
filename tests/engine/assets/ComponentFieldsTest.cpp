/*
 * Checks that a ComponentFields table fills a component's members from content and reports a wrong
 * field by its path. RegisterGear builds the Gear table out of smaller tables for its base, a
 * member struct and a list row, and it must run before a prefab naming that type is loaded. One
 * test loads a fully written Gear next to a bare one and compares both with the text. The
 * parameterised test feeds in one bad field per case and reads the resulting message through
 * LoadError.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/ComponentFields.h"
#include "engine/assets/ContentError.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Ref.h"
#include "tests/support/TestWorld.h"

using engine::ComponentFields;
using engine::FieldReader;
using engine::GameObject;
using testing_support::TestWorld;

namespace {

// Its table is included through a member pointer, so "main" and "lit" are written directly in the
// Gear's node, beside "weight", with no nested object around them.
struct Colours {
  engine::Vec4 main{1.0f};
  std::vector<GameObject*> lit;
};

// One element of the "parts" array. A row that leaves out "object" keeps the null pointer.
struct Part {
  std::string slot;
  GameObject* object = nullptr;
};

struct BaseGear : engine::Component {
  float weight = 1.0f;
};

// A member of every kind a table tells apart, a property behind a setter, a shared
// part, a list of rows and a field read by a reader of the loader's own.
struct Gear final : BaseGear {
  engine::Transform* hand = nullptr;
  engine::Ref<Gear> partner;
  std::vector<GameObject*> points;
  engine::PrefabPtr spawn;
  std::vector<engine::PrefabPtr> drops;
  Colours colours;
  std::vector<Part> parts;
  int level = 0;
  // Counts setter calls, so a test can tell a level assigned once through the property from one
  // that was written directly or never touched.
  int levelSets = 0;
  std::string code = "none";

  int Level() const { return level; }
  void SetLevel(int v) {
    level = v;
    ++levelSets;
  }
};

// Codes are upper case: a reader of the loader's own checks it and fails on the field.
void ReadCode(const FieldReader& f, const char* key, std::string& out) {
  // An absent key must return before the check: the default "none" is lower case and would
  // otherwise be refused.
  if (!f.Read(key, out)) return;
  // An empty string passes, since there is no character to test; "ab" fails at its first letter.
  for (char c : out)
    if (c < 'A' || c > 'Z') f.Fail(key, "expected capital letters");
}

void RegisterGear(engine::ComponentRegistry& registry) {
  // The two Include forms differ in what they fill: the first applies the base's table to the Gear
  // itself, the second applies a table to the struct found through &Gear::colours. Rows of "parts"
  // get a table of their own, run once per array element.
  registry.Register<Gear>(
      "Gear", ComponentFields<Gear>()
                  .Include(ComponentFields<BaseGear>().Field("weight", &BaseGear::weight))
                  .Field("hand", &Gear::hand)
                  .Field("partner", &Gear::partner)
                  .Field("points", &Gear::points)
                  .Field("spawn", &Gear::spawn)
                  .Field("drops", &Gear::drops)
                  .Include(&Gear::colours, ComponentFields<Colours>()
                                               .Field("main", &Colours::main)
                                               .Field("lit", &Colours::lit))
                  .List("parts", &Gear::parts,
                        ComponentFields<Part>().Field("slot", &Part::slot).Field("object", &Part::object))
                  .Property("level", &Gear::Level, &Gear::SetLevel)
                  .Field("code", &Gear::code, ReadCode));
}

// Parsing and instantiating share one try block, so an error from either step is returned as text.
// An empty result means that the load succeeded; exceptions of other types pass through to the
// test.
std::string LoadError(TestWorld& world, const std::string& text) {
  try {
    engine::Instantiate(*world.PrefabFromText(text, "gear.json"));
  } catch (const engine::ContentError& e) {
    return e.what();
  }
  return "";
}

TEST(ComponentFields, EachRowReadsItsKeyByTheKindOfItsMember) {
  // Prefabs come from the content folder: one of a single file.
  const std::filesystem::path content =
      std::filesystem::temp_directory_path() / ("kelvash-fields-" + std::to_string(::getpid()));
  // The process id in the folder name keeps test processes running at the same time apart. The
  // folder has to exist first, because an ofstream does not create directories.
  std::filesystem::create_directories(content / "prefabs");
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before a load can read it.
  std::ofstream(content / "prefabs" / "Drop.json") << R"({"name": "Drop"})";
  TestWorld world(content.string());
  RegisterGear(world.Registry());
  const std::string drop = "Drop";
  // After splicing, "spawn" is "Drop" and "drops" is ["Drop", "Drop"], a name without folder or
  // extension that leads to prefabs/Drop.json. The Gear on Other gives nothing but its type: it
  // serves both as the target of "partner" and as the bare component checked at the end.
  const std::string text = R"({
    "components": [{ "type": "Gear", "weight": 2.5, "hand": "Hand", "partner": "Other", "points": [".", "Hand"],
                     "spawn": ")" + drop + R"(", "drops": [")" + drop + R"(", ")" + drop + R"("],
                     "main": "#ff0000", "lit": ["Other"],
                     "parts": [{ "slot": "left", "object": "Hand" }, { "slot": "right" }],
                     "level": 4, "code": "AB" }],
    "children": [{ "name": "Hand" }, { "name": "Other", "components": [{ "type": "Gear" }] }]
  })";
  GameObject& g = engine::Instantiate(*world.PrefabFromText(text, "gear.json"));
  const Gear& gear = *g.GetComponent<Gear>();
  GameObject* hand = g.Find("Hand");
  GameObject* other = g.Find("Other");

  EXPECT_FLOAT_EQ(gear.weight, 2.5f) << "a base's table reads into the component";
  EXPECT_EQ(gear.hand, &hand->GetTransform());
  EXPECT_EQ(gear.partner.Get(), other->GetComponent<Gear>());
  // The path "." is the root object that carries the component, and the list keeps the order of
  // the array.
  EXPECT_EQ(gear.points, (std::vector<GameObject*>{&g, hand}));
  ASSERT_NE(gear.spawn, nullptr);
  // Naming the same prefab three times has to give three equal pointers, not separately loaded
  // copies.
  EXPECT_EQ(gear.drops, (std::vector<engine::PrefabPtr>{gear.spawn, gear.spawn}));
  EXPECT_EQ(gear.colours.main, engine::Vec4(1.0f, 0.0f, 0.0f, 1.0f)) << "a member part reads from the same node";
  EXPECT_EQ(gear.colours.lit, std::vector<GameObject*>{other});
  ASSERT_EQ(gear.parts.size(), 2u);
  EXPECT_EQ(gear.parts[0].slot, "left");
  EXPECT_EQ(gear.parts[0].object, hand) << "references inside a row are resolved too";
  EXPECT_EQ(gear.parts[1].slot, "right");
  EXPECT_EQ(gear.parts[1].object, nullptr);
  EXPECT_EQ(gear.level, 4);
  EXPECT_EQ(gear.levelSets, 1);
  EXPECT_EQ(gear.code, "AB");

  // Absent keys leave every default, and a property's setter is not called for them.
  const Gear& bare = *other->GetComponent<Gear>();
  EXPECT_FLOAT_EQ(bare.weight, 1.0f);
  EXPECT_EQ(bare.hand, nullptr);
  EXPECT_EQ(bare.spawn, nullptr);
  EXPECT_TRUE(bare.parts.empty());
  EXPECT_EQ(bare.levelSets, 0);
  EXPECT_EQ(bare.code, "none");
  std::filesystem::remove_all(content);
}

struct BadGearCase {
  // Becomes the test's name suffix, so it must be unique and made of letters, digits or
  // underscores.
  const char* name;
  const char* component;  // the Gear's fields after its type
  const char* expected;   // what the one-line message must contain
};

class ComponentFieldsErrors : public ::testing::TestWithParam<BadGearCase> {};

TEST_P(ComponentFieldsErrors, AWrongFieldStopsTheLoadNamingItsPath) {
  TestWorld world;
  RegisterGear(world.Registry());
  const std::string message = LoadError(
      world, std::string(R"({"components": [{"type": "Gear", )") + GetParam().component + R"(}], "children": [{"name": "A"}]})");
  // A load that wrongly succeeds gives an empty message, in which no expected text can be found,
  // so that fails here too.
  EXPECT_NE(message.find(GetParam().expected), std::string::npos) << message;
}

// Indices in the expected paths count from zero. In RowFieldOfTheWrongKind the first row is valid
// and the second is not, so the path must say parts/1 and not parts/0.
INSTANTIATE_TEST_SUITE_P(
    Cases, ComponentFieldsErrors,
    ::testing::Values(BadGearCase{"ValueOfTheWrongKind", R"("weight": "heavy")", "/components/0/weight: expected a number"},
                      BadGearCase{"PropertyOfTheWrongKind", R"("level": "high")", "/components/0/level: expected an integer"},
                      BadGearCase{"ReferenceThatIsNoPath", R"("hand": 3)", "/components/0/hand: expected an object path"},
                      BadGearCase{"PartFieldOfTheWrongKind", R"("main": 7)", "/components/0/main: expected a colour"},
                      BadGearCase{"RowFieldOfTheWrongKind", R"("parts": [{"slot": "a"}, {"slot": 1}])",
                                  "/components/0/parts/1/slot: expected a string"},
                      BadGearCase{"ListThatIsNoArray", R"("parts": {"slot": "a"})", "/components/0/parts: expected an array"},
                      BadGearCase{"OwnReaderRefuses", R"("code": "ab")", "/components/0/code: expected capital letters"},
                      BadGearCase{"MissingPrefab", R"("spawn": "nowhere/Nothing")", "/components/0/spawn: prefab could not be loaded"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

// The match components' content fields: what a level file may set, and the one-line
// errors for values the match cannot run with.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/ContentError.h"
#include "engine/assets/Prefab.h"
#include "engine/render/Material.h"
#include "game/level/match/CameraTracking.h"
#include "game/level/match/MatchComponents.h"
#include "game/level/match/WallVisionHelper.h"
#include "tests/support/TestWorld.h"

namespace match_tests {
namespace {

// A content folder of one empty prefab, the fighter template a level controller names.
class MatchLoader : public ::testing::Test {
 protected:
  // Members are built in declaration order, _content before world, so the folder and its prefab
  // exist when world receives the path. Registration comes before any LoadError call because the
  // level texts name the match components by type.
  MatchLoader() : _content(MakeContent()), world(_content.string()) {
    Kelvash::Level::RegisterMatchComponents(world.Registry());
  }
  // This body runs before the members are destroyed, so the folder goes away while world is still
  // alive.
  ~MatchLoader() override { std::filesystem::remove_all(_content); }

  // Parsing and instantiating both sit inside the try, so a ContentError from either step comes
  // back as text. An empty result therefore means the level loaded; any other exception type
  // escapes and fails the test.
  std::string LoadError(const std::string& components) {
    try {
      engine::Instantiate(*world.PrefabFromText(Prefab(components), "level.json"));
    } catch (const engine::ContentError& e) {
      return e.what();
    }
    return "";
  }
  // The argument is pasted in as raw, comma-separated JSON objects, so the first component has
  // index 0 in the error paths. The children S0 to S2 are the objects that the StartPositions
  // entries refer to.
  static std::string Prefab(const std::string& components) {
    return R"({"components": [)" + components + R"(], "children": [{"name": "S0"}, {"name": "S1"}, {"name": "S2"}]})";
  }

 private:
  // Static because it runs in the initialiser list, before any member exists. The process id keeps
  // test binaries running at the same time out of each other's folder; within one process the
  // destructor clears it between tests.
  static std::filesystem::path MakeContent() {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("kelvash-match-loader-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "prefabs");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before anything can read it.
    std::ofstream(dir / "prefabs" / "Fighter.json") << R"({"name": "Fighter"})";
    return dir;
  }

  std::filesystem::path _content;

 protected:
  testing_support::TestWorld world;
};

// Covers both ways the see-through material gets its colour, with one load that sets the field and
// one that leaves it out. A shake strength of 0 is the lowest accepted value; the test below shows
// -1 being refused.
TEST_F(MatchLoader, TheRigsWallLayersBecomeAMaskAndTheSeeThroughMaterialTakesItsColourOrAFaintWhite) {
  engine::GameObject& root = engine::Instantiate(*world.PrefabFromText(
      Prefab(R"({"type": "CameraTracking", "invisibleWallLayer": ["Water", "UI"], "maxShakeStrength": 0},
                {"type": "WallVisionHelper", "invisibleMaterial": "#ff000080"})"),
      "level.json"));
  const auto& rig = *root.GetComponent<Kelvash::CameraTracking>();
  // Each layer name sets one bit: Water is bit 4 (16) and UI is bit 5 (32), so the mask is 48.
  EXPECT_EQ(rig.invisibleWallLayer, (1u << 4) | (1u << 5));
  EXPECT_FLOAT_EQ(rig.maxShakeStrength, 0.0f) << "no shake is allowed";
  const auto& tinted = *root.GetComponent<Kelvash::WallVisionHelper>();
  ASSERT_NE(tinted.invisibleMaterial, nullptr);
  EXPECT_NEAR(tinted.invisibleMaterial->Color().r, 1.0f, 1e-6f);
  EXPECT_NEAR(tinted.invisibleMaterial->Color().g, 0.0f, 1e-6f);
  // The last pair of hex digits is the alpha: 80 is 128 out of 255, about 0.5.
  EXPECT_NEAR(tinted.invisibleMaterial->Color().a, 128.0f / 255.0f, 1e-6f);

  engine::GameObject& plain =
      engine::Instantiate(*world.PrefabFromText(Prefab(R"({"type": "WallVisionHelper"})"), "level.json"));
  const auto& white = *plain.GetComponent<Kelvash::WallVisionHelper>();
  ASSERT_NE(white.invisibleMaterial, nullptr) << "every helper gets a material of its own";
  EXPECT_EQ(white.invisibleMaterial->Color(), engine::Vec4(1.0f, 1.0f, 1.0f, 0.3f));
}

// Every row is loaded as a level of its own and must fail with a message that holds both the JSON
// path of the field and the rule it broke.
TEST_F(MatchLoader, AValueTheMatchCannotRunWithStopsTheLoadNamingItsField) {
  // Left open after the last comma, so a row adds just the field under test and the closing brace.
  const std::string controller = R"({"type": "LevelController", "CharObject": "Fighter", "StartPositions": ["S0", "S1", "S2"], )";
  struct Case {
    const char* name;
    std::string components;
    const char* expected;
  };
  // The two BackAnim rows hit one shared check that reports at MaxTime: 5 and 2 are out of order,
  // while a lone MinTime of -1 breaks the lower bound. That is why the second row names a field it
  // never sets.
  const Case cases[] = {
      {"no fighter template", R"({"type": "LevelController", "StartPositions": ["S0", "S1"]})",
       "/components/0/CharObject: is required (the fighter template)"},
      {"a single fighter", controller + R"("MaxChar": 1})", "/components/0/MaxChar: must be at least 2 (the player and one bot)"},
      {"a negative respawn delay", controller + R"("TimeDead": -0.5})", "/components/0/TimeDead: must not be negative"},
      {"one start position", R"({"type": "LevelController", "CharObject": "Fighter", "StartPositions": ["S0"]})",
       "/components/0/StartPositions: a level needs at least two start positions (the player's and a bot's)"},
      {"a start position that is no path", R"({"type": "LevelController", "CharObject": "Fighter", "StartPositions": ["S0", 4]})",
       "/components/0/StartPositions: expected an array of object paths"},
      {"an unknown wall layer", R"({"type": "CameraTracking", "invisibleWallLayer": ["Water", "Nowhere"]})",
       "/components/0/invisibleWallLayer: unknown layer 'Nowhere'"},
      {"a negative shake", R"({"type": "CameraTracking", "maxShakeStrength": -1})",
       "/components/0/maxShakeStrength: must not be negative"},
      {"a camera that is no path", R"({"type": "CameraTracking", "cameraThis": 3})",
       "/components/0/cameraThis: expected an object path"},
      {"a colour that is none", R"({"type": "WallVisionHelper", "invisibleMaterial": "red"})",
       "/components/0/invisibleMaterial: expected a colour"},
      {"the back's times crossed", R"({"type": "BackAnim", "MinTime": 5, "MaxTime": 2})",
       "/components/0/MaxTime: needs 0 <= MinTime <= MaxTime"},
      {"the back's times below zero", R"({"type": "BackAnim", "MinTime": -1})", "/components/0/MaxTime: needs 0 <= MinTime <= MaxTime"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string message = LoadError(c.components);
    // A substring match leaves room for other text around the expected part. A level that loads by
    // mistake yields an empty message, which also fails here.
    EXPECT_NE(message.find(c.expected), std::string::npos) << message;
  }
}

// Four fighters for three positions is accepted with a log entry, unlike fewer than two positions,
// which stops the load in the test above.
TEST_F(MatchLoader, TooFewStartPositionsForTheFightersIsOnlyLogged) {
  const std::string message = LoadError(
      R"({"type": "LevelController", "CharObject": "Fighter", "StartPositions": ["S0", "S1", "S2"], "MaxChar": 4})");
  EXPECT_EQ(message, "") << "the match places as many fighters as it has positions";
  EXPECT_TRUE(world.Logs().Contains("Start Points less then Max Characters"));
}

}  // namespace
}  // namespace match_tests

// What a person sees when the command line or a content file is wrong: exactly one
// line and a fixed exit code (2 for the command line, 1 for content), never an
// abort and never the JSON library's internal tags.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "GameRun.h"

namespace fs = std::filesystem;

namespace {

// One bad command line and the complete output it must produce.
struct UsageCase {
  const char* args;
  const char* line;  // the whole line, without its line break
};

// Output is compared whole, stdout and stderr together, so an extra log line fails a case just as
// a changed word does. The numeric cases sit just outside their ranges where that matters:
// 4294967296 is one more than the largest seed, and 0 matches is one less than the fewest.
TEST(CommandLineErrors, EachEndsWithOneReadableLineAndExitCodeTwo) {
  // This folder exists but has no scenes in it, unlike the /nonexistent path in the table, so it
  // reaches a different message. Its name is known only at run time, which is why the case stands
  // after the loop.
  const std::string emptyDir = e2e::TempDir();
  const UsageCase cases[] = {
      {"--frames -1", "kelvash: --frames: must be a whole number from 0 to 100000000, not '-1' (see --help)"},
      {"--frames 2.5", "kelvash: --frames: must be a whole number from 0 to 100000000, not '2.5' (see --help)"},
      {"--seed 4294967296", "kelvash: --seed: must be a whole number from 0 to 4294967295, not '4294967296' (see --help)"},
      {"--width 100", "kelvash: --width: must be a whole number from 160 to 7680, not '100' (see --help)"},
      {"--log-level loud",
       "kelvash: --log-level: must be one of info, warning, error, exception, none, not 'loud' (see --help)"},
      {"--frames", "kelvash: --frames: needs a value (see --help)"},
      {"--bogus", "kelvash: The following argument was not expected: --bogus (see --help)"},
      {"--headless --scene NoSuchScene",
       "kelvash: --scene: 'NoSuchScene' is neither a scene in content/scenes nor a scene file"},
      {"--content-dir /nonexistent/kelvash", "kelvash: --content-dir: '/nonexistent/kelvash' is not a folder"},
      {"--headless --matches 0", "kelvash: --matches: must be a whole number from 1 to 100000, not '0' (see --help)"},
      {"--headless --level nowhere",
       "kelvash: --level: 'nowhere' is neither a level in content/scenes nor 'random'"},
      // Refused before the first match, not after a batch of them.
      {"--headless --matches 50 --report /nonexistent/kelvash/r.json",
       "kelvash: --report: cannot write '/nonexistent/kelvash/r.json': its folder does not exist or is not writable"},
  };
  for (const UsageCase& c : cases) {
    // Adds the arguments to a failure's message, since every case fails on the same two lines.
    SCOPED_TRACE(c.args);
    e2e::RunResult r = e2e::RunGame(c.args);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.output, std::string(c.line) + "\n");
  }
  e2e::RunResult empty = e2e::RunGame("--headless --content-dir " + emptyDir);
  EXPECT_EQ(empty.exitCode, 2);
  EXPECT_EQ(empty.output, "kelvash: --content-dir: '" + emptyDir + "' holds no game content (no scenes folder)\n");
  fs::remove_all(emptyDir);
}

// Only the start of the version line is compared, so a new version number does not break the test.
TEST(CommandLine, VersionAndHelpExitZeroAndHelpSaysWhatFramesZeroMeans) {
  e2e::RunResult version = e2e::RunGame("--version");
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_TRUE(version.output.starts_with("kelvash ")) << version.output;
  e2e::RunResult help = e2e::RunGame("--help");
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.output.find("0: until the match or the window ends"), std::string::npos) << help.output;
}

// One content file to replace and the line the game must then print. An empty `line` skips the
// exact comparison; the test then looks for a fragment of the message, chosen by `name`.
struct ContentCase {
  const char* name;
  const char* file;  // relative to content/
  std::string text;
  const char* scene;  // --scene, or empty for the first scene
  std::string line;   // the whole line; "<dir>" stands for the content folder
};

// Builds a scene of `levels` objects, each the only child of the one before; Nested(2) gives
// {"objects":[{"name":"N","children":[{"name":"N","children":[]}]}]}. Each level adds two levels
// of JSON, an object and an array, so Nested(70) is 142 deep: past the limit of 64 objects but
// under the JSON limit of 256, which would otherwise answer first.
std::string Nested(int levels) {
  std::string text = R"({"objects":[)";
  for (int i = 0; i < levels; ++i) text += R"({"name":"N","children":[)";
  for (int i = 0; i < levels; ++i) text += "]}";
  return text + "]}";
}

// Names layers 6 and 8 only, so a pair with layer 30 is in range yet unnamed. `members` must not
// be empty, because a comma comes before it.
std::string LayersWith(const std::string& members) {
  return R"({"layers":{"6":"Fighter","8":"Tile"},)" + members + "}";
}

// Several numbers are picked to pass a careless conversion. 4294967302 is 2^32 + 6, so cut to 32
// bits it would become 6, a valid layer; 1e300 fits a double but not a float, while 1e400 does not
// fit a double and already fails in the JSON parser. Expected lines with "<dir>" carry the content
// folder's full path, the others start at the path inside it.
TEST(ContentErrors, EachEndsWithOneLineNamingFileAndPathAndExitCodeOne) {
  const ContentCase cases[] = {
      {"LayersNotJson", "physics/layers.json", "{", "",
       "<dir>/physics/layers.json: /: invalid JSON (parse error at line 1, column 2: syntax error while parsing "
       "object key - unexpected end of input; expected string literal)"},
      {"LayerNumberOutOfRange", "physics/layers.json", R"({"layers":{"40":"X"}})", "",
       "physics/layers.json: /layers/40: a layer number must be 0 to 31"},
      {"LayerNumberBeyondDouble", "physics/layers.json", R"({"gravity":[0,1e400,0]})", "",
       "<dir>/physics/layers.json: /: invalid JSON (number overflow parsing '1e400')"},
      {"GravityBeyondFloat", "physics/layers.json", R"({"gravity":[0,1e300,0]})", "",
       "physics/layers.json: /gravity: expected an array of 3 finite numbers"},
      {"PairNamesUnnamedLayer", "physics/layers.json", LayersWith(R"("ignoreCollisions":[[6,30]])"), "",
       "physics/layers.json: /ignoreCollisions/0/1: layer 30 has no name in this file"},
      {"PairLayerWraps", "physics/layers.json", LayersWith(R"("ignoreCollisions":[[6,4294967302]])"), "",
       "physics/layers.json: /ignoreCollisions/0/1: a layer number must be 0 to 31"},
      {"ObjectLayerWraps", "scenes/T.json", R"({"objects":[{"name":"A","layer":4294967302}]})", "T",
       "<dir>/scenes/T.json: /objects/0/layer: expected a layer name or a layer number 0 to 31"},
      {"ObjectLayerUnnamed", "scenes/T.json", R"({"objects":[{"name":"A","layer":20}]})", "T",
       "<dir>/scenes/T.json: /objects/0/layer: layer 20 has no name in physics/layers.json"},
      {"ObjectsTooDeep", "scenes/T.json", Nested(70), "T", ""},
      {"JsonTooDeep", "scenes/T.json", std::string(100000, '[') + std::string(100000, ']'), "T",
       "<dir>/scenes/T.json: /: JSON nested 100000 levels deep (limit 256)"},
      {"PrefabNamesItself", "prefabs/Loop.json", R"({"name":"Loop","prefab":"Loop"})", "Sandbox", ""},
      // Found by the fuzzer: the time services' reader named neither the file nor the member.
      {"TimeServiceEntryIncomplete", "progression/time_services.json",
       R"({"Services":[{"URL":"https://time.example.org/now","FieldDateTime":"t"}]})", "",
       "progression/time_services.json: /Services/0/FieldError: needs a non-empty text"},
      {"SkinsCatalogueEmpty", "progression/skins.json",
       R"({"StringSkins": [], "RequiredSkinTypes": [], "EmptySkins": [], "TypeRaritySkinInfos": []})", "",
       "progression/skins.json: /StringSkins: the catalogue needs at least one skin"},
  };
  for (const ContentCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own full copy of the content, removed at the end of the iteration, so one
    // broken file cannot affect the next case.
    e2e::BrokenContent content;
    content.Write(c.file, c.text);
    // The scene is replaced too, so that it uses the prefab under test; the loop is met when that
    // prefab is built.
    if (std::string(c.name) == "PrefabNamesItself")
      content.Write("scenes/Sandbox.json", R"({"objects":[{"prefab":"Loop"}]})");
    std::string args = "--headless --frames 3 --content-dir " + content.Dir();
    // An empty scene name leaves the flag out, and the game picks the scene itself.
    if (*c.scene) args += std::string(" --scene ") + c.scene;
    e2e::RunResult r = e2e::RunGame(args);
    EXPECT_EQ(r.exitCode, 1);
    // A failure here ends the whole test, so the cases after it do not run.
    ASSERT_FALSE(r.output.empty());
    EXPECT_EQ(r.output.find('\n'), r.output.size() - 1) << "exactly one line: " << r.output;
    // Guards the cases without an exact line as well, where a leaked library tag would otherwise
    // go unnoticed.
    EXPECT_EQ(r.output.find("[json.exception"), std::string::npos) << r.output;
    if (!c.line.empty()) {
      std::string line = c.line;
      // 5 is the length of "<dir>". The folder has a new name in each run, so it is filled in on a
      // copy of the expected line.
      if (line.starts_with("<dir>")) line.replace(0, 5, content.Dir());
      EXPECT_EQ(r.output, line + "\n");
    }
    // The exact line is left open for this case and the next; only the reason for the refusal is
    // checked.
    if (std::string(c.name) == "ObjectsTooDeep") {
      EXPECT_NE(r.output.find("objects nested deeper than 64 levels"), std::string::npos) << r.output;
    }
    if (std::string(c.name) == "PrefabNamesItself") {
      EXPECT_NE(r.output.find("contains itself"), std::string::npos) << r.output;
    }
  }
}

}  // namespace

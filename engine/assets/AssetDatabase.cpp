/*
 * Turns JSON from the content folder into prefabs and scenes. Text passes through
 * ParseContentJson, which reports failures as ContentError with the file's name. Prefab references
 * are first resolved to a path, then loaded and shared through a cache, while a scene file is
 * parsed again for each build. The scene builder creates all objects, then resolves their
 * references, and only then hands the roots to the scene.
 */
#include "engine/assets/AssetDatabase.h"

#include <algorithm>
#include <filesystem>

#include "engine/assets/ContentError.h"
#include "engine/assets/ContentPaths.h"
#include "engine/assets/ContentSource.h"
#include "engine/assets/LoadContext.h"
#include "engine/assets/ObjectBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/storage/SafeJson.h"

namespace fs = std::filesystem;

namespace engine {

using nlohmann::json;

std::string JsonErrorText(const std::exception& e) {
  // "[json.exception.parse_error.101] parse error at line 1 ..." → "parse error at line 1 ..."
  std::string_view text = e.what();
  // Text without the tag, or with no closing bracket, is returned whole.
  if (text.starts_with("[json.exception.")) {
    const size_t close = text.find("] ");
    if (close != std::string_view::npos) text.remove_prefix(close + 2);
  }
  return std::string(text);
}

json ParseContentJson(std::string_view text, const std::string& file) {
  // Checked before parsing: printing or copying a very deep value recurses.
  const int depth = SafeJson::NestingDepth(text);
  // The limit itself is allowed: 256 levels parse, 257 throw.
  if (depth > kMaxContentJsonDepth)
    throw ContentError(file, "", "JSON nested " + std::to_string(depth) + " levels deep (limit " +
                                     std::to_string(kMaxContentJsonDepth) + ")");
  try {
    return json::parse(text.begin(), text.end());
  } catch (const json::exception& e) {
    // parse_error, and out_of_range for numbers no double holds (1e400).
    throw ContentError(file, "", "invalid JSON (" + JsonErrorText(e) + ")");
  }
}

// Reads content/scenes/<name>.json (or a given path) into a scene.
class AssetDatabase::SceneFileBuilder final : public SceneBuilder {
 public:
  explicit SceneFileBuilder(AssetDatabase& db) : _db(db) {}

  // Returns an empty string when nothing matches. Something that looks like a path is tried as
  // given; a bare name such as "Menu" goes to scenes/Menu.json in the content folder before a file
  // of that name in the working directory. Filesystem errors count as no match.
  std::string Resolve(std::string_view nameOrPath) const override {
    std::error_code ec;
    if (nameOrPath.empty() || nameOrPath.find('\0') != std::string_view::npos) return {};
    fs::path given(nameOrPath);
    const bool looksLikePath = given.extension() == ".json" || given.has_parent_path();
    if (looksLikePath && fs::is_regular_file(given, ec)) return given.string();
    fs::path named = fs::path(_db.ContentDir()) / "scenes" / (std::string(nameOrPath) + ".json");
    if (!given.has_parent_path() && fs::is_regular_file(named, ec)) return named.string();
    // Any other existing file is a scene file too; reading it says what is wrong with it.
    if (fs::is_regular_file(given, ec)) return given.string();
    return {};
  }

  // The scene is touched only by the last line, so a file that throws part way adds nothing to it
  // and the objects built so far are destroyed with `built`.
  void Build(Scene& scene, const std::string& path) override {
    auto document = std::make_shared<json>(_db.ParseFile(path));
    json& root = *document;
    if (!root.is_object() || !root.contains("objects") || !root["objects"].is_array())
      throw ContentError(path, "/objects", "a scene needs an array of objects");
    LoadContext context(_db, path, true);
    auto file = std::make_shared<ContentFile>();
    // Shares ownership of the parsed document with the content file, which CloneObject later uses
    // to build copies.
    file->document = document;
    file->file = path;
    file->database = &_db;
    file->sceneMode = true;
    context.SetSource(std::move(file));
    std::vector<std::unique_ptr<GameObject>> built;
    const json& objects = root["objects"];
    for (size_t i = 0; i < objects.size(); ++i) {
      // The index becomes part of the JSON path, so the third object is reported as /objects/2.
      built.push_back(BuildObject(objects[i], "/objects/" + std::to_string(i), context));
      context.AddRoot(*built.back());
    }
    // Waits until every root is built and registered, so an object may refer to one that comes
    // later in the file.
    context.ResolveAll();
    scene.AddRoots(std::move(built));
  }

 private:
  AssetDatabase& _db;
};

// The builder receives *this before construction has finished, which works because its constructor
// only stores the reference.
AssetDatabase::AssetDatabase(std::string contentDir)
    : _contentDir(std::move(contentDir)), _sceneBuilder(std::make_unique<SceneFileBuilder>(*this)) {}

// Defined here because the header only declares SceneFileBuilder, and unique_ptr needs the
// complete type to delete it.
AssetDatabase::~AssetDatabase() = default;

std::string AssetDatabase::ContentPath(std::string_view relativePath) const {
  return (fs::path(_contentDir) / fs::path(relativePath)).string();
}

// A folder, or a path that cannot be queried, counts as not existing.
bool AssetDatabase::ContentExists(std::string_view relativePath) const {
  std::error_code ec;
  return fs::is_regular_file(ContentPath(relativePath), ec);
}

json AssetDatabase::ParseFile(const std::string& path) const { return ParseContentJson(ReadContentFile(path), path); }

json AssetDatabase::LoadJson(std::string_view relativePath) const { return ParseFile(ContentPath(relativePath)); }

namespace {
// Whether `path` lies inside `root` once both are made absolute, ".." and symlinks resolved.
bool IsInside(const fs::path& path, const fs::path& root) {
  std::error_code ec;
  const fs::path p = fs::weakly_canonical(fs::absolute(path, ec), ec);
  const fs::path r = fs::weakly_canonical(fs::absolute(root, ec), ec);
  if (ec || r.empty()) return false;
  // Compares whole path components rather than characters, so content2 is not taken to be inside
  // content.
  auto [rootEnd, pathAt] = std::mismatch(r.begin(), r.end(), p.begin(), p.end());
  // A root written with a trailing slash ends in an empty component, which the path need not
  // match. The root itself counts as inside.
  return rootEnd == r.end() || (std::next(rootEnd) == r.end() && rootEnd->empty());
}
}  // namespace

// The extension decides the form: "fighters/Fighter" is a name under prefabs, while anything
// ending in .json is a file path. This only computes the path; the caller checks that the file
// exists.
std::string AssetDatabase::ResolvePrefabPath(std::string_view ref, const std::string& referringFile) const {
  const std::string given(ref);
  if (ref.empty()) throw ContentError(given, "", "a prefab name is empty");
  if (ref.find('\0') != std::string_view::npos)
    throw ContentError(std::string(ref.substr(0, ref.find('\0'))), "", "a prefab name holds a NUL character");
  fs::path path(given);
  if (path.extension() != ".json") {
    // A name: content/prefabs/<name>.json, never anywhere else.
    for (const fs::path& part : path)
      if (part == "..") throw ContentError(given, "", "a prefab name may not climb out of content/prefabs");
    if (path.is_absolute()) throw ContentError(given, "", "a prefab name is relative to content/prefabs");
    return ContentPath("prefabs/" + given + ".json");
  }
  // A file: inside the content folder, or beside the file that names it.
  const fs::path referrerDir = referringFile.empty() ? fs::path() : fs::path(referringFile).parent_path();
  // A relative path starts at the referring file's folder. Without a referrer it stays relative to
  // the working directory.
  if (path.is_relative() && !referrerDir.empty()) path = referrerDir / path;
  if (IsInside(path, _contentDir) || (!referrerDir.empty() && IsInside(path, referrerDir))) return path.string();
  throw ContentError(given, "", "a prefab file must lie inside the content folder");
}

PrefabPtr AssetDatabase::LoadPrefab(std::string_view nameOrPath) { return LoadPrefabFrom(nameOrPath, ""); }

PrefabPtr AssetDatabase::LoadPrefabFrom(std::string_view ref, const std::string& referringFile) {
  // Only names may be looked up directly. The same relative .json reference can mean different
  // files in different folders, so it has to be resolved first.
  if (auto it = _prefabs.find(ref); it != _prefabs.end() && fs::path(ref).extension() != ".json") return it->second;
  const std::string path = ResolvePrefabPath(ref, referringFile);
  if (auto it = _prefabs.find(path); it != _prefabs.end()) return it->second;
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) throw ContentError(path, "", "prefab file not found");
  // Parsed and built before anything is cached, so a failed load leaves no entry and a later call
  // tries again.
  auto prefab = std::make_shared<const Prefab>(*this, path, ParseFile(path));
  _prefabs.emplace(path, prefab);
  // A name gets a second key to the same prefab, so the next lookup skips path resolution.
  if (fs::path(ref).extension() != ".json") _prefabs.emplace(std::string(ref), prefab);
  return prefab;
}

// The result is not cached, so each call gives a separate prefab. Parsing comes first because
// virtualPath is moved away afterwards.
PrefabPtr AssetDatabase::PrefabFromText(std::string_view text, std::string virtualPath) {
  json root = ParseContentJson(text, virtualPath);
  return std::make_shared<const Prefab>(*this, std::move(virtualPath), std::move(root));
}

// The manager gets a plain pointer while this database keeps ownership, so the database must
// outlive the manager's use of it.
void AssetDatabase::InstallSceneBuilder(SceneManager& scenes) { scenes.SetBuilder(_sceneBuilder.get()); }
SceneBuilder& AssetDatabase::GetSceneBuilder() { return *_sceneBuilder; }

}  // namespace engine

#include "engine/assets/AssetDatabase.h"

#include <filesystem>

#include "engine/assets/ContentError.h"
#include "engine/assets/ContentPaths.h"
#include "engine/assets/ContentSource.h"
#include "engine/assets/LoadContext.h"
#include "engine/assets/ObjectBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace fs = std::filesystem;

namespace engine {

using nlohmann::json;

json ParseContentJson(std::string_view text, const std::string& file) {
  try {
    return json::parse(text.begin(), text.end());
  } catch (const json::parse_error& e) {
    throw ContentError(file, "", std::string("invalid JSON (") + e.what() + ")");
  }
}

// Reads content/scenes/<name>.json (or a given path) into a scene.
class AssetDatabase::SceneFileBuilder final : public SceneBuilder {
 public:
  explicit SceneFileBuilder(AssetDatabase& db) : _db(db) {}

  std::string Resolve(std::string_view nameOrPath) const override {
    std::error_code ec;
    fs::path given(nameOrPath);
    if (given.extension() == ".json" && fs::is_regular_file(given, ec)) return given.string();
    fs::path named = fs::path(_db.ContentDir()) / "scenes" / (std::string(nameOrPath) + ".json");
    if (!nameOrPath.empty() && fs::is_regular_file(named, ec)) return named.string();
    return {};
  }

  void Build(Scene& scene, const std::string& path) override {
    auto document = std::make_shared<json>(_db.ParseFile(path));
    json& root = *document;
    if (!root.is_object() || !root.contains("objects") || !root["objects"].is_array())
      throw ContentError(path, "/objects", "a scene needs an array of objects");
    LoadContext context(_db, path, true);
    auto file = std::make_shared<ContentFile>();
    file->document = document;
    file->file = path;
    file->database = &_db;
    file->sceneMode = true;
    context.SetSource(std::move(file));
    std::vector<std::unique_ptr<GameObject>> built;
    const json& objects = root["objects"];
    for (size_t i = 0; i < objects.size(); ++i) {
      built.push_back(BuildObject(objects[i], "/objects/" + std::to_string(i), context));
      context.AddRoot(*built.back());
    }
    context.ResolveAll();
    scene.AddRoots(std::move(built));
  }

 private:
  AssetDatabase& _db;
};

AssetDatabase::AssetDatabase(std::string contentDir)
    : _contentDir(std::move(contentDir)), _sceneBuilder(std::make_unique<SceneFileBuilder>(*this)) {}

AssetDatabase::~AssetDatabase() = default;

std::string AssetDatabase::ContentPath(std::string_view relativePath) const {
  return (fs::path(_contentDir) / fs::path(relativePath)).string();
}

bool AssetDatabase::ContentExists(std::string_view relativePath) const {
  std::error_code ec;
  return fs::is_regular_file(ContentPath(relativePath), ec);
}

json AssetDatabase::ParseFile(const std::string& path) const { return ParseContentJson(ReadContentFile(path), path); }

json AssetDatabase::LoadJson(std::string_view relativePath) const { return ParseFile(ContentPath(relativePath)); }

PrefabPtr AssetDatabase::LoadPrefab(std::string_view nameOrPath) {
  if (auto it = _prefabs.find(nameOrPath); it != _prefabs.end()) return it->second;
  std::string path(nameOrPath);
  if (fs::path(path).extension() != ".json") path = ContentPath("prefabs/" + path + ".json");
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) throw ContentError(path, "", "prefab file not found");
  auto prefab = std::make_shared<const Prefab>(*this, path, ParseFile(path));
  _prefabs.emplace(std::string(nameOrPath), prefab);
  return prefab;
}

PrefabPtr AssetDatabase::PrefabFromText(std::string_view text, std::string virtualPath) {
  json root = ParseContentJson(text, virtualPath);
  return std::make_shared<const Prefab>(*this, std::move(virtualPath), std::move(root));
}

void AssetDatabase::InstallSceneBuilder(SceneManager& scenes) { scenes.SetBuilder(_sceneBuilder.get()); }
SceneBuilder& AssetDatabase::GetSceneBuilder() { return *_sceneBuilder; }

}  // namespace engine

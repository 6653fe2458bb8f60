#pragma once
// The content folder as the engine sees it: component types, prefabs (loaded once
// and cached), scene files, and JSON settings files.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Prefab.h"
#include "engine/core/SceneManager.h"

namespace engine {

class AssetDatabase {
 public:
  explicit AssetDatabase(std::string contentDir);
  ~AssetDatabase();
  AssetDatabase(const AssetDatabase&) = delete;
  AssetDatabase& operator=(const AssetDatabase&) = delete;

  const std::string& ContentDir() const { return _contentDir; }
  ComponentRegistry& Registry() { return _registry; }

  /// "fighters/Fighter" → content/prefabs/fighters/Fighter.json, or a path to a .json file.
  /// Throws ContentError when the file is missing or malformed.
  PrefabPtr LoadPrefab(std::string_view nameOrPath);
  /// A prefab named in `referringFile`: a name as above, or a .json path (relative
  /// to that file's folder) that lies inside the content folder or that folder.
  /// Names with NUL characters or ".." parts, and files elsewhere, are refused.
  PrefabPtr LoadPrefabFrom(std::string_view ref, const std::string& referringFile);
  /// A prefab from text (tests, tools); `virtualPath` names it in errors.
  PrefabPtr PrefabFromText(std::string_view text, std::string virtualPath);

  /// Parses content/<relativePath>; throws ContentError naming the file.
  nlohmann::json LoadJson(std::string_view relativePath) const;
  std::string ContentPath(std::string_view relativePath) const;
  bool ContentExists(std::string_view relativePath) const;

  /// Makes the scene manager read scene files through this database.
  void InstallSceneBuilder(SceneManager& scenes);
  SceneBuilder& GetSceneBuilder();

 private:
  class SceneFileBuilder;

  nlohmann::json ParseFile(const std::string& path) const;
  std::string ResolvePrefabPath(std::string_view ref, const std::string& referringFile) const;

  std::string _contentDir;
  ComponentRegistry _registry;
  std::map<std::string, PrefabPtr, std::less<>> _prefabs;
  std::unique_ptr<SceneFileBuilder> _sceneBuilder;
};

/// Deepest nesting of arrays and objects a content file may have (the game's own
/// files stay below 16).
inline constexpr int kMaxContentJsonDepth = 256;

/// Parses JSON text; throws ContentError naming `file` with the parser's position.
nlohmann::json ParseContentJson(std::string_view text, const std::string& file);
/// The JSON library's message without its internal tag ("[json.exception.…] ").
std::string JsonErrorText(const std::exception& e);

}  // namespace engine

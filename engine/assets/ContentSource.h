#pragma once
// Where an object built from content came from: its JSON node inside the file's
// parsed document. The loader attaches one to every object it builds, so that a
// live object can be built again as a copy (CloneObject) with the same fields,
// components and children.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {

class AssetDatabase;

/// One loaded file, shared by every object built from it.
struct ContentFile {
  std::shared_ptr<const nlohmann::json> document;  // keeps the nodes alive
  std::string file;
  AssetDatabase* database = nullptr;
  /// Scene files name references from a root object; prefabs from their own root.
  bool sceneMode = false;
  /// The built prefab copy its references are relative to (prefab files only).
  Ref<GameObject> root;
};

struct ContentSource {
  std::shared_ptr<ContentFile> file;
  const nlohmann::json* node = nullptr;
  std::string jsonPath;
  /// The object's path as references in its file name it ("" for a prefab's root).
  std::string objectPath;

  static const ContentSource* Of(const GameObject& object) {
    return static_cast<const ContentSource*>(object.ContentSource().get());
  }
};

}  // namespace engine

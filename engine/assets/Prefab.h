#pragma once
// A prefab: a tree of objects with components and fields, kept as its parsed JSON
// and built afresh by Instantiate.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/math/Math.h"

namespace engine {

class AssetDatabase;
class GameObject;

class Prefab : public std::enable_shared_from_this<Prefab> {
 public:
  Prefab(AssetDatabase& database, std::string path, nlohmann::json root);

  const std::string& Path() const { return _path; }
  /// The root object's name.
  const std::string& Name() const { return _name; }
  const nlohmann::json& Root() const { return _root; }
  AssetDatabase& Database() const { return _database; }

 private:
  AssetDatabase& _database;
  std::string _path;
  std::string _name;
  nlohmann::json _root;
};

using PrefabPtr = std::shared_ptr<const Prefab>;

/// A new copy under `parent` (or at the root of the active scene) with the prefab's own pose.
GameObject& Instantiate(const Prefab& prefab, GameObject* parent = nullptr);
/// A new copy at a world position and rotation, under `parent` if given.
GameObject& Instantiate(const Prefab& prefab, Vec3 position, Quat rotation, GameObject* parent = nullptr);

}  // namespace engine

#pragma once
// Turns JSON object nodes into detached GameObject trees. Components are added
// and their fields read while the tree is detached, so no hook runs until the
// finished tree is placed in a scene.
//
// Object node: { "name", "active", "layer" (name or index), "position", "rotation"
// (Euler degrees), "scale", "components": [{ "type": ..., "enabled": ..., fields }],
// "children": [...] } or { "prefab": "name", ...overrides, extra components/children }.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

class GameObject;
class LoadContext;
class Prefab;

std::unique_ptr<GameObject> BuildObject(const nlohmann::json& node, const std::string& jsonPath, LoadContext& context);
/// The same for a node below the top of its file, whose parent the file names `parentPath`.
std::unique_ptr<GameObject> BuildObjectAt(const nlohmann::json& node, const std::string& jsonPath,
                                          LoadContext& context, const std::string& parentPath);

/// A whole prefab, its references resolved. `outer`: the context of the file that
/// places it (for the self-reference check and the depth limit), or null.
std::unique_ptr<GameObject> BuildPrefab(const Prefab& prefab, const LoadContext* outer = nullptr);

}  // namespace engine

#include "engine/assets/CloneObject.h"

#include <string>
#include <string_view>

#include "engine/assets/ContentError.h"
#include "engine/assets/ContentSource.h"
#include "engine/assets/LoadContext.h"
#include "engine/assets/ObjectBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {

// Whether a file path names the copied object or something below it; `rest` is the part below.
bool Inside(std::string_view path, const std::string& copied, bool sceneMode, std::string_view& rest) {
  if (path == ".") path = {};
  if (!sceneMode && copied.empty()) {  // a prefab's root: the whole file is inside
    rest = path;
    return true;
  }
  if (path == copied) {
    rest = {};
    return true;
  }
  if (path.size() > copied.size() && path.substr(0, copied.size()) == copied && path[copied.size()] == '/') {
    rest = path.substr(copied.size() + 1);
    return true;
  }
  return false;
}

std::string ParentPath(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// What a path of the original's file names in the live world.
GameObject* ResolveInWorld(const ContentFile& file, const GameObject& original, std::string_view path) {
  if (!file.sceneMode) {
    GameObject* root = file.root.Get();
    if (!root) return nullptr;
    return (path.empty() || path == ".") ? root : root->Find(path);
  }
  const Scene* scene = original.GetScene();
  return scene ? scene->Find(path) : nullptr;
}

// Live state the content node does not hold: pose, name, layer and activity, child by child.
void CopyLiveState(const GameObject& from, GameObject& to) {
  to.SetName(from.Name());
  to.SetLayer(from.Layer());
  Transform& t = to.GetTransform();
  t.SetLocalPosition(from.GetTransform().LocalPosition());
  t.SetLocalRotation(from.GetTransform().LocalRotation());
  t.SetLocalScale(from.GetTransform().LocalScale());
  to.SetActive(from.ActiveSelf());
  size_t shared = std::min(from.ChildCount(), to.ChildCount());
  for (size_t i = 0; i < shared; ++i) CopyLiveState(*from.Child(i), *to.Child(i));
}

}  // namespace

GameObject& CloneObject(const GameObject& original, GameObject* parent) {
  const ContentSource* source = ContentSource::Of(original);
  if (!source || !source->file || !source->file->database)
    throw ContentError(original.Path(), "", "cannot be copied: it was not built from content");
  const std::shared_ptr<ContentFile>& file = source->file;

  LoadContext context(*file->database, file->file, file->sceneMode);
  context.SetSource(file);
  GameObject* built = nullptr;
  // Paths are compared as the file wrote them, so a copy of a copy still finds its own parts.
  context.SetResolver([&](std::string_view path) -> GameObject* {
    std::string_view rest;
    if (built && Inside(path, source->objectPath, file->sceneMode, rest)) return rest.empty() ? built : built->Find(rest);
    return ResolveInWorld(*file, original, path);
  });
  const bool top = source->objectPath.find('/') == std::string::npos && (file->sceneMode || source->objectPath.empty());
  std::unique_ptr<GameObject> copy = top ? BuildObject(*source->node, source->jsonPath, context)
                                         : BuildObjectAt(*source->node, source->jsonPath, context,
                                                         ParentPath(source->objectPath));
  built = copy.get();
  context.ResolveAll();
  CopyLiveState(original, *copy);

  GameObject* under = parent ? parent : original.Parent();
  GameObject& placed = *copy;
  if (under) {
    under->AddChild(std::move(copy));
  } else if (Scene* scene = original.GetScene()) {
    scene->AddRoot(std::move(copy));
  } else {
    throw ContentError(original.Path(), "", "cannot be copied: it is in no scene and no parent was given");
  }
  return placed;
}

}  // namespace engine

/*
 * Builds a tree of game objects from JSON, depth first, and resolves the references between them.
 * Build makes an object or places a prefab, applies the node's own fields, then adds components
 * and children by calling itself. Reads of references only queue work in the LoadContext, which
 * ResolveAll finishes when the tree is complete; callers of BuildObject and BuildObjectAt resolve
 * their own context, while BuildPrefab does so before it returns. A nested prefab gets a context
 * linked to the outer one, which carries the depth count and the check for cycles.
 */
#include "engine/assets/ObjectBuilder.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ContentError.h"
#include "engine/assets/ContentSource.h"
#include "engine/assets/FieldReader.h"
#include "engine/assets/LoadContext.h"
#include "engine/assets/Prefab.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"

namespace engine {

using nlohmann::json;

namespace {

// Setters run only for keys that are present, so a placed prefab keeps its own name, pose and
// layer unless the node overrides them.
void ApplyObjectFields(GameObject& object, const FieldReader& f) {
  std::string name;
  if (f.Read("name", name)) object.SetName(name);
  Transform& t = object.GetTransform();
  Vec3 v;
  if (f.Read("position", v)) t.SetLocalPosition(v);
  Quat q;
  if (f.Read("rotation", q)) t.SetLocalRotation(q);
  if (f.Read("scale", v)) t.SetLocalScale(v);
  if (f.Has("layer")) {
    const json& layer = f.Node().at("layer");
    int index = -1;
    if (layer.is_string()) {
      index = Layers::NameToLayer(layer.get<std::string>());
      if (index < 0) f.Fail("layer", "unknown layer '" + layer.get<std::string>() + "'");
    } else if (!FieldValue<int>::Parse(layer, index) || index < 0 || index >= Layers::kCount) {
      f.Fail("layer", "expected a layer name or a layer number 0 to 31");
    } else if (Layers::LayerToName(index).empty()) {
      // A number in range must still belong to a named layer, so a mistyped number is reported
      // instead of being set.
      f.Fail("layer", "layer " + std::to_string(index) + " has no name in physics/layers.json");
    }
    object.SetLayer(index);
  }
}

void AddComponents(GameObject& object, const FieldReader& f) {
  f.ForEach("components", [&](const FieldReader& c) {
    std::string type;
    // ForEach does not check its elements, and without this a plain string would be reported as
    // lacking a type.
    if (!c.Node().is_object()) c.Fail("", "expected a component object");
    c.Require("type", type);
    const ComponentRegistry::Entry* entry = c.Context().Database().Registry().Find(type);
    if (!entry) c.Fail("type", "unknown component type '" + type + "'");
    Component& component = entry->add(object);
    if (entry->load) entry->load(component, c);
    // Read after the component's own fields, so this key has the last word; when absent, the state
    // left by loading stays.
    bool enabled = true;
    if (c.Read("enabled", enabled)) component.SetEnabled(enabled);
  });
}

std::unique_ptr<GameObject> Build(const json& node, const std::string& jsonPath, LoadContext& context,
                                  const std::string* parentPath);

void AddChildren(GameObject& object, const FieldReader& f, LoadContext& context, const std::string& path) {
  f.ForEach("children", [&](const FieldReader& c) {
    // A child is attached only after it is fully built and cannot ask its parent for a path
    // meanwhile, so the path is passed down.
    object.AddChild(Build(c.Node(), c.JsonPath(), context, &path));
  });
}

// Counts one open object for the depth limit while it is being built.
class DepthScope {
 public:
  // Tied to scope so that the count also drops when a build throws.
  explicit DepthScope(LoadContext& context) : _context(context) { _context.EnterObject(); }
  ~DepthScope() { _context.LeaveObject(); }
  DepthScope(const DepthScope&) = delete;
  DepthScope& operator=(const DepthScope&) = delete;

 private:
  LoadContext& _context;
};

// `parentPath` is the parent's path as the file names it; null for a file's top-level object.
std::unique_ptr<GameObject> Build(const json& node, const std::string& jsonPath, LoadContext& context,
                                  const std::string* parentPath) {
  FieldReader f(node, jsonPath, context);
  if (!node.is_object()) f.Fail("", "expected an object");
  // Checked before this object is counted: 64 open objects are allowed and the next one fails.
  if (context.Depth() >= LoadContext::kMaxObjectDepth)
    f.Fail("", "objects nested deeper than " + std::to_string(LoadContext::kMaxObjectDepth) + " levels");
  DepthScope depth(context);
  std::unique_ptr<GameObject> object;
  // The placing object is already counted, so a prefab placed by a top-level object starts at
  // depth 1 and its root makes it 2.
  if (f.Has("prefab")) {
    PrefabPtr prefab;
    f.ReadPrefab("prefab", prefab);
    // Must come before BuildPrefab, which would otherwise recurse through the cycle until the
    // depth limit stopped it.
    if (context.IsBuilding(prefab->Path()))
      f.Fail("prefab", "prefab '" + prefab->Path() + "' contains itself");
    // The prefab's own references are resolved by the time this returns, before the overrides,
    // components and children of this node are added.
    object = BuildPrefab(*prefab, &context);
  } else {
    object = std::make_unique<GameObject>("GameObject");
  }
  ApplyObjectFields(*object, f);
  std::string path;
  // Uses the name after overrides. In a scene, root "Level" with child "Door" gives "Level/Door";
  // in a prefab the root's path is empty, so the same child is just "Door".
  if (parentPath) path = parentPath->empty() ? object->Name() : *parentPath + "/" + object->Name();
  else if (context.SceneMode()) path = object->Name();
  AddComponents(*object, f);
  AddChildren(*object, f, context, path);
  bool active = true;
  if (f.Read("active", active)) object->SetActive(active);
  // The source keeps a raw pointer to `node`, so the node must lie inside the document that the
  // file record keeps alive. For a placed prefab this is set after the inner build, with the
  // placing node and its overrides.
  if (context.Source())
    object->SetContentSource(
        std::make_shared<const ContentSource>(ContentSource{context.Source(), &node, jsonPath, path}));
  return object;
}

}  // namespace

std::unique_ptr<GameObject> BuildObject(const json& node, const std::string& jsonPath, LoadContext& context) {
  return Build(node, jsonPath, context, nullptr);
}

std::unique_ptr<GameObject> BuildObjectAt(const json& node, const std::string& jsonPath, LoadContext& context,
                                          const std::string& parentPath) {
  return Build(node, jsonPath, context, &parentPath);
}

std::unique_ptr<GameObject> BuildPrefab(const Prefab& prefab, const LoadContext* outer) {
  LoadContext context(prefab.Database(), prefab.Path(), false, outer);
  // Prefabs made by the database are shared; one on the stack leaves its copies uncopyable.
  std::shared_ptr<ContentFile> file;
  // lock() gives null when no shared_ptr owns the prefab; then no source is attached.
  if (std::shared_ptr<const Prefab> shared = prefab.weak_from_this().lock()) {
    file = std::make_shared<ContentFile>();
    // Shares ownership of the prefab while pointing at its JSON root, so the nodes live as long as
    // the record does.
    file->document = std::shared_ptr<const json>(shared, &shared->Root());
    file->file = prefab.Path();
    file->database = &prefab.Database();
    context.SetSource(file);
  }
  std::unique_ptr<GameObject> root = BuildObject(prefab.Root(), "", context);
  if (file) file->root = root.get();
  // Without a root, Resolve returns null and queued references would fail, so this precedes
  // ResolveAll.
  context.AddRoot(*root);
  context.ResolveAll();
  return root;
}

// --- LoadContext -------------------------------------------------------------

LoadContext::LoadContext(AssetDatabase& database, std::string file, bool sceneMode, const LoadContext* outer)
    : _database(database), _file(std::move(file)), _sceneMode(sceneMode), _outer(outer),
      _depth(outer ? outer->Depth() : 0) {}

// Walks outwards to catch indirect cycles: if A places B and B places A, the context of B finds A
// in its outer one.
bool LoadContext::IsBuilding(const std::string& file) const {
  for (const LoadContext* c = this; c; c = c->_outer)
    if (c->_file == file) return true;
  return false;
}

GameObject* LoadContext::Resolve(std::string_view path) const {
  if (_resolver) return _resolver(path);
  if (_roots.empty()) return nullptr;
  if (!_sceneMode) {
    if (path.empty() || path == ".") return _roots.front();
    return _roots.front()->Find(path);
  }
  // "Level/Door/Handle" looks for root "Level" and then "Door/Handle" below it. The first root
  // with that name decides, even if the rest is not found there.
  size_t slash = path.find('/');
  std::string_view rootName = path.substr(0, slash);
  for (GameObject* root : _roots)
    if (root->Name() == rootName) return slash == std::string_view::npos ? root : root->Find(path.substr(slash + 1));
  return nullptr;
}

void LoadContext::Defer(std::string objectPath, std::string jsonPath, std::string wanted,
                        std::function<bool(GameObject&)> assign) {
  _pending.push_back({std::move(objectPath), std::move(jsonPath), std::move(wanted), std::move(assign)});
}

// Runs in queue order and stops at the first failure, with earlier references already assigned and
// the queue not cleared.
void LoadContext::ResolveAll() {
  for (Pending& p : _pending) {
    GameObject* target = Resolve(p.objectPath);
    if (!target) throw ContentError(_file, p.jsonPath, "no object at path '" + p.objectPath + "'");
    if (!p.assign(*target))
      throw ContentError(_file, p.jsonPath, "object '" + p.objectPath + "' has no component of the referenced type");
  }
  _pending.clear();
}

}  // namespace engine

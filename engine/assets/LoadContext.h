#pragma once
// State of one file being turned into objects: which file, which root objects it
// made, and the references between objects that are resolved once the whole tree
// exists. A prefab placed inside the file is built in a context of its own whose
// `outer` is this one, so the chain of contexts is the set of files being built
// (a prefab found in it again names itself) and the depth counts objects across files.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AssetDatabase;
class GameObject;
struct ContentFile;

class LoadContext {
 public:
  /// `sceneMode`: paths start with a root object's name; otherwise they are relative
  /// to the single root ("." is the root itself).
  LoadContext(AssetDatabase& database, std::string file, bool sceneMode, const LoadContext* outer = nullptr);

  /// Deepest nesting of objects in one build, prefabs included. Past it the builder
  /// (which recurses into children) stops with a ContentError instead of the stack.
  static constexpr int kMaxObjectDepth = 64;

  AssetDatabase& Database() const { return _database; }
  /// Whether `file` is this context's file or that of a context it is built inside.
  bool IsBuilding(const std::string& file) const;
  /// Objects currently open, counted from the outermost file.
  int Depth() const { return _depth; }
  void EnterObject() { ++_depth; }
  void LeaveObject() { --_depth; }
  const std::string& File() const { return _file; }
  bool SceneMode() const { return _sceneMode; }

  void AddRoot(GameObject& root) { _roots.push_back(&root); }
  /// The object a path names, or null.
  GameObject* Resolve(std::string_view path) const;
  /// Replaces the path rule above (copies of live objects resolve against the world).
  void SetResolver(std::function<GameObject*(std::string_view)> resolver) { _resolver = std::move(resolver); }
  /// The file record attached to every object built in this context (none: nothing attached).
  const std::shared_ptr<ContentFile>& Source() const { return _source; }
  void SetSource(std::shared_ptr<ContentFile> source) { _source = std::move(source); }

  /// Queues a reference: after the tree is built, `assign` gets the object at
  /// `objectPath`; it returns false when that object lacks what was wanted.
  void Defer(std::string objectPath, std::string jsonPath, std::string wanted, std::function<bool(GameObject&)> assign);
  /// Resolves every queued reference; throws ContentError on the first that fails.
  void ResolveAll();

 private:
  struct Pending {
    std::string objectPath;
    std::string jsonPath;
    std::string wanted;
    std::function<bool(GameObject&)> assign;
  };

  AssetDatabase& _database;
  std::string _file;
  bool _sceneMode;
  const LoadContext* _outer;
  int _depth;
  std::vector<GameObject*> _roots;
  std::vector<Pending> _pending;
  std::function<GameObject*(std::string_view)> _resolver;
  std::shared_ptr<ContentFile> _source;
};

}  // namespace engine

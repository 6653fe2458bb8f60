#pragma once
// State of one file being turned into objects: which file, which root objects it
// made, and the references between objects that are resolved once the whole tree
// exists.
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
  LoadContext(AssetDatabase& database, std::string file, bool sceneMode);

  AssetDatabase& Database() const { return _database; }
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
  std::vector<GameObject*> _roots;
  std::vector<Pending> _pending;
  std::function<GameObject*(std::string_view)> _resolver;
  std::shared_ptr<ContentFile> _source;
};

}  // namespace engine

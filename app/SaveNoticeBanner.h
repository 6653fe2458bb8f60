#pragma once
// A short notice over the first screen that tells the player what happened to
// their save (restored from the previous copy, a damaged file moved aside, no
// saving possible). It stays for a few real seconds, then switches itself off.
#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Component.h"

namespace engine {
class AssetDatabase;
class Text;
}  // namespace engine

namespace app {

class SaveNoticeBanner final : public engine::Component {
 public:
  void Show(const std::string& message);
  const std::string& Message() const { return _message; }

  engine::Text* text = nullptr;
  /// Real seconds the notice stays up.
  float seconds = 10.0f;

 protected:
  void Awake() override;
  void Update() override;

 private:
  std::string _message;
  float _shownFor = 0.0f;
};

void RegisterSaveNoticeBanner(engine::ComponentRegistry& registry);
/// Places the notice prefab (content/prefabs/ui/SaveNotice.json) in the active scene.
SaveNoticeBanner& ShowSaveNotice(engine::AssetDatabase& assets, const std::string& message);

}  // namespace app

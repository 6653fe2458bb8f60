/*
 * Shows a message about the save and hides it after a set time. ShowSaveNotice creates the prefab
 * and calls Show, which restarts the count; Update then adds up frame times and deactivates the
 * object once the limit is reached.
 */
#include "app/SaveNoticeBanner.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"

namespace app {

void SaveNoticeBanner::Awake() { ReceiveEngineUpdates(engine::EngineUpdates::Frame); }

void SaveNoticeBanner::Show(const std::string& message) {
  _message = message;
  _shownFor = 0.0f;
  if (text) text->SetText(message);
}

void SaveNoticeBanner::Update() {
  // Unscaled time, so changing the game's time scale does not alter the stay.
  _shownFor += engine::Time::UnscaledDeltaTime();
  if (_shownFor >= seconds) GetGameObject().SetActive(false);
}

void RegisterSaveNoticeBanner(engine::ComponentRegistry& registry) {
  registry.Register<SaveNoticeBanner>("SaveNoticeBanner", [](SaveNoticeBanner& b, const engine::FieldReader& f) {
    f.ReadRef("text", b.text);
    f.Read("seconds", b.seconds);
  });
}

SaveNoticeBanner& ShowSaveNotice(engine::AssetDatabase& assets, const std::string& message) {
  engine::GameObject& notice = engine::Instantiate(*assets.LoadPrefab("ui/SaveNotice"));
  auto* banner = notice.GetComponent<SaveNoticeBanner>();
  banner->Show(message);
  return *banner;
}

}  // namespace app

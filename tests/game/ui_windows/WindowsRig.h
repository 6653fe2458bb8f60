#pragma once
// The menu windows over the real progression services: a memory store, the
// shipped skin catalogue, a shop with round test prices on a clock the test
// sets by hand, the screens manager, and a small layout of every window loaded
// as a scene and handed its services the way the menu scene's context does.
#include <memory>
#include <string>
#include <vector>

#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Presentation.h"
#include "game/core/EventManager.h"
#include "game/core/events/ChangeMainSceneScreenEvent.h"
#include "game/core/events/ChangeMusicEvent.h"
#include "game/core/events/ChangePlayerSkinEvent.h"
#include "game/core/events/ShowActiveSkinEvent.h"
#include "game/core/di/ServiceScope.h"
#include "game/progression/currency/CurrencyManager.h"
#include "game/progression/date_time_check/ITrustedClock.h"
#include "game/progression/player/PlayerManager.h"
#include "game/progression/save/SaveManager.h"
#include "game/progression/setting/SettingManager.h"
#include "game/progression/shop/ShopConfig.h"
#include "game/progression/shop/ShopManager.h"
#include "game/progression/skins/SkinsConfig.h"
#include "game/progression/skins/SkinsManager.h"
#include "game/shell/LocalizationWrapper.h"
#include "game/ui/MainSceneScreensConfig.h"
#include "game/ui/MainSceneScreensManager.h"
#include "tests/support/TestWorld.h"

namespace windows_test {

class HandClock final : public Kelvash::DateTimeCheck::ITrustedClock {
 public:
  HandClock();
  bool IsTimeValidate() const override { return true; }
  const Kelvash::Save::DateTime& GetDateTime() const override { return Now; }
  Kelvash::Save::DateTime Now;
};

/// CostPartSkin 100 with 25 % off, sets at 500, the wardrobe at 300; 3 standard, 2 discounted, 1 set; hourly refresh.
Kelvash::Shop::ShopConfig TestShop();

/// Anything on the bus the windows talk to.
struct Heard {
  void OnChange(const Kelvash::MainSceneScreen::ChangeMainSceneScreenEvent& e);
  void OnPreview(const Kelvash::Skins::ChangePlayerSkinEvent& e);
  void OnMusic(const Kelvash::Setting::ChangeMusicEvent& e) { music.push_back(e.IsOn); }
  std::vector<Kelvash::MainSceneScreen::MainSceneScreenType> changes;
  std::vector<std::string> previews;
  std::vector<bool> music;
};

class WindowsRig {
 public:
  /// `layout` is a scene (JSON) of window objects; `saved` is a store to start from (none: empty).
  explicit WindowsRig(std::string_view layout, engine::KeyValueStore* saved = nullptr, bool settingsRecord = true);
  ~WindowsRig();

  /// A frame: the services' ticks (shop timer and fills, save batching), then the world's.
  void Step(int frames = 1);
  template <class T>
  T& Get(const std::string& path) {
    engine::GameObject* g = scene->Find(path);
    if (!g) throw std::runtime_error("no object " + path);
    T* t = g->GetComponent<T>();
    if (!t) throw std::runtime_error("no component on " + path);
    return *t;
  }
  void Open(Kelvash::MainSceneScreen::MainSceneScreenType type);
  /// Owns `id` (bought at no cost) without wearing it.
  void Own(const std::string& id);

  testing_support::TestWorld world;
  std::unique_ptr<engine::Presentation> presentation;  // headless: pointer routing and layout
  std::unique_ptr<engine::KeyValueStore> ownStore;
  engine::KeyValueStore& store;
  Kelvash::Skins::SkinsConfig catalogue;
  Kelvash::Shop::ShopConfig shopConfig;
  Kelvash::MainSceneScreen::MainSceneScreensConfig screensConfig;
  HandClock clock;
  Kelvash::Core::ServiceScope app;
  std::unique_ptr<Kelvash::Core::ServiceScope> menu;
  EventManager* bus = nullptr;
  Kelvash::Save::SaveManager* save = nullptr;
  Kelvash::Setting::SettingManager* settings = nullptr;
  Kelvash::Currency::CurrencyManager* currency = nullptr;
  Kelvash::Skins::SkinsManager* skins = nullptr;
  Kelvash::Player::PlayerManager* player = nullptr;
  Kelvash::Shop::ShopManager* shop = nullptr;
  Kelvash::MainSceneScreen::MainSceneScreensManager* screens = nullptr;
  engine::Scene* scene = nullptr;
  Heard heard;
};

}  // namespace windows_test

/*
 * Wires the real managers together for tests, so that they talk over one bus and save into one
 * store that the test owns. Building the bundle also subscribes the listener; Initialize then runs
 * the start-up hooks as a separate step, which lets a test prepare the store first. The order of
 * the members is the order of construction, and later services hold on to earlier ones.
 */
#pragma once
// The progression services of this layer built in binding order over one
// counting store, with a listener that records what they send on the bus.
#include <memory>
#include <string>
#include <vector>

#include "ProgressionTestSupport.h"
#include "game/core/EventManager.h"
#include "game/core/events/ChangeMusicEvent.h"
#include "game/core/events/NewSkinOpenedEvent.h"
#include "game/core/events/SoftMoneyUpdateEvent.h"
#include "game/progression/currency/CurrencyManager.h"
#include "game/progression/player/PlayerManager.h"
#include "game/progression/save/SaveManager.h"
#include "game/progression/setting/SettingManager.h"
#include "game/progression/skins/SkinsManager.h"

namespace progression_test {

// Keeps events in arrival order, so tests can check both how many were sent and in which sequence.
struct BusListener {
  void OnSoftMoney() { ++softMoneyUpdates; }
  void OnNewSkin(const Kelvash::Skins::NewSkinOpenedEvent& e) { openedSkins.push_back(e.SkinId); }
  void OnMusic(const Kelvash::Setting::ChangeMusicEvent& e) { music.push_back(e.IsOn); }

  int softMoneyUpdates = 0;
  std::vector<std::string> openedSkins;
  std::vector<bool> music;
};

// A record must be registered before the save manager is built, since the registry is moved into
// it. The settings are registered as local and so stay apart from the three progress records.
inline Kelvash::Save::SaveDataRegistry OwnRecords() {
  Kelvash::Save::SaveDataRegistry registry;
  registry.AddProgress<Kelvash::Skins::SkinsSaveData>()
      .AddProgress<Kelvash::Player::PlayerSaveData>()
      .AddProgress<Kelvash::Currency::CurrencySaveData>();
  registry.AddLocal<Kelvash::Setting::SettingSaveDate>();
  return registry;
}

class ProgressionServices {
 public:
  // The store is taken by reference and must outlive this object. The skins manager gets the
  // catalogue member, not the parameter, which has been moved from by then.
  explicit ProgressionServices(CountingStore& store,
                               Kelvash::Skins::SkinsConfig config = SmallCatalogue(),
                               Kelvash::Save::SaveDataRegistry registry = OwnRecords())
      : catalogue(std::move(config)),
        save(store, std::move(registry)),
        settings(save, bus),
        currency(bus, save),
        skins(bus, save, catalogue),
        player(skins, save) {
    // The bus is given the listener's address, so this object must not be moved or copied once
    // built.
    bus.Subscribe<Kelvash::Currency::SoftMoneyUpdateEvent, &BusListener::OnSoftMoney>(&listener);
    bus.Subscribe<Kelvash::Skins::NewSkinOpenedEvent, &BusListener::OnNewSkin>(&listener);
    bus.Subscribe<Kelvash::Setting::ChangeMusicEvent, &BusListener::OnMusic>(&listener);
  }

  /// Start-up hooks in binding order (the clock and shop belong to other tests).
  void Initialize() {
    // Follows the dependencies: the bus and the save come before the managers that use them, and
    // skins before player, which opens its defaults through them.
    bus.Initialize();
    save.Initialize();
    settings.Initialize();
    currency.Initialize();
    skins.Initialize();
    player.Initialize();
  }

  // Declared before the bus so that it is destroyed after it, and the subscribed pointer never
  // outlives its target while the managers are torn down.
  BusListener listener;
  EventManager bus;
  Kelvash::Skins::SkinsConfig catalogue;
  Kelvash::Save::SaveManager save;
  Kelvash::Setting::SettingManager settings;
  Kelvash::Currency::CurrencyManager currency;
  Kelvash::Skins::SkinsManager skins;
  Kelvash::Player::PlayerManager player;
};

}  // namespace progression_test

/*
 * Sets up the menu windows with working services and takes them down again. The constructor binds
 * the services in an app scope, starts it, opens a menu scope over it, loads the layout as a scene
 * and injects its components. Tests then drive it with Open and Step and read the results from the
 * components, the services and `heard`.
 */
#include "tests/game/ui_windows/WindowsRig.h"

#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "engine/ui/Presentation.h"
#include "game/core/events/ChangeMainSceneScreenEvent.h"
#include "game/core/events/ChangeMusicEvent.h"
#include "game/core/events/ChangePlayerSkinEvent.h"
#include "app/GameSaveDatas.h"
#include "game/progression/skins/SkinsSaveData.h"
#include "game/ui/MainSceneComponents.h"
#include "game/ui/windows/WindowComponents.h"

namespace windows_test {

using namespace Kelvash;

// Time stands still at this moment however many frames are stepped; a test writes Now to move it,
// for example past the 3600 of CooldownUpdateSkin.
HandClock::HandClock() { Save::DateTime::TryFromFields(2026, 3, 1, 12, 0, 0, 0, Save::DateTimeKind::Utc, Now); }

Shop::ShopConfig TestShop() {
  // The prices all differ, 100 for a part, 75 after the discount, 300 in the wardrobe and 500 for
  // a set, so a change in the balance shows which one was charged.
  Shop::ShopConfig config = Shop::ShopConfig::FromJson(
      nlohmann::json::parse(R"({"PricesSkin": {"SoftPrizes": []}, "CostPartSkin": 100, "CostFullSkin": 500,
        "CostPartSkinWardrobe": 300, "CountFullSkin": 1, "CountPartSkin": 3, "CountDiscountPartSkin": 2,
        "DiscountPartSkin": 0.25, "CooldownUpdateSkin": 3600})"),
      "test-shop");
  return config;
}

void Heard::OnChange(const MainSceneScreen::ChangeMainSceneScreenEvent& e) { changes.push_back(e.Type); }
void Heard::OnPreview(const Skins::ChangePlayerSkinEvent& e) { previews.push_back(e.SkinId); }

namespace {
// The game's records, or all of them but the settings record.
Save::SaveDataRegistry Records(bool settingsRecord) {
  if (settingsRecord) return Save::GameSaveDatas();
  // Written out by hand, so a new game record has to be added here too. It lets a test run
  // SettingManager without its record.
  Save::SaveDataRegistry registry;
  registry.AddProgress<Skins::SkinsSaveData>()
      .AddProgress<Player::PlayerSaveData>()
      .AddProgress<Currency::CurrencySaveData>()
      .AddProgress<Shop::ShopSaveData>();
  registry.AddLocal<DateTimeCheck::DateTimeSaveData>();
  return registry;
}
}  // namespace

// Members are initialized in the order the header declares them: `world` before `catalogue`, which
// reads its assets, and `ownStore` before `store`, which may refer to it. A store passed as
// `saved` stays the caller's and must outlive the rig.
WindowsRig::WindowsRig(std::string_view layout, engine::KeyValueStore* saved, bool settingsRecord)
    : ownStore(saved ? nullptr : std::make_unique<engine::MemoryKeyValueStore>()),
      store(saved ? *saved : *ownStore),
      catalogue(Skins::SkinsConfig::FromContent(world.Assets())),
      shopConfig(TestShop()),
      app("Project") {
  // Component types are registered before LoadSceneText, which meets them by name in the JSON.
  engine::RegisterPresentationComponents(world.Registry());
  engine::Input::Reset();
  presentation = std::make_unique<engine::Presentation>(world.GetEngine(), engine::PresentationSettings{});
  MainSceneScreen::RegisterMainSceneComponents(world.Registry());
  UI::RegisterWindowComponents(world.Registry());
  screensConfig.MainWindow = MainSceneScreen::MainSceneScreenType::MainMenu;
  screensConfig.WindowsNames = {{MainSceneScreen::MainSceneScreenType::Skins, "Window.Skins.Title"},
                                {MainSceneScreen::MainSceneScreenType::Shop, "Window.Shop.Title"},
                                {MainSceneScreen::MainSceneScreenType::Settings, "Window.Settings.Title"}};

  // Each service takes earlier ones by reference, so this order follows their dependencies.
  bus = &app.Bind<EventManager>();
  save = &app.Bind<Save::SaveManager>(store, Records(settingsRecord));
  settings = &app.Bind<Setting::SettingManager>(*save, *bus);
  currency = &app.Bind<Currency::CurrencyManager>(*bus, *save);
  skins = &app.Bind<Skins::SkinsManager>(*bus, *save, catalogue);
  player = &app.Bind<Player::PlayerManager>(*skins, *save);
  shop = &app.Bind<Shop::ShopManager>(*bus, *skins, *save, *currency, *player, clock, shopConfig);
  app.Bind<LocalizationWrapper>(*bus);
  app.Start();
  // Subscribed after app.Start(), so events sent during that start are not recorded, while those
  // from the menu's start and first frame are.
  bus->Subscribe<MainSceneScreen::ChangeMainSceneScreenEvent, &Heard::OnChange>(&heard);
  bus->Subscribe<Skins::ChangePlayerSkinEvent, &Heard::OnPreview>(&heard);
  bus->Subscribe<Setting::ChangeMusicEvent, &Heard::OnMusic>(&heard);

  menu = std::make_unique<Core::ServiceScope>("MainScene", &app);
  menu->BindInstance(screensConfig);
  screens = &menu->Bind<MainSceneScreen::MainSceneScreensManager>(*bus, screensConfig);
  scene = &world.LoadSceneText(layout, "Windows");
  std::vector<Core::IInjectable*> targets;
  for (size_t i = 0; i < scene->RootCount(); ++i) scene->Root(i)->GetComponentsInChildren<Core::IInjectable>(targets, true);
  // Injection waits until the screens manager is bound, and comes before the first frame.
  for (Core::IInjectable* t : targets) t->Inject(*menu);
  menu->Start();
  Step();
}

WindowsRig::~WindowsRig() {
  // The windows leave the bus when their scene goes, so the scene goes before the services.
  world.GetEngine().Shutdown();
  // The menu scope goes first, because its screens manager refers to the app scope's bus.
  if (menu) menu->Dispose();
  app.Dispose();
  presentation.reset();
  engine::Input::Reset();
  engine::Screen::Reset();
}

void WindowsRig::Step(int frames) {
  for (int i = 0; i < frames; ++i) {
    app.Tick();
    menu->Tick();
    world.Step();
  }
}

void WindowsRig::Open(MainSceneScreen::MainSceneScreenType type) {
  // `heard` listens to this event too, so each call also adds to heard.changes.
  bus->Send(MainSceneScreen::ChangeMainSceneScreenEvent(type));
  Step();
}

void WindowsRig::Own(const std::string& id) {
  // Writes straight to the save record, past SkinsManager and the currency; without a record
  // nothing happens.
  if (auto* record = save->GetSaveData<Skins::SkinsSaveData>()) record->OpenSkin(id);
}

}  // namespace windows_test

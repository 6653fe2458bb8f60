#include "app/GameComposition.h"

#include "app/GameEventsInstaller.h"
#include "app/LevelFlow.h"

#include <filesystem>

#include "engine/assets/AssetDatabase.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "engine/http/HttpClient.h"
#include "engine/storage/DataDir.h"
#include "engine/storage/PlayerStore.h"
#include "engine/ui/Sprite.h"
#include "game/audio/GameAudio.h"
#include "game/core/EventManager.h"
#include "game/core/di/ProjectContext.h"
#include "game/core/di/SceneContext.h"
#include "game/character/CharacterComponents.h"
#include "game/level/match/LevelInstallers.h"
#include "game/progression/currency/CurrencyManager.h"
#include "game/progression/date_time_check/DateTimeManager.h"
#include "game/progression/date_time_check/TimeServicesConfig.h"
#include "game/progression/player/PlayerManager.h"
#include "app/GameSaveDatas.h"
#include "game/progression/save/SaveManager.h"
#include "game/progression/setting/SettingManager.h"
#include "game/progression/shop/ShopConfig.h"
#include "game/progression/shop/ShopManager.h"
#include "game/progression/skins/SkinsConfig.h"
#include "game/progression/skins/SkinsManager.h"
#include "game/shell/Configs.h"
#include "game/shell/GameManager.h"
#include "game/shell/SDKManager.h"
#include "game/shell/SpriteSetting.h"
#include "game/shell/analytics/AnalyticsLog.h"
#include "game/shell/analytics/DesktopAppsFlyerSdk.h"
#include "game/shell/analytics/DesktopFacebookSdk.h"
#include "game/shell/LoadingManager.h"
#include "game/shell/LocalizationWrapper.h"
#include "game/shell/UtilityComponents.h"
#include "game/shell/localization/ITextFetcher.h"
#include "game/shell/localization/LocalizationContent.h"
#include "game/shell/localization/LocalizationManager.h"
#include "game/shell/cheats/CheatComponents.h"
#include "game/shell/cheats/CheatsOnly.h"
#include "game/ui/MainSceneComponents.h"
#include "game/ui/result/LevelResultUi.h"
#include "game/ui/result/ResultComponents.h"
#include "game/ui/windows/WindowComponents.h"
#include "game/ui/MainSceneScreensConfig.h"
#include "game/ui/MainSceneScreensManager.h"

namespace app {

namespace {

// The localization library's online update, over the engine's HTTP client.
class HttpTextFetcher final : public Kelvash::Localization::ITextFetcher {
 public:
  explicit HttpTextFetcher(engine::HttpClient& http) : _http(http) {}
  void Fetch(const Kelvash::Localization::FetchRequest& request, Callback done) override {
    engine::HttpRequest get;
    get.url = request.url;
    get.timeoutSeconds = request.timeoutSeconds;
    get.maxBodyBytes = 256 * 1024;  // a whole term document, all languages
    _http.Get(get, [done = std::move(done)](const engine::HttpResponse& r) {
      Kelvash::Localization::FetchResult result;
      result.ok = r.Ok();
      if (result.ok)
        result.body = r.body;
      else
        result.error = r.errorText.empty() ? "status " + std::to_string(r.status) : r.errorText;
      done(result);
    });
  }

 private:
  engine::HttpClient& _http;
};

}  // namespace

struct GameComposition::State {
  std::unique_ptr<engine::KeyValueStore> store;
  // The SDK stand-ins and their log in the data folder (memory only without one).
  std::unique_ptr<Kelvash::Analytics::AnalyticsLog> analyticsLog;
  std::unique_ptr<Kelvash::Analytics::DesktopFacebookSdk> facebook;
  std::unique_ptr<Kelvash::Analytics::DesktopAppsFlyerSdk> appsFlyer;
  Kelvash::Configs configs;
  // Made before the scope so that the SDK start-up, bound first, can send on it.
  EventManager events;
  std::unique_ptr<engine::HttpClient> http;
  std::unique_ptr<HttpTextFetcher> fetcher;
  std::unique_ptr<Kelvash::Localization::LocalizationManager> localization;
  std::unique_ptr<engine::audio::AudioSystem> audio;
  // Settings records, bound into the application scope as ready-made instances.
  Kelvash::Skins::SkinsConfig skinsConfig;
  Kelvash::Shop::ShopConfig shopConfig;
  Kelvash::MainSceneScreen::MainSceneScreensConfig screensConfig;
  Kelvash::SpriteSetting spriteSetting;
  Kelvash::Cheats::DebugCheats cheats;
  LevelFlowSettings levelFlow;
  GameEventsInstaller eventAliases;
  Kelvash::Level::LevelSettings levelSettings;
  std::unique_ptr<Kelvash::Core::ProjectContext> project;
  engine::Engine* engine = nullptr;
  int httpHook = 0;

  ~State() {
    // Services first (they may cancel requests), then the platform pieces.
    project.reset();
    if (httpHook) engine->RemoveHook(httpHook);
    audio.reset();
    Kelvash::LocalizationWrapper::SetLibrary(nullptr);
  }
};

GameComposition::GameComposition(engine::Engine& engine, engine::AssetDatabase& assets, const AppOptions& options,
                                 bool audioDevice)
    : _state(std::make_unique<State>()) {
  using namespace Kelvash;
  State& s = *_state;
  s.engine = &engine;
  std::string dataDirError;
  std::optional<std::filesystem::path> dataDir =
      engine::ResolveDataDir(options.dataDir.empty() ? std::nullopt : std::optional<std::filesystem::path>(options.dataDir),
                             &dataDirError);
  // The player's data: SQLite in the data folder, mended or held in memory when
  // the disk is damaged or read-only (the report says which).
  engine::PlayerStoreReport storeReport;
  // Simulated matches must not touch the player's progress.
  s.store = options.ephemeralStore ? std::make_unique<engine::MemoryKeyValueStore>()
                                   : engine::OpenPlayerStore(options.dataDir, storeReport);
  s.analyticsLog = std::make_unique<Analytics::AnalyticsLog>(dataDir ? *dataDir / Analytics::AnalyticsLog::FILE_NAME
                                                                     : std::filesystem::path());
  s.facebook = std::make_unique<Analytics::DesktopFacebookSdk>(*s.analyticsLog, engine.Routines());
  s.appsFlyer = std::make_unique<Analytics::DesktopAppsFlyerSdk>(*s.analyticsLog, engine.Routines());
  s.configs = Configs::FromContent(assets);
  s.http = std::make_unique<engine::HttpClient>();
  // Answers reach their callers on the main thread, in the update phase.
  s.httpHook = engine.AddHook(engine::FramePhase::Update, [http = s.http.get()] { http->DeliverCompleted(); }, -100);
  s.localization = std::make_unique<Localization::LocalizationManager>(Localization::ContentInitializer(assets.ContentDir()));
  s.fetcher = std::make_unique<HttpTextFetcher>(*s.http);
  s.localization->SetTextFetcher(s.fetcher.get());
  LocalizationWrapper::SetLibrary(s.localization.get());

  s.audio = engine::audio::AudioSystem::Create(engine, assets, audioDevice && !options.headless);
  Audio::SceneMusic sceneMusic = Audio::SceneMusic::FromJson(assets.LoadJson("audio/music.json"), "audio/music.json");
  s.skinsConfig = Skins::SkinsConfig::FromContent(assets);
  s.shopConfig = Shop::ShopConfig::FromContent(assets);
  s.screensConfig = MainSceneScreen::MainSceneScreensConfig::FromContent(assets);
  // The soft currency's coin; the game has one currency and no adverts.
  s.spriteSetting.SoftMonies.push_back({"Soft", engine::Sprite::Circle()});
  s.levelSettings = Level::LevelSettings::FromContent(assets);
  DateTimeCheck::TimeServicesConfig timeServices = DateTimeCheck::TimeServicesConfig::Load(assets);
  if (options.offline) timeServices.Services.clear();  // the clock falls back to the device at once

  s.project = std::make_unique<Core::ProjectContext>(engine);
  Core::ServiceScope& scope = s.project->Scope();
  // Application services in binding order; their start-up hooks run in this order.
  scope.Bind<SDKManager>(s.events, engine.Scenes(), engine.Routines(), *s.facebook, *s.appsFlyer, *s.analyticsLog,
                         s.configs);
  auto& events = scope.BindInstance(s.events);
  auto& save = scope.Bind<Save::SaveManager>(*s.store, Save::GameSaveDatas());
  save.AddPlayerNotice(storeReport.PlayerNotice());
  scope.Bind<DateTimeCheck::DateTimeManager, DateTimeCheck::ITrustedClock>(events, save, *s.http, engine.Routines(),
                                                                            std::move(timeServices));
  auto& settings = scope.Bind<Setting::SettingManager>(save, events);
  auto& loading = scope.Bind<Loading::LoadingManager>(engine.Scenes(), engine.Routines());
  auto& currency = scope.Bind<Currency::CurrencyManager>(events, save);
  scope.Bind<Game::GameManager>(loading);
  auto& skins = scope.Bind<Skins::SkinsManager>(events, save, s.skinsConfig);
  auto& player = scope.Bind<Player::PlayerManager>(skins, save);
  scope.Bind<Shop::ShopManager>(events, skins, save, currency, player, scope.Resolve<DateTimeCheck::ITrustedClock>(),
                                s.shopConfig);
  scope.Bind<LocalizationWrapper>(events);
  s.cheats.Enabled = options.cheats;
  scope.BindInstance(s.cheats);
  scope.BindInstance(*s.audio);
  scope.Bind<Audio::GameAudio, Core::IClickSoundPlayer>(*s.audio, settings, events, engine.Scenes(),
                                                        std::move(sceneMusic));
  // GameSettingsInstaller: the settings records, as ready-made instances.
  scope.BindInstance(s.spriteSetting);
  scope.BindInstance(s.skinsConfig);
  scope.BindInstance(s.shopConfig);

  // The fighters' sandbox scene: only the fighters' own level services.
  s.project->Installers().Register("SandboxInstaller", &Character::BindCharacterLevelServices);
  // Every level: its match services and settings (the flow below adds to them).
  Level::RegisterLevelInstallers(s.project->Installers(), s.levelSettings);
  // The menu scene: its window manager and the manager's settings record.
  s.project->Installers().Register("MainSceenInstaller", [&s](Core::ServiceScope& menu) {
    menu.Bind<MainSceneScreen::MainSceneScreensManager>(menu.Resolve<EventManager>(), s.screensConfig);
  });
  s.project->Installers().Register("MainSceenSettingInstaller",
                                   [&s](Core::ServiceScope& menu) { menu.BindInstance(s.screensConfig); });
  s.project->Installers().Register("GameEventsInstaller",
                                   [&s](Core::ServiceScope& scene) { s.eventAliases.Install(scene); });
  // Every level: the result windows and the pause panel.
  s.levelFlow.scenes = &engine.Scenes();
  s.levelFlow.routines = &engine.Routines();
  s.levelFlow.previewResult = options.previewResult;
  AddLevelFlow(s.project->Installers(), s.levelFlow);
  Core::RegisterSceneContext(assets.Registry(), *s.project);
  MainSceneScreen::RegisterMainSceneComponents(assets.Registry());
  UI::Game::RegisterResultComponents(assets.Registry());
  Cheats::RegisterCheatComponents(assets.Registry());
  s.levelFlow.resultUi = assets.LoadPrefab(UI::Game::LevelResultUi::PREFAB);
  UI::RegisterWindowComponents(assets.Registry());
  Utils::RegisterUtilityComponents(assets.Registry());
  s.project->Start();
}

GameComposition::~GameComposition() {
  // The scenes' components still reach the services held here (events, save, skins):
  // they go first, also when a content error unwinds the run mid-frame.
  _state->engine->Shutdown();
}

Kelvash::Core::ProjectContext& GameComposition::Project() { return *_state->project; }

std::string GameComposition::TakeSaveNotice() {
  auto* save = _state->project->Scope().TryResolve<Kelvash::Save::SaveManager>();
  return save ? save->TakePlayerNotice() : std::string();
}

void GameComposition::SaveNow() {
  if (auto* save = _state->project->Scope().TryResolve<Kelvash::Save::SaveManager>()) save->Tick();
}

}  // namespace app

#include "app/GameComposition.h"

#include <filesystem>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/http/HttpClient.h"
#include "engine/storage/DataDir.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "engine/storage/SqliteKeyValueStore.h"
#include "game/core/EventManager.h"
#include "game/core/di/ProjectContext.h"
#include "game/core/di/SceneContext.h"
#include "game/character/CharacterComponents.h"
#include "game/progression/currency/CurrencyManager.h"
#include "game/progression/date_time_check/DateTimeManager.h"
#include "game/progression/date_time_check/TimeServicesConfig.h"
#include "game/progression/player/PlayerManager.h"
#include "game/progression/save/GameSaveDatas.h"
#include "game/progression/save/SaveManager.h"
#include "game/progression/setting/SettingManager.h"
#include "game/progression/shop/ShopConfig.h"
#include "game/progression/shop/ShopManager.h"
#include "game/progression/skins/SkinsConfig.h"
#include "game/progression/skins/SkinsManager.h"
#include "game/shell/LocalizationWrapper.h"
#include "game/shell/UtilityComponents.h"
#include "game/shell/localization/ITextFetcher.h"
#include "game/shell/localization/LocalizationContent.h"
#include "game/shell/localization/LocalizationManager.h"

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

// The player's data: SQLite in the data folder; if that cannot be had the game still
// runs, on a store that forgets at exit, and says so.
std::unique_ptr<engine::KeyValueStore> OpenStore(const std::string& dataDirOption) {
  std::string error;
  std::optional<std::filesystem::path> given;
  if (!dataDirOption.empty()) given = dataDirOption;
  std::optional<std::filesystem::path> dir = engine::ResolveDataDir(given, &error);
  if (dir) {
    auto store = engine::SqliteKeyValueStore::Open(*dir / engine::SqliteKeyValueStore::kDefaultFileName, &error);
    if (store) return store;
  }
  engine::Log::Error("Progress will not be kept after this run: " + error);
  return std::make_unique<engine::MemoryKeyValueStore>();
}

}  // namespace

struct GameComposition::State {
  std::unique_ptr<engine::KeyValueStore> store;
  std::unique_ptr<engine::HttpClient> http;
  std::unique_ptr<HttpTextFetcher> fetcher;
  std::unique_ptr<Kelvash::Localization::LocalizationManager> localization;
  // Settings records, bound into the application scope as ready-made instances.
  Kelvash::Skins::SkinsConfig skinsConfig;
  Kelvash::Shop::ShopConfig shopConfig;
  std::unique_ptr<Kelvash::Core::ProjectContext> project;
  engine::Engine* engine = nullptr;
  int httpHook = 0;

  ~State() {
    // Services first (they may cancel requests), then the platform pieces.
    project.reset();
    if (httpHook) engine->RemoveHook(httpHook);
    Kelvash::LocalizationWrapper::SetLibrary(nullptr);
  }
};

GameComposition::GameComposition(engine::Engine& engine, engine::AssetDatabase& assets, const AppOptions& options)
    : _state(std::make_unique<State>()) {
  using namespace Kelvash;
  State& s = *_state;
  s.engine = &engine;
  s.store = OpenStore(options.dataDir);
  s.http = std::make_unique<engine::HttpClient>();
  // Answers reach their callers on the main thread, in the update phase.
  s.httpHook = engine.AddHook(engine::FramePhase::Update, [http = s.http.get()] { http->DeliverCompleted(); }, -100);
  s.localization = std::make_unique<Localization::LocalizationManager>(Localization::ContentInitializer(assets.ContentDir()));
  s.fetcher = std::make_unique<HttpTextFetcher>(*s.http);
  s.localization->SetTextFetcher(s.fetcher.get());
  LocalizationWrapper::SetLibrary(s.localization.get());

  s.skinsConfig = Skins::SkinsConfig::FromContent(assets);
  s.shopConfig = Shop::ShopConfig::FromContent(assets);
  DateTimeCheck::TimeServicesConfig timeServices = DateTimeCheck::TimeServicesConfig::Load(assets);

  s.project = std::make_unique<Core::ProjectContext>(engine);
  Core::ServiceScope& scope = s.project->Scope();
  // Application services in binding order; their start-up hooks run in this order.
  auto& events = scope.Bind<EventManager>();
  auto& save = scope.Bind<Save::SaveManager>(*s.store, Save::GameSaveDatas());
  scope.Bind<DateTimeCheck::DateTimeManager, DateTimeCheck::ITrustedClock>(events, save, *s.http, engine.Routines(),
                                                                            std::move(timeServices));
  scope.Bind<Setting::SettingManager>(save, events);
  auto& currency = scope.Bind<Currency::CurrencyManager>(events, save);
  auto& skins = scope.Bind<Skins::SkinsManager>(events, save, s.skinsConfig);
  auto& player = scope.Bind<Player::PlayerManager>(skins, save);
  scope.Bind<Shop::ShopManager>(events, skins, save, currency, player, scope.Resolve<DateTimeCheck::ITrustedClock>(),
                                s.shopConfig);
  scope.Bind<LocalizationWrapper>(events);
  scope.BindInstance(s.skinsConfig);
  scope.BindInstance(s.shopConfig);

  // The fighters' sandbox scene: only the fighters' own level services.
  s.project->Installers().Register("SandboxInstaller", &Character::BindCharacterLevelServices);
  Core::RegisterSceneContext(assets.Registry(), s.project->Installers());
  Utils::RegisterUtilityComponents(assets.Registry());
  s.project->Start();
}

GameComposition::~GameComposition() = default;

Kelvash::Core::ProjectContext& GameComposition::Project() { return *_state->project; }

}  // namespace app

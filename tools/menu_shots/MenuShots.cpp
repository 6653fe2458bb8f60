// Pictures of the menu windows as a player sees them, for looking over the
// layout at several window shapes:
//
//   xvfb-run -a -s "-screen 0 1920x1920x24" build/release/tools/menu_shots/kelvash_menu_shots OUT_FOLDER WIDTH HEIGHT
//
// runs the menu scene in a window of that size on a fresh data folder and writes
// OUT_FOLDER/<shot>.png: the skins window on its Body and Head tabs, the shop, the
// purchase confirmation with too little and with enough money, and the settings
// window in English and in German.
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "app/AppOptions.h"
#include "app/GameComposition.h"
#include "app/Modules.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "game/shell/LocalizationWrapper.h"
#include "game/core/EventManager.h"
#include "game/core/di/ProjectContext.h"
#include "game/core/events/ChangeMainSceneScreenEvent.h"
#include "game/progression/currency/CurrencyManager.h"

namespace {

using Kelvash::MainSceneScreen::MainSceneScreenType;

struct Shots {
  engine::Engine& engine;
  app::Modules& modules;
  Kelvash::Core::ServiceScope& scope;
  std::filesystem::path out;

  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      modules.PumpWindow();
      engine.Step(1.0f / 30.0f);
    }
  }
  void Open(MainSceneScreenType type) {
    scope.Resolve<EventManager>().Send(Kelvash::MainSceneScreen::ChangeMainSceneScreenEvent(type));
    Frames(20);
  }
  void Press(const std::string& path) {
    engine::GameObject* g = engine.Scenes().GetActiveScene()->Find(path);
    engine::Button* b = g ? g->GetComponent<engine::Button>() : nullptr;
    if (!b) throw std::runtime_error("no button at " + path);
    b->Click();
    Frames(10);
  }
  void Shoot(const std::string& name) {
    Frames(5);
    std::filesystem::create_directories(out);
    std::string file = (out / (name + ".png")).string();
    if (!modules.SaveScreenshot(file)) throw std::runtime_error("cannot write " + file);
    std::printf("%s\n", file.c_str());
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: kelvash_menu_shots OUT_FOLDER WIDTH HEIGHT\n");
    return 2;
  }
  const std::filesystem::path out = argv[1];
  app::AppOptions options;
  options.width = std::stoi(argv[2]);
  options.height = std::stoi(argv[3]);
  const std::filesystem::path data = std::filesystem::temp_directory_path() / ("kelvash-shots-" + std::to_string(::getpid()));
  options.dataDir = data.string();
  engine::Random::InitState(7);
  engine::EngineSettings settings;
  settings.headless = false;
  settings.contentDir = KELVASH_CONTENT_DIR;
  int code = 0;
  {
    engine::Engine engine(settings);
    engine::AssetDatabase assets(KELVASH_CONTENT_DIR);
    assets.InstallSceneBuilder(engine.Scenes());
    app::Modules modules(engine, assets, options);
    if (!modules.HasWindow()) {
      std::fprintf(stderr, "kelvash_menu_shots: needs a display (run it under xvfb-run)\n");
      return 1;
    }
    try {
      app::GameComposition game(engine, assets, options);
      auto& scope = game.Project().Scope();
      engine.Scenes().LoadScene("MainScene");
      Shots shots{engine, modules, scope, out};
      shots.Frames(30);
      shots.Shoot("main_menu");
      const std::string skins = "MenuWindows/Skins/Area/";
      shots.Open(MainSceneScreenType::Skins);
      shots.Shoot("skins_body");
      shots.Press(skins + "Tabs/Row/TabHead");
      shots.Shoot("skins_head");
      // A wardrobe skin previewed, then its purchase without and with the money for it.
      shots.Press(skins + "Tabs/Row/TabTail");
      engine::GameObject* list = engine.Scenes().GetActiveScene()->Find(skins + "List/Content/GetContent");
      for (size_t i = 0; list && i < list->ChildCount(); ++i) {
        engine::GameObject* panel = list->Child(i);
        if (panel->ActiveSelf()) {
          panel->GetComponent<engine::Button>()->Click();
          break;
        }
      }
      shots.Frames(10);
      shots.Shoot("skins_preview");
      shots.Press(skins + "Actions/Buy");
      shots.Shoot("confirm_need_money");
      shots.Press("MenuWindows/Confirm/Box/Cancel");
      scope.Resolve<Kelvash::Currency::CurrencyManager>().AddSoftMoney(2500);
      shots.Press(skins + "Actions/Buy");
      shots.Shoot("confirm_buy");
      shots.Press("MenuWindows/Confirm/Box/Cancel");
      shots.Open(MainSceneScreenType::Shop);
      shots.Shoot("shop");
      shots.Open(MainSceneScreenType::Settings);
      shots.Shoot("settings_en");
      // As a player would: the language list's German entry.
      auto* languages = engine.Scenes().GetActiveScene()->Find("MenuWindows/Settings/Box/Language/Language");
      auto* dropdown = languages ? languages->GetComponent<engine::Dropdown>() : nullptr;
      if (!dropdown) throw std::runtime_error("no language list");
      const auto codes = Kelvash::LocalizationWrapper::GetLanguageCodes();
      for (size_t i = 0; i < codes.size(); ++i)
        if (codes[i] == "de") dropdown->SetValue(static_cast<int>(i));
      shots.Frames(10);
      shots.Shoot("settings_de");
      engine.Shutdown();
    } catch (const std::exception& e) {
      std::fprintf(stderr, "kelvash_menu_shots: %s\n", e.what());
      code = 1;
    }
  }
  std::error_code ec;
  std::filesystem::remove_all(data, ec);
  return code;
}

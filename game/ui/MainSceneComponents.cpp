#include "game/ui/MainSceneComponents.h"

#include <string>
#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldReader.h"
#include "game/ui/BaseOpenScreenButton.h"
#include "game/ui/LocalizedText.h"
#include "game/ui/MainMenuWindow.h"
#include "game/ui/MainSceneScreensConfig.h"
#include "game/ui/PlayButton.h"
#include "game/ui/SettingOpenScreenButton.h"
#include "game/ui/ShowObjHelper.h"

namespace Kelvash::MainSceneScreen {

bool ReadScreenType(const engine::FieldReader& f, const char* key, MainSceneScreenType& out) {
  std::string name;
  if (!f.Read(key, name)) return false;
  if (!ParseScreenType(name, out)) f.Fail(key, "expected a window type (MainMenu, Settings, Skins, Shop, Previous)");
  return true;
}

namespace {
void ReadButton(Buttons::BaseButton& b, const engine::FieldReader& f) { f.Read("stringClickSound", b.StringClickSound); }
void ReadOpenScreenButton(Buttons::BaseOpenScreenButton& b, const engine::FieldReader& f) {
  ReadButton(b, f);
  ReadScreenType(f, "openTypeScreen", b.OpenTypeScreen);
}
}  // namespace

void RegisterMainSceneComponents(engine::ComponentRegistry& registry) {
  registry.Register<UI::MainScene::MainMenuWindow>("MainMenuWindow");
  registry.Register<Buttons::BaseOpenScreenButton>("OpenScreenButton", &ReadOpenScreenButton);
  registry.Register<Buttons::SettingOpenScreenButton>("SettingOpenScreenButton", &ReadOpenScreenButton);
  registry.Register<Buttons::PlayButton>("PlayButton", &ReadButton);
  registry.Register<UI::LocalizedText>("LocalizedText",
                                      [](UI::LocalizedText& t, const engine::FieldReader& f) { f.Require("key", t.Key); });
  registry.Register<ShowObjHelper>("ShowObjHelper", [](ShowObjHelper& h, const engine::FieldReader& f) {
    std::vector<std::string> names;
    f.Read("typeWindowOpens", names);
    h.TypeWindowOpens.clear();
    for (const std::string& name : names) {
      MainSceneScreenType type = MainSceneScreenType::None;
      if (!ParseScreenType(name, type)) f.Fail("typeWindowOpens", "unknown window type '" + name + "'");
      h.TypeWindowOpens.push_back(type);
    }
  });
}

}  // namespace Kelvash::MainSceneScreen

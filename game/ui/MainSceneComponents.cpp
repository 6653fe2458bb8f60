/*
 * Ties the type names used in the menu scene's JSON to component classes and their readable
 * fields. RegisterMainSceneComponents gives the registry a field table for those types that have
 * fields. The tables point at members and, for window types, at readers that turn names into enum
 * values through ParseScreenType. Button tables build on one another, so a field added to
 * ButtonFields reaches the play button and the open-screen buttons alike.
 */
#include "game/ui/MainSceneComponents.h"

#include <string>
#include <vector>

#include "engine/assets/ComponentFields.h"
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

// Returns false for an absent field and leaves `out` untouched, so the component keeps its
// default; a present name such as "Settings" becomes MainSceneScreenType::Settings.
bool ReadScreenType(const engine::FieldReader& f, const char* key, MainSceneScreenType& out) {
  std::string name;
  if (!f.Read(key, name)) return false;
  if (!ParseScreenType(name, out)) f.Fail(key, "expected a window type (MainMenu, Settings, Skins, Shop, Previous)");
  return true;
}

namespace {

using Buttons::BaseButton;
using Buttons::BaseOpenScreenButton;
using engine::ComponentFields;
using engine::FieldReader;

void RequireText(const FieldReader& f, const char* key, std::string& out) { f.Require(key, out); }

// A missing list leaves the helper with no window types.
void ReadScreenTypes(const FieldReader& f, const char* key, std::vector<MainSceneScreenType>& out) {
  std::vector<std::string> names;
  f.Read(key, names);
  // Replaces earlier contents, so ["MainMenu", "Skins"] ends as exactly those two types, in that
  // order.
  out.clear();
  for (const std::string& name : names) {
    MainSceneScreenType type = MainSceneScreenType::None;
    if (!ParseScreenType(name, type)) f.Fail(key, "unknown window type '" + name + "'");
    out.push_back(type);
  }
}

ComponentFields<BaseButton> ButtonFields() {
  return ComponentFields<BaseButton>().Field("stringClickSound", &BaseButton::StringClickSound);
}

// Include brings in the click sound field, so it need not be listed again here.
ComponentFields<BaseOpenScreenButton> OpenScreenButtonFields() {
  return ComponentFields<BaseOpenScreenButton>()
      .Include(ButtonFields())
      .Field("openTypeScreen", &BaseOpenScreenButton::OpenTypeScreen, ReadScreenType);
}

}  // namespace

void RegisterMainSceneComponents(engine::ComponentRegistry& registry) {
  registry.Register<UI::MainScene::MainMenuWindow>("MainMenuWindow");
  registry.Register<BaseOpenScreenButton>("OpenScreenButton", OpenScreenButtonFields());
  // Shares the table of its base class, as openTypeScreen is also the window that hides it.
  registry.Register<Buttons::SettingOpenScreenButton>("SettingOpenScreenButton", OpenScreenButtonFields());
  registry.Register<Buttons::PlayButton>("PlayButton", ButtonFields());
  registry.Register<UI::LocalizedText>("LocalizedText",
                                      ComponentFields<UI::LocalizedText>().Field("key", &UI::LocalizedText::Key, RequireText));
  registry.Register<ShowObjHelper>(
      "ShowObjHelper", ComponentFields<ShowObjHelper>().Field("typeWindowOpens", &ShowObjHelper::TypeWindowOpens, ReadScreenTypes));
}

}  // namespace Kelvash::MainSceneScreen

// Draws the preview picture of every skin of the catalogue from the menu figure
// itself, so the icons always match what the player will wear:
//
//   xvfb-run -a build/release/tools/skin_icons/kelvash_skin_icons [OUTPUT_FOLDER]
//
// writes <OUTPUT_FOLDER>/<PreviewImage>.png (default: content/ui/icons), 256 × 256,
// each part framed where it sits (the head for eyes, faces and hats, the back for
// capes and tails). Part entries without a skin ("take off") show the part bare.
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "app/AppOptions.h"
#include "app/Modules.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "game/progression/skins/SkinEnumNames.h"
#include "game/progression/skins/SkinsConfig.h"

namespace {

using Kelvash::Skins::TypeSkin;

struct Framing {
  engine::Vec3 eye;
  engine::Vec3 target;
  float fieldOfView;
};

// World points around the figure standing at the origin and facing +z.
Framing FramingOf(TypeSkin type) {
  switch (type) {
    case TypeSkin::Body: return {{0.55f, 1.0f, 1.55f}, {0.0f, 0.72f, 0.0f}, 38.0f};
    case TypeSkin::Eye: return {{0.0f, 1.08f, 0.95f}, {0.0f, 1.04f, 0.0f}, 26.0f};
    case TypeSkin::Face: return {{0.0f, 0.98f, 0.95f}, {0.0f, 0.96f, 0.0f}, 28.0f};
    case TypeSkin::Head: return {{0.35f, 1.35f, 1.0f}, {0.0f, 1.16f, 0.0f}, 34.0f};
    case TypeSkin::Bodypart: return {{0.75f, 1.05f, -1.45f}, {0.0f, 0.72f, -0.1f}, 40.0f};
    case TypeSkin::Tail: return {{1.25f, 0.75f, -0.75f}, {0.0f, 0.45f, -0.35f}, 34.0f};
    case TypeSkin::None: break;
  }
  return {{0.0f, 1.0f, 2.0f}, {0.0f, 0.7f, 0.0f}, 40.0f};
}

// The part objects of the figure ("Eye_Star" ...) by name.
void CollectParts(engine::GameObject& g, std::map<std::string, engine::GameObject*>& out) {
  const std::string& n = g.Name();
  for (const auto& entry : Kelvash::Skins::kTypeSkinNames)
    if (entry.Value != TypeSkin::None && n.rfind(std::string(entry.Name) + "_", 0) == 0) out[n] = &g;
  for (size_t i = 0; i < g.ChildCount(); ++i) CollectParts(*g.Child(i), out);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string content = KELVASH_CONTENT_DIR;
  const std::filesystem::path out = argc > 1 ? std::filesystem::path(argv[1]) : std::filesystem::path(content) / "ui/icons";
  engine::EngineSettings settings;
  settings.headless = false;
  settings.contentDir = content;
  engine::Engine engine(settings);
  engine::AssetDatabase assets(content);
  assets.InstallSceneBuilder(engine.Scenes());
  app::AppOptions options;
  options.width = 256;
  options.height = 256;
  app::Modules modules(engine, assets, options);
  if (!modules.HasWindow()) {
    std::fprintf(stderr, "kelvash_skin_icons: needs a display (run it under xvfb-run)\n");
    return 1;
  }
  try {
    const Kelvash::Skins::SkinsConfig catalogue = Kelvash::Skins::SkinsConfig::FromContent(assets);
    engine.Scenes().SetActiveScene(engine.Scenes().CreateScene("Icons"));
    engine::GameObject& figure = engine::Instantiate(*assets.LoadPrefab("ui/figure/MenuFigure"));
    std::map<std::string, engine::GameObject*> parts;
    CollectParts(figure, parts);
    engine::GameObject& cameraObject = engine::GameObject::Create("Camera");
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.SetHorizonColor(engine::Vec4(0.93f, 0.95f, 1.0f, 1.0f));
    camera.SetZenithColor(engine::Vec4(0.78f, 0.86f, 0.98f, 1.0f));
    camera.SetNadirColor(engine::Vec4(0.86f, 0.9f, 0.98f, 1.0f));
    engine::GameObject& sun = engine::GameObject::Create("Sun");
    sun.AddComponent<engine::DirectionalLight>();

    // Each icon shows its own skin over a neutral base of the default body, eyes and face.
    auto dress = [&](TypeSkin shown, const std::string& nameObj) {
      for (auto& [name, object] : parts) object->SetActive(false);
      for (const char* base : {"Body_Default", "Eye_Default", "Face_Default"}) {
        std::string prefix = std::string(base).substr(0, std::string(base).find('_'));
        if (Kelvash::Skins::TypeSkinName(shown) != prefix && parts.count(base)) parts[base]->SetActive(true);
      }
      if (parts.count(nameObj)) parts[nameObj]->SetActive(true);
      Framing f = FramingOf(shown);
      camera.SetFieldOfView(f.fieldOfView);
      cameraObject.GetTransform().SetPosition(f.eye);
      cameraObject.GetTransform().LookAt(f.target);
      sun.GetTransform().LookAt(sun.GetTransform().Position() + (f.target - f.eye) + engine::Vec3(0.3f, -0.8f, 0.2f));
    };
    auto shoot = [&](const std::string& previewImage) {
      for (int i = 0; i < 4; ++i) {
        modules.PumpWindow();
        engine.Step(1.0f / 60.0f);
      }
      std::filesystem::path file = out / (previewImage + ".png");
      std::filesystem::create_directories(file.parent_path());
      if (!modules.SaveScreenshot(file.string())) throw std::runtime_error("cannot write " + file.string());
      std::printf("%s\n", file.string().c_str());
    };
    for (const auto& skin : catalogue.StringSkins) {
      dress(skin.SkinType, skin.NameObj);
      shoot(skin.PreviewImage);
    }
    // Take-off entries share a picture: the whole figure with only its base on.
    std::set<std::string> done;
    for (const auto& empty : catalogue.EmptySkins) {
      if (empty.PreviewImage.empty() || !done.insert(empty.PreviewImage).second) continue;
      dress(TypeSkin::None, std::string());
      shoot(empty.PreviewImage);
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "kelvash_skin_icons: %s\n", e.what());
    return 1;
  }
  engine.Shutdown();
  return 0;
}

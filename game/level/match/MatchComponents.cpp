#include "game/level/match/MatchComponents.h"

#include <string>
#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldReader.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/ui/RectTransform.h"
#include "game/character/PlayerController.h"
#include "game/level/match/BackAnim.h"
#include "game/level/match/CameraTracking.h"
#include "game/level/match/LevelController.h"
#include "game/level/match/WallVisionHelper.h"

namespace Kelvash::Level {

namespace {

uint32_t ReadLayerMask(const engine::FieldReader& f, std::string_view key, uint32_t fallback) {
  std::vector<std::string> names;
  if (!f.Read(key, names)) return fallback;
  uint32_t mask = 0;
  for (const std::string& name : names) {
    const int layer = engine::Layers::NameToLayer(name);
    if (layer < 0) f.Fail(key, "unknown layer '" + name + "'");
    mask |= 1u << layer;
  }
  return mask;
}

void LoadLevelController(LevelController& c, const engine::FieldReader& f) {
  f.ReadRef("Camera", c.Camera);
  f.ReadRef("PlayerController", c.PlayerController);
  f.ReadRef("CameraTracking", c.CameraTracking);
  f.ReadPrefab("PlayerAbility", c.PlayerAbility);
  f.ReadPrefab("BotMoveAbilityObj", c.BotMoveAbilityObj);
  f.ReadPrefab("CharObject", c.CharObject);
  f.Read("MaxChar", c.MaxChar);
  f.Read("TimeDead", c.TimeDead);
  f.ReadRefs("StartPositions", c.StartPositions);
  if (!c.CharObject) f.Fail("CharObject", "is required (the fighter template)");
  if (c.MaxChar < 2) f.Fail("MaxChar", "must be at least 2 (the player and one bot)");
  if (c.TimeDead < 0.0f) f.Fail("TimeDead", "must not be negative");
  // Without a start position the player has nowhere to stand, and with only one
  // there is no bot: the match could never be won while a loss paid first place.
  if (c.StartPositions.size() < 2)
    f.Fail("StartPositions", "a level needs at least two start positions (the player's and a bot's)");
  if (static_cast<int>(c.StartPositions.size()) < c.MaxChar) engine::Log::Error("Start Points less then Max Characters");
}

void LoadCameraTracking(Kelvash::CameraTracking& c, const engine::FieldReader& f) {
  f.Read("MinY", c.MinY);
  f.Read("Distance", c.Distance);
  f.ReadRef("cameraThis", c.cameraThis);
  f.Read("cameraRotation", c.cameraRotation);
  c.invisibleWallLayer = ReadLayerMask(f, "invisibleWallLayer", c.invisibleWallLayer);
  f.Read("maxShakeStrength", c.maxShakeStrength);
  if (c.maxShakeStrength < 0.0f) f.Fail("maxShakeStrength", "must not be negative");
}

void LoadWallVisionHelper(Kelvash::WallVisionHelper& c, const engine::FieldReader& f) {
  engine::Vec4 color(1.0f, 1.0f, 1.0f, 0.3f);
  f.Read("invisibleMaterial", color);
  c.invisibleMaterial = std::make_shared<engine::Material>();
  c.invisibleMaterial->SetColor(color);
}

void LoadBackAnim(Kelvash::BackAnim& c, const engine::FieldReader& f) {
  f.ReadRefs("Objects", c.Objects);
  f.Read("MinTime", c.MinTime);
  f.Read("MaxTime", c.MaxTime);
  f.Read("MaxScale", c.MaxScale);
  if (c.MinTime < 0.0f || c.MaxTime < c.MinTime) f.Fail("MaxTime", "needs 0 <= MinTime <= MaxTime");
}

}  // namespace

void RegisterMatchComponents(engine::ComponentRegistry& registry) {
  registry.Register<LevelController>("LevelController", &LoadLevelController);
  registry.Register<Kelvash::CameraTracking>("CameraTracking", &LoadCameraTracking);
  registry.Register<Kelvash::WallVisionHelper>("WallVisionHelper", &LoadWallVisionHelper);
  registry.Register<Kelvash::BackAnim>("BackAnim", &LoadBackAnim);
}

}  // namespace Kelvash::Level

/*
 * Tells the component registry how to fill the match's scene components from content. Each
 * registration pairs a content key with a member pointer; plain fields need nothing more, while
 * some name a reader from the anonymous namespace that converts or checks the value. Rules that
 * span several fields sit in a Custom check, which gets the whole component. Problems are reported
 * through the FieldReader under the key they concern.
 */
#include "game/level/match/MatchComponents.h"

#include <string>
#include <vector>

#include "engine/assets/ComponentFields.h"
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

using engine::ComponentFields;
using engine::FieldReader;
using Kelvash::BackAnim;
using Kelvash::CameraTracking;
using Kelvash::WallVisionHelper;

// Layer names into a mask; a missing key keeps the mask it had.
void ReadLayerMask(const FieldReader& f, const char* key, uint32_t& out) {
  // The mask is built in a local and assigned at the end, so the names in content replace the
  // default mask rather than add to it; a list that is present but empty gives 0.
  std::vector<std::string> names;
  if (!f.Read(key, names)) return;
  uint32_t mask = 0;
  for (const std::string& name : names) {
    const int layer = engine::Layers::NameToLayer(name);
    if (layer < 0) f.Fail(key, "unknown layer '" + name + "'");
    // One bit per layer: names on layers 3 and 5 give 8 | 32 = 40. Naming a layer twice changes
    // nothing.
    mask |= 1u << layer;
  }
  out = mask;
}

// The check looks at the field after the read, whatever value it then holds; zero passes.
void ReadNonNegative(const FieldReader& f, const char* key, float& out) {
  f.Read(key, out);
  if (out < 0.0f) f.Fail(key, "must not be negative");
}

// The see-through material of walls between the camera and a fighter, by its colour.
void ReadTintMaterial(const FieldReader& f, const char* key, engine::MaterialPtr& out) {
  // White at 0.3 alpha is the starting colour, for content that gives none.
  engine::Vec4 color(1.0f, 1.0f, 1.0f, 0.3f);
  f.Read(key, color);
  // Every call makes its own material, so two walls with the same colour still hold different
  // pointers. WallVisionHelper::IsInvisible relies on comparing such pointers, not colours.
  out = std::make_shared<engine::Material>();
  out->SetColor(color);
}

// Checks what a match cannot start without. Each failure names the content key to correct.
void CheckLevelController(LevelController& c, const FieldReader& f) {
  if (!c.CharObject) f.Fail("CharObject", "is required (the fighter template)");
  if (c.MaxChar < 2) f.Fail("MaxChar", "must be at least 2 (the player and one bot)");
  if (c.TimeDead < 0.0f) f.Fail("TimeDead", "must not be negative");
  // Without a start position the player has nowhere to stand, and with only one
  // there is no bot: the match could never be won while a loss paid first place.
  if (c.StartPositions.size() < 2)
    f.Fail("StartPositions", "a level needs at least two start positions (the player's and a bot's)");
  // Too few places for MaxChar is only logged, unlike the failures above: 4 start positions with
  // MaxChar 6 pass with an error in the log. The cast keeps the comparison signed.
  if (static_cast<int>(c.StartPositions.size()) < c.MaxChar) engine::Log::Error("Start Points less then Max Characters");
}

// Equal times are allowed, so 2 and 2 pass while 3 and 2 fail. A negative MinTime is reported
// under MaxTime as well.
void CheckBackAnimTimes(BackAnim& c, const FieldReader& f) {
  if (c.MinTime < 0.0f || c.MaxTime < c.MinTime) f.Fail("MaxTime", "needs 0 <= MinTime <= MaxTime");
}

}  // namespace

// The quoted names are what content refers to, so renaming a member in C++ is harmless as long as
// its string stays the same.
void RegisterMatchComponents(engine::ComponentRegistry& registry) {
  registry.Register<LevelController>("LevelController", ComponentFields<LevelController>()
                                                            .Field("Camera", &LevelController::Camera)
                                                            .Field("PlayerController", &LevelController::PlayerController)
                                                            .Field("CameraTracking", &LevelController::CameraTracking)
                                                            .Field("PlayerAbility", &LevelController::PlayerAbility)
                                                            .Field("BotMoveAbilityObj", &LevelController::BotMoveAbilityObj)
                                                            .Field("CharObject", &LevelController::CharObject)
                                                            .Field("MaxChar", &LevelController::MaxChar)
                                                            .Field("TimeDead", &LevelController::TimeDead)
                                                            .Field("StartPositions", &LevelController::StartPositions)
                                                            .Custom(CheckLevelController));
  // Two fields need their own readers: the wall layers come as names and become a bit mask, and
  // the shake strength must not be negative.
  registry.Register<CameraTracking>("CameraTracking",
                                    ComponentFields<CameraTracking>()
                                        .Field("MinY", &CameraTracking::MinY)
                                        .Field("Distance", &CameraTracking::Distance)
                                        .Field("cameraThis", &CameraTracking::cameraThis)
                                        .Field("cameraRotation", &CameraTracking::cameraRotation)
                                        .Field("invisibleWallLayer", &CameraTracking::invisibleWallLayer, ReadLayerMask)
                                        .Field("maxShakeStrength", &CameraTracking::maxShakeStrength, ReadNonNegative));
  registry.Register<WallVisionHelper>(
      "WallVisionHelper",
      ComponentFields<WallVisionHelper>().Field("invisibleMaterial", &WallVisionHelper::invisibleMaterial, ReadTintMaterial));
  registry.Register<BackAnim>("BackAnim", ComponentFields<BackAnim>()
                                              .Field("Objects", &BackAnim::Objects)
                                              .Field("MinTime", &BackAnim::MinTime)
                                              .Field("MaxTime", &BackAnim::MaxTime)
                                              .Field("MaxScale", &BackAnim::MaxScale)
                                              .Custom(CheckBackAnimTimes));
}

}  // namespace Kelvash::Level

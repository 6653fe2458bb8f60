#pragma once
// The match driver of a level scene. Two seconds after the scene starts it spawns
// the player's fighter and the bots at the start positions (at most five fighters
// per frame), dresses them, hands the player's fighter to the controls and the
// camera rig and each bot its mind and targets, and sends GameStartEvent. It then
// watches every death: the player's decides a loss (place = bots alive + 1), the
// last bot's a win (place 0); GameEndEvent goes out once per match.
//
// What a level scene holds for it (the level tool emits these objects):
//
//   { "name": "Context", "components": [{ "type": "SceneContext",
//       "installers": ["LevelInstaller", "LevelSettingInstaller"] }] },
//   { "name": "CameraRig", "position": [0, 9, -8], "components": [
//       { "type": "CameraTracking", "cameraThis": "CameraRig/Main Camera",
//         "cameraRotation": [50, 0, 0], "Distance": [0, 9, -8], "MinY": -1,
//         "invisibleWallLayer": ["Wall", "Obstacle"], "maxShakeStrength": 1 }],
//     "children": [{ "name": "Main Camera", "components": [{ "type": "Camera", "fieldOfView": 50 }] }] },
//   { "name": "Controls", "components": [{ "type": "Canvas" }, { "type": "PlayerController", ... }] },
//   { "name": "StartPositions", "children": [{ "name": "Start0", "position": [0, 0, -2] }, ...] },
//   { "name": "LevelController", "components": [{ "type": "LevelController",
//       "Camera": "CameraRig/Main Camera", "PlayerController": "Controls", "CameraTracking": "CameraRig",
//       "PlayerAbility": "match/PlayerAbility", "BotMoveAbilityObj": "match/BotMoveAbility",
//       "CharObject": "fighter/Fighter", "MaxChar": 20, "TimeDead": 3.5,
//       "StartPositions": ["StartPositions/Start0", "StartPositions/Start1", ...] }] }
//
// A level needs at least two start positions (the player's and one bot's): with
// one the match could never be won. The load refuses fewer.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/Prefab.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "game/character/ability/Damage.h"
#include "game/core/di/ContainerHooks.h"

class EventManager;

namespace engine {
class Camera;
class ComponentRegistry;
class Transform;
}  // namespace engine
namespace Kelvash {
class CameraTracking;
}
namespace Kelvash::Character {
class CharacterUnit;
class PlayerController;
}  // namespace Kelvash::Character
namespace Kelvash::Character::Ability {
class HealthAbility;
}
namespace Kelvash::Skins {
class SkinsManager;
}
namespace Kelvash::Player {
class PlayerManager;
}

namespace Kelvash::Level {

class LevelController final : public engine::Component, public Kelvash::Core::IInjectable {
 public:
  using CharacterUnit = Kelvash::Character::CharacterUnit;

  /// Seconds between the scene's start and the spawning.
  static constexpr float kStartDelay = 2.0f;
  /// Fighters instantiated per frame at most.
  static constexpr int kSpawnPerFrame = 5;

  // Scene values.
  engine::Camera* Camera = nullptr;
  Kelvash::Character::PlayerController* PlayerController = nullptr;
  Kelvash::CameraTracking* CameraTracking = nullptr;
  engine::PrefabPtr PlayerAbility;
  engine::PrefabPtr BotMoveAbilityObj;
  std::vector<engine::Transform*> StartPositions;
  int MaxChar = 20;
  float TimeDead = 3.5f;
  engine::PrefabPtr CharObject;

  /// Raised right after the hand-over, before GameStartEvent (headless autoplay listens).
  engine::Event<LevelController*> HandedOver;

  void Inject(Kelvash::Core::ServiceScope& scope) override;
  /// Services by hand (tests); Inject takes them from the scene's scope.
  void SetServices(Kelvash::Skins::SkinsManager* skins, Kelvash::Player::PlayerManager* player, EventManager* events);

  /// Instantiates CharObject at `position`, unrotated, dressed in `ids`, watched for death.
  CharacterUnit* CreateCharacter(const std::vector<std::string>& ids, const engine::Transform& position);
  /// The death handler of every fighter made by CreateCharacter.
  void Killed(Kelvash::Character::Ability::HealthAbility* health, Kelvash::Character::Ability::Damage damage);

  CharacterUnit* Player() const { return _player.Get(); }
  /// Bots still alive, in spawn order.
  std::vector<CharacterUnit*> Characters() const;
  /// Every fighter spawned, in spawn order (slot 0 is the player's).
  const std::vector<engine::Ref<CharacterUnit>>& Spawned() const { return _spawned; }
  bool IsFinish() const { return _isFinish; }
  bool IsStarted() const { return _started; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine MatchRoutine();
  engine::Routine InitChars();
  engine::Routine SwitchOffLater(engine::Ref<CharacterUnit> unit, float seconds);
  void HandOver();

  Kelvash::Skins::SkinsManager* _skinsManager = nullptr;
  Kelvash::Player::PlayerManager* _playerManager = nullptr;
  EventManager* _eventManager = nullptr;
  Kelvash::Core::ServiceScope* _scope = nullptr;
  std::vector<engine::Ref<CharacterUnit>> _characters;
  std::vector<engine::Ref<CharacterUnit>> _spawned;
  engine::Ref<CharacterUnit> _player;
  bool _isFinish = false;
  bool _started = false;
};

}  // namespace Kelvash::Level

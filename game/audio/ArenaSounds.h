#pragma once
// The arena's sounds: a warning beep while a ring flashes (again every few seconds
// while it does), a rumble when it falls, a box bursting and, a moment later, the
// thump of the weapon it leaves. The level map of the scene is watched every frame
// (a flag and an id; nothing is allocated), so maps loaded at any time are heard.
#include <array>
#include <cstdint>

#include "engine/core/Ref.h"
#include "game/audio/GameSoundIds.h"

namespace Kelvash::Level {
class BaseLevelMap;
class Box;
}  // namespace Kelvash::Level

namespace Kelvash::Audio {

class EffectPlayer;

class ArenaSounds {
 public:
  /// Seconds between warning beeps while a ring flashes.
  static constexpr float kWarningRepeat = 1.2f;
  /// Seconds from a box bursting to the weapon it drops landing.
  static constexpr float kDropDelay = 0.3f;

  ArenaSounds(EffectPlayer& player, const GameSoundIds& ids) : _player(player), _ids(ids) {}
  ~ArenaSounds();

  /// Per frame, `dt` in unscaled seconds.
  void Tick(float dt);
  /// A box burst: its sound now, its weapon's landing shortly.
  void BoxBurst(Level::Box& box);
  /// A ring has fallen (the map's event).
  void OnMapUpdate();

 private:
  void Watch(Level::BaseLevelMap* map);

  struct PendingDrop {
    engine::Ref<Level::Box> box;
    float wait = 0.0f;
  };

  EffectPlayer& _player;
  GameSoundIds _ids;
  engine::Ref<Level::BaseLevelMap> _map;
  int32_t _mapId = 0;
  bool _flashing = false;
  float _sinceWarning = 0.0f;
  std::array<PendingDrop, 8> _drops{};
};

}  // namespace Kelvash::Audio

/*
 * Turns the state of the level map and the bursting of boxes into sounds. Tick follows the current
 * map, beeps while its ring flashes and counts down the drops that BoxBurst queued. The rumble of
 * a fall comes through a map event instead, and Watch moves that subscription whenever the map
 * changes.
 */
#include "game/audio/ArenaSounds.h"

#include "engine/core/Transform.h"
#include "game/audio/EffectPlayer.h"
#include "game/level/base/BaseLevelMap.h"
#include "game/level/obstacle/Box.h"

namespace Kelvash::Audio {

ArenaSounds::~ArenaSounds() { Watch(nullptr); }

void ArenaSounds::Watch(Level::BaseLevelMap* map) {
  if (Level::BaseLevelMap* old = _map.Get()) old->OnMapUpdate.Remove<&ArenaSounds::OnMapUpdate>(this);
  _map = map;
  _mapId = map ? map->GetInstanceID() : 0;
  _flashing = false;
  if (map) map->OnMapUpdate.Add<&ArenaSounds::OnMapUpdate>(this);
}

void ArenaSounds::Tick(float dt) {
  Level::BaseLevelMap* map = Level::BaseLevelMap::Instance();
  const int32_t id = map ? map->GetInstanceID() : 0;
  if (id != _mapId || (map && !_map.Get())) Watch(map);

  if (map) {
    const bool flashing = map->IsRingFlashing();
    _sinceWarning += dt;
    // A new flash beeps at once, whatever the timer says; a lasting one beeps again when 1.2
    // seconds have gathered.
    if (flashing && (!_flashing || _sinceWarning >= kWarningRepeat)) {
      _player.Play(_ids.tileWarning);  // the whole ring warns: heard everywhere alike
      _sinceWarning = 0.0f;
    }
    _flashing = flashing;
  }

  for (PendingDrop& drop : _drops) {
    if (drop.wait <= 0.0f) continue;
    drop.wait -= dt;
    if (drop.wait > 0.0f) continue;
    Level::Box* box = drop.box.Get();
    // Only a burst that really left a weapon lying there.
    if (box && box->Glove()) _player.PlayAt(_ids.itemDrop, box->GetTransform().Position());
    drop.box.Reset();
  }
}

void ArenaSounds::BoxBurst(Level::Box& box) {
  _player.PlayAt(_ids.boxBurst, box.GetTransform().Position());
  // A wait of zero or less marks a free slot. With all eight taken, the burst is heard but no
  // landing is queued.
  for (PendingDrop& drop : _drops)
    if (drop.wait <= 0.0f) {
      drop.box = &box;
      drop.wait = kDropDelay;
      return;
    }
}

void ArenaSounds::OnMapUpdate() { _player.Play(_ids.tileFall); }

}  // namespace Kelvash::Audio

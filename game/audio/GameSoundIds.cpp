/*
 * Looks up each effect by its bank name and gives up at the first one absent, so a set that is
 * returned holds no kNoSound.
 */
#include "game/audio/GameSoundIds.h"

#include <stdexcept>
#include <string>

#include "engine/audio/AudioSystem.h"

namespace Kelvash::Audio {

GameSoundIds GameSoundIds::Resolve(const engine::audio::AudioSystem& audio) {
  GameSoundIds ids;
  // Turns a kNoSound answer into an exception. With "heavy_hit" absent, swing and hit are found
  // first, then the throw discards the half-filled set.
  auto find = [&](const char* name) {
    const engine::audio::SoundId id = audio.Find(name);
    if (id == engine::audio::kNoSound)
      throw std::runtime_error(std::string("sound '") + name + "' is missing from audio/effects.json");
    return id;
  };
  ids.swing = find("swing");
  ids.hit = find("hit");
  ids.heavyHit = find("heavy_hit");
  ids.comboFinisher = find("combo_finisher");
  ids.block = find("block");
  ids.dash = find("dash");
  ids.pickup = find("pickup");
  ids.itemDrop = find("item_drop");
  ids.tileWarning = find("tile_warning");
  ids.tileFall = find("tile_fall");
  ids.fallOff = find("fall_off");
  ids.knockout = find("knockout");
  ids.boxBurst = find("box_burst");
  ids.tap = find("tap");
  ids.win = find("win");
  ids.lose = find("lose");
  return ids;
}

}  // namespace Kelvash::Audio

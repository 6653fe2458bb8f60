#pragma once
// The effects the game plays, looked up by name once when the game starts so that
// playing one is an index, never a string search.
#include "engine/audio/SoundBank.h"

namespace engine::audio {
class AudioSystem;
}

namespace Kelvash::Audio {

struct GameSoundIds {
  engine::audio::SoundId swing = engine::audio::kNoSound;
  engine::audio::SoundId hit = engine::audio::kNoSound;
  engine::audio::SoundId heavyHit = engine::audio::kNoSound;
  engine::audio::SoundId comboFinisher = engine::audio::kNoSound;
  engine::audio::SoundId block = engine::audio::kNoSound;
  engine::audio::SoundId dash = engine::audio::kNoSound;
  engine::audio::SoundId pickup = engine::audio::kNoSound;
  engine::audio::SoundId itemDrop = engine::audio::kNoSound;
  engine::audio::SoundId tileWarning = engine::audio::kNoSound;
  engine::audio::SoundId tileFall = engine::audio::kNoSound;
  engine::audio::SoundId fallOff = engine::audio::kNoSound;
  engine::audio::SoundId knockout = engine::audio::kNoSound;
  engine::audio::SoundId boxBurst = engine::audio::kNoSound;
  engine::audio::SoundId tap = engine::audio::kNoSound;
  engine::audio::SoundId win = engine::audio::kNoSound;
  engine::audio::SoundId lose = engine::audio::kNoSound;

  /// Throws std::runtime_error "sound '<name>' is missing from audio/effects.json" for a missing one.
  static GameSoundIds Resolve(const engine::audio::AudioSystem& audio);
};

}  // namespace Kelvash::Audio

#pragma once
// The game's way to play an effect: through the engine's mixer, and only while the
// player's sound setting is on (read at every play, so switching it off acts at once).
#include "engine/audio/AudioSystem.h"

namespace Kelvash::Setting {
class SettingManager;
}

namespace Kelvash::Audio {

class EffectPlayer {
 public:
  /// `settings` may be null (tools, tests without settings): sound is then always on.
  EffectPlayer(engine::audio::AudioSystem& audio, const Setting::SettingManager* settings)
      : _audio(audio), _settings(settings) {}

  bool SoundOn() const;
  engine::audio::VoiceHandle Play(engine::audio::SoundId sound);
  engine::audio::VoiceHandle PlayAt(engine::audio::SoundId sound, engine::Vec3 position);
  void Stop(engine::audio::VoiceHandle voice) { _audio.Stop(voice); }

  engine::audio::AudioSystem& Audio() { return _audio; }

 private:
  engine::audio::AudioSystem& _audio;
  const Setting::SettingManager* _settings;
};

}  // namespace Kelvash::Audio

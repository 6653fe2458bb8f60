/*
 * Passes a play request on to the mixer when the setting allows it; otherwise the caller gets a
 * default-constructed voice handle and the mixer is not called.
 */
#include "game/audio/EffectPlayer.h"

#include "game/progression/setting/SettingManager.h"

namespace Kelvash::Audio {

bool EffectPlayer::SoundOn() const { return !_settings || _settings->IsSoundOn(); }

engine::audio::VoiceHandle EffectPlayer::Play(engine::audio::SoundId sound) {
  if (!SoundOn()) return {};
  return _audio.Play(sound);
}

engine::audio::VoiceHandle EffectPlayer::PlayAt(engine::audio::SoundId sound, engine::Vec3 position) {
  if (!SoundOn()) return {};
  return _audio.PlayAt(sound, position);
}

}  // namespace Kelvash::Audio

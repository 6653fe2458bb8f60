#pragma once
// The game's sound service (application scope): applies the player's sound and
// music settings to the engine's mixer, and runs the fighters' and the arena's
// sounds and the music director for the whole run.
//
// The sound setting sends no event, so it is read every frame (and at every play):
// switching it off silences the effects at once. The music setting's
// ChangeMusicEvent fades the music. Both persist with the settings record. Every
// menu button asks it for its click sound (bound as the click-sound player).
#include <memory>
#include <string_view>

#include "engine/audio/AudioSystem.h"
#include "game/audio/ArenaSounds.h"
#include "game/audio/CombatSounds.h"
#include "game/audio/EffectPlayer.h"
#include "game/audio/GameSoundIds.h"
#include "game/audio/MusicDirector.h"
#include "game/core/IClickSoundPlayer.h"

namespace Kelvash::Audio {

class GameAudio final : public Core::IClickSoundPlayer {
 public:
  /// Throws (a missing sound, a malformed scene-music list) at start-up, never later.
  GameAudio(engine::audio::AudioSystem& audio, Setting::SettingManager& settings, EventManager& events,
            engine::SceneManager& scenes, SceneMusic sceneMusic);
  ~GameAudio() override;

  void Initialize();
  void Tick();
  void Dispose();

  /// A button's click sound by name ("tap"); a name the bank lacks is logged once and skipped.
  void PlayClickSound(std::string_view name) override;

  EffectPlayer& Effects() { return _player; }
  const GameSoundIds& Ids() const { return _ids; }
  CombatSounds& Combat() { return _combat; }
  ArenaSounds& Arena() { return _arena; }
  MusicDirector& Music() { return _music; }

 private:
  engine::audio::AudioSystem& _audio;
  Setting::SettingManager& _settings;
  GameSoundIds _ids;
  EffectPlayer _player;
  ArenaSounds _arena;
  CombatSounds _combat;
  MusicDirector _music;
  bool _warnedUnknownClick = false;
};

}  // namespace Kelvash::Audio

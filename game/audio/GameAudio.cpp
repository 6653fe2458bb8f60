/*
 * Copies the two settings into the mixer and then starts the combat sounds and the music; each
 * tick refreshes the effects switch and advances the arena. The music switch is copied only at
 * start, as later changes arrive by event.
 */
#include "game/audio/GameAudio.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/progression/setting/SettingManager.h"

namespace Kelvash::Audio {

// Members are built in declaration order, so the ids and the player exist before the arena, combat
// and music objects that take them.
GameAudio::GameAudio(engine::audio::AudioSystem& audio, Setting::SettingManager& settings, EventManager& events,
                     engine::SceneManager& scenes, SceneMusic sceneMusic)
    : _audio(audio),
      _settings(settings),
      _ids(GameSoundIds::Resolve(audio)),
      _player(audio, &settings),
      _arena(_player, _ids),
      _combat(_player, _ids, _arena),
      _music(audio, _player, _ids, events, scenes, std::move(sceneMusic)) {}

GameAudio::~GameAudio() { Dispose(); }

void GameAudio::Initialize() {
  _audio.SetEffectsEnabled(_settings.IsSoundOn());
  _audio.SetMusicEnabled(_settings.IsMusicOn());
  _combat.Start();
  _music.Start();
}

void GameAudio::Tick() {
  _audio.SetEffectsEnabled(_settings.IsSoundOn());
  // Unscaled time, so the arena's step does not follow the game's time scale.
  _arena.Tick(engine::Time::UnscaledDeltaTime());
}

void GameAudio::Dispose() {
  _combat.Stop();
  _music.Stop();
}

void GameAudio::PlayClickSound(std::string_view name) {
  if (name.empty()) return;
  const engine::audio::SoundId id = _audio.Find(name);
  if (id == engine::audio::kNoSound) {
    if (!_warnedUnknownClick) engine::Log::Warning("No click sound named '" + std::string(name) + "'");
    _warnedUnknownClick = true;
    return;
  }
  _player.Play(id);
}

}  // namespace Kelvash::Audio

/*
 * Resolves track names to music ids once, at construction, then lets three notifications drive the
 * mixer: a loaded scene picks a loop, a decided match ends it for a stinger, and the setting
 * switches music on or off. kNoMusic has two uses: a scene load takes it as "change nothing",
 * while the end of a match hands it to the mixer to end the loop.
 */
#include "game/audio/MusicDirector.h"

#include "engine/assets/ContentError.h"
#include "engine/core/Scene.h"
#include "game/audio/EffectPlayer.h"
#include "game/core/EventManager.h"
#include "game/core/events/ChangeMusicEvent.h"
#include "game/core/events/GameEndEvent.h"

namespace Kelvash::Audio {

SceneMusic SceneMusic::FromJson(const nlohmann::json& music, const std::string& file) {
  SceneMusic result;
  const auto node = music.find("sceneMusic");
  if (node == music.end() || !node->is_object()) throw engine::ContentError(file, "/sceneMusic", "expected an object");
  for (auto it = node->begin(); it != node->end(); ++it) {
    if (!it.value().is_string())
      throw engine::ContentError(file, "/sceneMusic/" + it.key(), "expected a track name or \"\"");
    // The "*" key fills the fallback and is not listed as a scene. With {"A": "x", "*": "y"},
    // scene A gets x and any other scene y; without "*" the fallback stays empty.
    if (it.key() == "*")
      result.fallback = it.value().get<std::string>();
    else
      result.scenes.emplace_back(it.key(), it.value().get<std::string>());
  }
  return result;
}

MusicDirector::MusicDirector(engine::audio::AudioSystem& audio, EffectPlayer& player, const GameSoundIds& ids,
                             EventManager& events, engine::SceneManager& scenes, SceneMusic sceneMusic)
    : _audio(audio), _player(player), _ids(ids), _events(events), _scenes(scenes) {
  auto resolve = [&](const std::string& track) {
    // An empty name is a valid choice and returns before the lookup; only a non-empty name that is
    // not found is an error.
    if (track.empty()) return engine::audio::kNoMusic;
    const engine::audio::MusicId id = audio.FindMusic(track);
    if (id == engine::audio::kNoMusic)
      throw engine::ContentError("audio/music.json", "/sceneMusic", "no music track '" + track + "'");
    return id;
  };
  for (const auto& [scene, track] : sceneMusic.scenes) _sceneMusic.emplace_back(scene, resolve(track));
  _fallback = resolve(sceneMusic.fallback);
}

engine::audio::MusicId MusicDirector::MusicFor(std::string_view sceneName) const {
  // A listed scene returns its own entry even when that is kNoMusic, so it does not fall through
  // to the fallback.
  for (const auto& [scene, music] : _sceneMusic)
    if (scene == sceneName) return music;
  return _fallback;
}

void MusicDirector::Start() {
  // The flag keeps a repeated Start from adding the handlers twice.
  if (_started) return;
  _started = true;
  _scenes.SceneLoaded.Add<&MusicDirector::OnSceneLoaded>(this);
  _events.Subscribe<Level::GameEndEvent, &MusicDirector::OnGameEnd>(this);
  _events.Subscribe<Setting::ChangeMusicEvent, &MusicDirector::OnChangeMusic>(this);
}

void MusicDirector::Stop() {
  if (!_started) return;
  _started = false;
  _scenes.SceneLoaded.Remove<&MusicDirector::OnSceneLoaded>(this);
  _events.Unsubscribe<Level::GameEndEvent, &MusicDirector::OnGameEnd>(this);
  _events.Unsubscribe<Setting::ChangeMusicEvent, &MusicDirector::OnChangeMusic>(this);
}

void MusicDirector::OnSceneLoaded(engine::Scene& scene, engine::LoadSceneMode) {
  const engine::audio::MusicId music = MusicFor(scene.Name());
  if (music != engine::audio::kNoMusic) _audio.PlayMusic(music);
}

void MusicDirector::OnGameEnd(const Level::GameEndEvent& e) {
  _audio.PlayMusic(engine::audio::kNoMusic);  // the stinger speaks alone
  // Goes through the effect player, so with the sound setting off the loop still ends but no
  // stinger is heard.
  _player.Play(e.IsPlayerWin ? _ids.win : _ids.lose);
}

void MusicDirector::OnChangeMusic(const Setting::ChangeMusicEvent& e) { _audio.SetMusicEnabled(e.IsOn); }

}  // namespace Kelvash::Audio

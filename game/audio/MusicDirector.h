#pragma once
// Which loop plays: each loaded scene names its music (content/audio/music.json,
// "sceneMusic": the menu scene the menu loop, the loading scene keeps what plays,
// any other scene, a level, the match loop). When a match is decided the music
// fades and the win or lose stinger plays; the music setting fades it out and in.
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioSystem.h"
#include "engine/core/SceneManager.h"
#include "game/audio/GameSoundIds.h"

class EventManager;

namespace Kelvash::Level {
class GameEndEvent;
}
namespace Kelvash::Setting {
class ChangeMusicEvent;
}

namespace Kelvash::Audio {

class EffectPlayer;

struct SceneMusic {
  /// Scene name -> music track; an empty track keeps what plays.
  std::vector<std::pair<std::string, std::string>> scenes;
  /// For scenes not listed.
  std::string fallback;

  /// Reads "sceneMusic" of music.json; throws ContentError naming `file` when malformed.
  static SceneMusic FromJson(const nlohmann::json& music, const std::string& file);
};

class MusicDirector {
 public:
  MusicDirector(engine::audio::AudioSystem& audio, EffectPlayer& player, const GameSoundIds& ids, EventManager& events,
                engine::SceneManager& scenes, SceneMusic sceneMusic);

  void Start();
  void Stop();

  void OnSceneLoaded(engine::Scene& scene, engine::LoadSceneMode mode);
  void OnGameEnd(const Level::GameEndEvent& e);
  void OnChangeMusic(const Setting::ChangeMusicEvent& e);

  /// The loop a scene of this name plays; kNoMusic keeps what plays.
  engine::audio::MusicId MusicFor(std::string_view sceneName) const;

 private:
  engine::audio::AudioSystem& _audio;
  EffectPlayer& _player;
  GameSoundIds _ids;
  EventManager& _events;
  engine::SceneManager& _scenes;
  std::vector<std::pair<std::string, engine::audio::MusicId>> _sceneMusic;
  engine::audio::MusicId _fallback = engine::audio::kNoMusic;
  bool _started = false;
};

}  // namespace Kelvash::Audio

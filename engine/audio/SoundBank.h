#pragma once
// Every sound of the game, rendered once from its recipe: the effects of
// content/audio/effects.json with how each plays (volume, how many voices of it at
// once, its priority when voices run short, whether it is placed in the world), and
// the music loops of content/audio/music.json. Effects are rendered when the bank
// is loaded (about 16 ms for all of them); music loops, which take several times
// longer, only when asked (RenderMusic), so a run without a device never renders
// them. Sounds are found by name once and then played by id.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/MusicRecipe.h"
#include "engine/audio/SoundClip.h"

namespace engine {
class AssetDatabase;
}

namespace engine::audio {

using SoundId = int;
using MusicId = int;
constexpr SoundId kNoSound = -1;
constexpr MusicId kNoMusic = -1;

struct SoundPlayback {
  /// Loudness of the effect in the mix, 0..1.
  float volume = 1.0f;
  /// Voices of this effect sounding at once; a new one beyond takes over the oldest.
  int maxVoices = 4;
  /// When the mix is full, a voice of higher priority takes over one of lower (0..10).
  int priority = 5;
  /// Placed in the world (panned and quieter with distance from the listener).
  bool positional = true;
  /// A second start within this many seconds of the last is dropped (many fighters
  /// landing the same blow in one frame make one louder sound, not a comb of copies).
  float minInterval = 0.03f;
};

struct MusicPlayback {
  float volume = 0.5f;
};

class SoundBank {
 public:
  struct Sound {
    SoundClip clip;
    SoundPlayback playback;
  };
  struct Music {
    std::string name;
    MusicRecipe recipe;
    MusicPlayback playback;
  };

  /// Reads content/audio/effects.json and content/audio/music.json, rendering the effects.
  /// Throws ContentError for a malformed file.
  static SoundBank Load(const AssetDatabase& assets);
  /// From parsed documents (tests, tools); `effectsFile`/`musicFile` name them in errors.
  static SoundBank FromJson(const nlohmann::json& effects, const std::string& effectsFile, const nlohmann::json& music,
                            const std::string& musicFile);

  SoundId Find(std::string_view name) const;
  MusicId FindMusic(std::string_view name) const;
  size_t SoundCount() const { return _sounds.size(); }
  size_t MusicCount() const { return _music.size(); }
  const Sound& GetSound(SoundId id) const { return _sounds[static_cast<size_t>(id)]; }
  const Music& GetMusic(MusicId id) const { return _music[static_cast<size_t>(id)]; }
  bool IsValid(SoundId id) const { return id >= 0 && static_cast<size_t>(id) < _sounds.size(); }
  bool IsValidMusic(MusicId id) const { return id >= 0 && static_cast<size_t>(id) < _music.size(); }

  /// Renders one music loop (safe on a worker thread: reads only this bank's recipes).
  SoundClip RenderMusic(MusicId id) const;
  /// The loudest sample of a music loop, known without rendering it (0..1).
  float MusicPeak(MusicId id) const { return GetMusic(id).recipe.peak; }

  /// Seconds the rendering of the effects took (start-up cost, for the log and the bench).
  double RenderSeconds() const { return _renderSeconds; }

 private:
  std::vector<Sound> _sounds;
  std::vector<Music> _music;
  double _renderSeconds = 0.0;
};

}  // namespace engine::audio

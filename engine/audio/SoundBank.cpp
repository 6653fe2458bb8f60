/*
 * Builds the table of sounds from two JSON documents and answers lookups by name. Load reads the
 * files and FromJson does the work: each effect is parsed and rendered straight into a clip, while
 * a music track keeps only its parsed recipe until RenderMusic is called. An id is a position in
 * its vector, so ids follow the order in which the JSON objects are iterated and stay fixed once
 * the bank is built. Malformed input throws, so no half-filled bank is returned.
 */
#include "engine/audio/SoundBank.h"

#include <chrono>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ContentError.h"
#include "engine/audio/MusicRecipe.h"
#include "engine/audio/SynthRecipe.h"

namespace engine::audio {

namespace {

constexpr const char* kEffectsFile = "audio/effects.json";
constexpr const char* kMusicFile = "audio/music.json";

// Keys that are absent keep the defaults of SoundPlayback. Each key found is checked for type and
// range before it is stored, and the error path names the exact key, such as
// /effects/hit/play/volume for an effect called hit.
SoundPlayback ParsePlayback(const nlohmann::json& node, const std::string& file, const std::string& where) {
  SoundPlayback p;
  if (!node.is_object()) throw ContentError(file, where, "expected an object");
  for (auto it = node.begin(); it != node.end(); ++it) {
    const std::string path = where + "/" + it.key();
    const nlohmann::json& v = it.value();
    if (it.key() == "volume") {
      if (!v.is_number() || v.get<float>() < 0.0f || v.get<float>() > 1.0f)
        throw ContentError(file, path, "expected a number between 0 and 1");
      p.volume = v.get<float>();
    } else if (it.key() == "maxVoices") {
      if (!v.is_number_integer() || v.get<int>() < 1 || v.get<int>() > 16)
        throw ContentError(file, path, "expected an integer between 1 and 16");
      p.maxVoices = v.get<int>();
    } else if (it.key() == "priority") {
      if (!v.is_number_integer() || v.get<int>() < 0 || v.get<int>() > 10)
        throw ContentError(file, path, "expected an integer between 0 and 10");
      p.priority = v.get<int>();
    } else if (it.key() == "positional") {
      if (!v.is_boolean()) throw ContentError(file, path, "expected true or false");
      p.positional = v.get<bool>();
    } else if (it.key() == "minInterval") {
      if (!v.is_number() || v.get<float>() < 0.0f || v.get<float>() > 5.0f)
        throw ContentError(file, path, "expected seconds between 0 and 5");
      p.minInterval = v.get<float>();
    } else {
      // Unknown keys are errors, so a misspelt setting does not silently leave its default in
      // force.
      throw ContentError(file, path, "unknown playback setting '" + it.key() + "'");
    }
  }
  return p;
}

}  // namespace

SoundBank SoundBank::Load(const AssetDatabase& assets) {
  return FromJson(assets.LoadJson(kEffectsFile), kEffectsFile, assets.LoadJson(kMusicFile), kMusicFile);
}

SoundBank SoundBank::FromJson(const nlohmann::json& effects, const std::string& effectsFile,
                              const nlohmann::json& music, const std::string& musicFile) {
  const auto start = std::chrono::steady_clock::now();
  SoundBank bank;
  // A document that is not an object takes the end iterator, so it fails in the same check as a
  // missing "effects" key.
  const auto list = effects.is_object() ? effects.find("effects") : effects.end();
  if (list == effects.end() || !list->is_object())
    throw ContentError(effectsFile, "/effects", "expected an object of effects");
  for (auto it = list->begin(); it != list->end(); ++it) {
    const std::string where = "/effects/" + it.key();
    Sound sound;
    const EffectRecipe recipe = ParseEffectRecipe(it.value(), effectsFile, where);
    // The "play" object is optional; without it the effect keeps the default playback.
    if (const auto play = it.value().find("play"); play != it.value().end())
      sound.playback = ParsePlayback(*play, effectsFile, where + "/play");
    sound.clip = SoundClip::FromSamples(it.key(), RenderEffect(recipe));
    bank._sounds.push_back(std::move(sound));
  }

  const auto tracks = music.is_object() ? music.find("tracks") : music.end();
  if (tracks == music.end() || !tracks->is_object())
    throw ContentError(musicFile, "/tracks", "expected an object of music tracks");
  for (auto it = tracks->begin(); it != tracks->end(); ++it) {
    const std::string where = "/tracks/" + it.key();
    if (!it.value().is_object()) throw ContentError(musicFile, where, "expected an object");
    Music track;
    track.name = it.key();
    // A copy, because "volume" is a playback setting and is removed before the rest goes to the
    // recipe parser; the caller's document stays unchanged.
    nlohmann::json recipeNode = it.value();
    if (const auto volume = recipeNode.find("volume"); volume != recipeNode.end()) {
      if (!volume->is_number() || volume->get<float>() < 0.0f || volume->get<float>() > 1.0f)
        throw ContentError(musicFile, where + "/volume", "expected a number between 0 and 1");
      track.playback.volume = volume->get<float>();
      recipeNode.erase("volume");
    }
    track.recipe = ParseMusicRecipe(recipeNode, musicFile, where);
    bank._music.push_back(std::move(track));
  }
  // The clock covers parsing both documents as well as rendering the effects, but not reading the
  // files, which Load has done before.
  bank._renderSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return bank;
}

SoundClip SoundBank::RenderMusic(MusicId id) const {
  const Music& music = GetMusic(id);
  // The audio:: prefix is needed: inside the class the plain name finds this member and hides the
  // free function that renders a recipe. GetMusic does no range check, so the id must be valid.
  return SoundClip::FromSamples(music.name, audio::RenderMusic(music.recipe));
}

// A linear search that compares names, so callers should keep the id rather than look it up for
// each play. An unknown name gives kNoSound, which IsValid rejects.
SoundId SoundBank::Find(std::string_view name) const {
  for (size_t i = 0; i < _sounds.size(); ++i)
    if (_sounds[i].clip.name == name) return static_cast<SoundId>(i);
  return kNoSound;
}

MusicId SoundBank::FindMusic(std::string_view name) const {
  for (size_t i = 0; i < _music.size(); ++i)
    if (_music[i].name == name) return static_cast<MusicId>(i);
  return kNoMusic;
}

}  // namespace engine::audio

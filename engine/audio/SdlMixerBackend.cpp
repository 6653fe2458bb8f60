/*
 * Plays clips through SDL_mixer, which receives them as WAV data built in memory. Open must
 * succeed first; the Prepare methods then fill two tables indexed by the caller's ids, and the
 * play methods look clips up there. An id that is out of range, was never prepared or failed to
 * load plays nothing. The tables own the mixer's objects, which have to be released before the
 * audio device closes.
 */
#include "engine/audio/SdlMixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/WavFile.h"

namespace engine::audio {

// A clip as the mixer holds it; the WAV bytes stay alive while the music stream reads them.
struct SdlMixerBackend::Loaded {
  std::vector<uint8_t> wav;
  Mix_Chunk* chunk = nullptr;
  Mix_Music* music = nullptr;
  // Members are destroyed after this body runs, so the music stream is freed while the WAV bytes
  // it reads from still exist.
  ~Loaded() {
    if (chunk) Mix_FreeChunk(chunk);
    if (music) Mix_FreeMusic(music);
  }
};

SdlMixerBackend::SdlMixerBackend(int channels) : _channels(channels) {}

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::Open(int channels, std::string* error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    if (error) *error = SDL_GetError();
    return nullptr;
  }
  // 1024 frames (23 ms) keeps a punch's thump close to the blow without underruns.
  if (Mix_OpenAudio(kSampleRate, AUDIO_S16SYS, 2, 1024) != 0) {
    if (error) *error = Mix_GetError();
    // Balances the successful init above, so a failed Open leaves no audio subsystem reference
    // behind.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_AllocateChannels(channels);
  return std::unique_ptr<SdlMixerBackend>(new SdlMixerBackend(channels));
}

// Order matters: playback halts first, then the clips are freed while the mixer is still open, and
// only then do the device and the subsystem close.
SdlMixerBackend::~SdlMixerBackend() {
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  _sounds.clear();
  _music.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlMixerBackend::PrepareSound(int sound, const SoundClip& clip) {
  if (static_cast<int>(_sounds.size()) <= sound) _sounds.resize(static_cast<size_t>(sound) + 1);
  auto loaded = std::make_unique<Loaded>();
  loaded->wav = EncodeWav(clip);
  // The mixer converts the clip to the device's format once, here.
  loaded->chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(loaded->wav.data(), static_cast<int>(loaded->wav.size())), 1);
  // An effect is fully decoded into its chunk, so unlike music it no longer needs the WAV bytes.
  loaded->wav.clear();
  loaded->wav.shrink_to_fit();
  if (!loaded->chunk) SDL_Log("sound %s: %s", clip.name.c_str(), Mix_GetError());
  _sounds[static_cast<size_t>(sound)] = std::move(loaded);
}

void SdlMixerBackend::PrepareMusic(int music, const SoundClip& clip) {
  if (static_cast<int>(_music.size()) <= music) _music.resize(static_cast<size_t>(music) + 1);
  auto loaded = std::make_unique<Loaded>();
  loaded->wav = EncodeWav(clip);
  loaded->music = Mix_LoadMUS_RW(SDL_RWFromConstMem(loaded->wav.data(), static_cast<int>(loaded->wav.size())), 1);
  if (!loaded->music) SDL_Log("music %s: %s", clip.name.c_str(), Mix_GetError());
  // Moving the pointer leaves the Loaded object where it is, so the address the stream reads from
  // stays valid even when the table grows.
  _music[static_cast<size_t>(music)] = std::move(loaded);
}

void SdlMixerBackend::Play(int channel, int sound, float left, float right) {
  if (sound < 0 || static_cast<size_t>(sound) >= _sounds.size() || !_sounds[static_cast<size_t>(sound)] ||
      !_sounds[static_cast<size_t>(sound)]->chunk)
    return;
  // The louder side becomes the channel volume and panning carries only the ratio. For left 0.2
  // and right 0.8 the volume is 102 of 128, with panning 64 and 255. Returning on zero also avoids
  // dividing by it below.
  const float loud = std::max(left, right);
  if (loud <= 0.0f) return;
  Mix_Volume(channel, static_cast<int>(std::lround(std::min(loud, 1.0f) * MIX_MAX_VOLUME)));
  Mix_SetPanning(channel, static_cast<Uint8>(std::lround(left / loud * 255.0f)),
                 static_cast<Uint8>(std::lround(right / loud * 255.0f)));
  Mix_PlayChannel(channel, _sounds[static_cast<size_t>(sound)]->chunk, 0);
}

void SdlMixerBackend::Stop(int channel, float fadeSeconds) {
  // Fades under half a millisecond round to 0 and halt the channel at once.
  const int ms = static_cast<int>(std::lround(fadeSeconds * 1000.0f));
  if (ms > 0)
    Mix_FadeOutChannel(channel, ms);
  else
    Mix_HaltChannel(channel);
}

void SdlMixerBackend::StopAll() { Mix_HaltChannel(-1); }

void SdlMixerBackend::PlayMusic(int music) {
  if (music < 0 || static_cast<size_t>(music) >= _music.size() || !_music[static_cast<size_t>(music)] ||
      !_music[static_cast<size_t>(music)]->music)
    return;
  // -1 repeats the loop until it is stopped or replaced.
  Mix_PlayMusic(_music[static_cast<size_t>(music)]->music, -1);
}

void SdlMixerBackend::SetMusicVolume(float volume) {
  Mix_VolumeMusic(static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

void SdlMixerBackend::StopMusic() { Mix_HaltMusic(); }

}  // namespace engine::audio

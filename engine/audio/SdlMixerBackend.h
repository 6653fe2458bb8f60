#pragma once
// Sound through SDL2_mixer: one mixer channel per voice, the music loop on the
// mixer's music stream. Opened only when a device is wanted (never in headless runs).
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine::audio {

class SdlMixerBackend final : public AudioBackend {
 public:
  /// Opens the default output device; null (and the reason in `error`) when there is none.
  static std::unique_ptr<SdlMixerBackend> Open(int channels, std::string* error);
  ~SdlMixerBackend() override;

  const char* Name() const override { return "sdl-mixer"; }
  bool HasDevice() const override { return true; }
  int Channels() const override { return _channels; }
  void PrepareSound(int sound, const SoundClip& clip) override;
  void PrepareMusic(int music, const SoundClip& clip) override;
  void Play(int channel, int sound, float left, float right) override;
  void Stop(int channel, float fadeSeconds) override;
  void StopAll() override;
  void PlayMusic(int music) override;
  void SetMusicVolume(float volume) override;
  void StopMusic() override;

 private:
  explicit SdlMixerBackend(int channels);

  struct Loaded;
  int _channels;
  std::vector<std::unique_ptr<Loaded>> _sounds;
  std::vector<std::unique_ptr<Loaded>> _music;
};

}  // namespace engine::audio

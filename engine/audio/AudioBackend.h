#pragma once
// What the mixer needs from a sound output: clips handed over once, a fixed set of
// channels that each play one clip at a left/right gain, and one looping music
// stream with a volume. The AudioSystem decides everything else (which channel,
// how loud, when to stop), so a backend holds no policy.
#include "engine/audio/SoundClip.h"

namespace engine::audio {

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  /// "sdl-mixer", "null".
  virtual const char* Name() const = 0;
  /// True when sound really reaches a device.
  virtual bool HasDevice() const = 0;
  /// Channels that can sound at once. [Limits: 1..64]
  virtual int Channels() const = 0;

  /// Clips are handed over once, ids dense from 0; the clip outlives the backend's use of it.
  virtual void PrepareSound(int sound, const SoundClip& clip) = 0;
  virtual void PrepareMusic(int music, const SoundClip& clip) = 0;

  /// Starts `sound` on `channel` (replacing whatever plays there); gains 0..1.
  virtual void Play(int channel, int sound, float left, float right) = 0;
  /// Fades the channel out over `fadeSeconds` (0: at once).
  virtual void Stop(int channel, float fadeSeconds) = 0;
  /// Silences every channel at once.
  virtual void StopAll() = 0;

  /// Starts a prepared loop, from its start, at the current music volume.
  virtual void PlayMusic(int music) = 0;
  /// 0..1; called whenever a fade moves it.
  virtual void SetMusicVolume(float volume) = 0;
  virtual void StopMusic() = 0;
};

}  // namespace engine::audio

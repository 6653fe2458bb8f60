#pragma once
// The silent backend: headless runs and machines without an audio device. It opens
// nothing and plays nothing, but keeps a record of what it was asked to do, so tests
// can check which sounds a game event played. The record is a ring of fixed size
// (nothing is allocated while it fills); the oldest entries go first.
#include <cstdint>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine::audio {

struct AudioRecordEntry {
  enum class Kind : uint8_t { Play, Stop, StopAll, PlayMusic, StopMusic };
  Kind kind = Kind::Play;
  int channel = -1;
  int id = -1;  // sound or music id
  float left = 0.0f, right = 0.0f;
  double time = 0.0;  // unscaled seconds since start
  float fade = 0.0f;  // Stop: fade seconds
};

class NullAudioBackend final : public AudioBackend {
 public:
  static constexpr int kChannels = 32;
  static constexpr size_t kRecordCapacity = 8192;

  NullAudioBackend();

  const char* Name() const override { return "null"; }
  bool HasDevice() const override { return false; }
  int Channels() const override { return kChannels; }
  void PrepareSound(int, const SoundClip&) override {}
  void PrepareMusic(int, const SoundClip&) override {}
  void Play(int channel, int sound, float left, float right) override;
  void Stop(int channel, float fadeSeconds) override;
  void StopAll() override;
  void PlayMusic(int music) override;
  void SetMusicVolume(float volume) override { _musicVolume = volume; }
  void StopMusic() override;

  /// The record, oldest first (at most kRecordCapacity entries).
  std::vector<AudioRecordEntry> Record() const;
  /// Entries ever recorded, also those the ring has dropped.
  uint64_t RecordedCount() const { return _count; }
  void ClearRecord() { _count = 0; }

  /// The music loop playing (-1: none) and its volume now.
  int CurrentMusic() const { return _music; }
  float MusicVolume() const { return _musicVolume; }

 private:
  void Add(const AudioRecordEntry& entry);

  std::vector<AudioRecordEntry> _ring;
  uint64_t _count = 0;
  int _music = -1;
  float _musicVolume = 0.0f;
};

}  // namespace engine::audio

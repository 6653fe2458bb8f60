/*
 * Turns each playback request into a record entry in a fixed ring that wraps over its oldest
 * entries. One running count serves as both the write position and the total, so Record can work
 * out where the oldest kept entry lies.
 */
#include "engine/audio/NullAudioBackend.h"

#include "engine/core/Time.h"

namespace engine::audio {

NullAudioBackend::NullAudioBackend() : _ring(kRecordCapacity) {}

void NullAudioBackend::Add(const AudioRecordEntry& entry) {
  _ring[_count % kRecordCapacity] = entry;
  // The callers pass 0.0 as time; the real stamp is set here.
  _ring[_count % kRecordCapacity].time = Time::UnscaledTimeAsDouble();
  ++_count;
}

void NullAudioBackend::Play(int channel, int sound, float left, float right) {
  Add({AudioRecordEntry::Kind::Play, channel, sound, left, right, 0.0, 0.0f});
}

void NullAudioBackend::Stop(int channel, float fadeSeconds) {
  Add({AudioRecordEntry::Kind::Stop, channel, -1, 0.0f, 0.0f, 0.0, fadeSeconds});
}

void NullAudioBackend::StopAll() { Add({AudioRecordEntry::Kind::StopAll, -1, -1, 0.0f, 0.0f, 0.0, 0.0f}); }

void NullAudioBackend::PlayMusic(int music) {
  _music = music;
  Add({AudioRecordEntry::Kind::PlayMusic, -1, music, 0.0f, 0.0f, 0.0, 0.0f});
}

void NullAudioBackend::StopMusic() {
  // The entry needs the id of the loop being stopped, so it is added before _music is reset.
  Add({AudioRecordEntry::Kind::StopMusic, -1, _music, 0.0f, 0.0f, 0.0, 0.0f});
  _music = -1;
}

std::vector<AudioRecordEntry> NullAudioBackend::Record() const {
  std::vector<AudioRecordEntry> out;
  // After 8200 entries this is 8, so entries 8 to 8199 are copied.
  const uint64_t first = _count > kRecordCapacity ? _count - kRecordCapacity : 0;
  out.reserve(static_cast<size_t>(_count - first));
  for (uint64_t i = first; i < _count; ++i) out.push_back(_ring[i % kRecordCapacity]);
  return out;
}

}  // namespace engine::audio

#pragma once
// Mixes what the null backend recorded, sample by sample, as a device would have
// played it: every Play from its start until the clip ends, a Stop fades its
// channel out linearly, a StopAll cuts everything. Independent of how the
// AudioSystem chose its voices, so tests can check the result itself.
#include <vector>

#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/SoundBank.h"

namespace audio_test {

struct StereoMix {
  std::vector<float> left, right;
  float Peak() const;
};

StereoMix Replay(const std::vector<engine::audio::AudioRecordEntry>& record, const engine::audio::SoundBank& bank);

}  // namespace audio_test

#pragma once
// 16-bit PCM WAV in memory: the form the mixer backend loads clips from, and the
// form the render tool writes for listening and measuring.
#include <cstdint>
#include <vector>

#include "engine/audio/SoundClip.h"

namespace engine::audio {

/// A complete WAV file (44-byte header and the samples), mono at kSampleRate.
std::vector<uint8_t> EncodeWav(const SoundClip& clip);

}  // namespace engine::audio

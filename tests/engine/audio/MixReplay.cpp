/*
 * Rebuilds the effects part of a mix from recorded backend entries so that a test can measure its
 * peak. Replay first turns the entries into spans of samples, cutting or fading a span when its
 * channel is reused or stopped, then adds the spans into two buffers. Music entries are skipped,
 * and sums are not clamped, so a peak above 1 stays visible.
 */
#include "MixReplay.h"

#include <algorithm>
#include <cmath>

namespace audio_test {

using engine::audio::AudioRecordEntry;
using engine::audio::kSampleRate;

float StereoMix::Peak() const {
  float peak = 0.0f;
  for (float s : left) peak = std::max(peak, std::abs(s));
  for (float s : right) peak = std::max(peak, std::abs(s));
  return peak;
}

StereoMix Replay(const std::vector<AudioRecordEntry>& record, const engine::audio::SoundBank& bank) {
  struct Span {
    // Sample positions, with end exclusive. When fadeStart equals end there is no fade.
    size_t start, end, fadeStart;
    int sound;
    float left, right;
  };
  std::vector<Span> spans;
  // Indexed directly by channel, so channel numbers must lie between 0 and 63.
  std::vector<int> open(64, -1);  // channel -> span index
  auto at = [](double t) { return static_cast<size_t>(std::llround(t * kSampleRate)); };
  size_t last = 0;
  for (const AudioRecordEntry& e : record) {
    const size_t now = at(e.time);
    switch (e.kind) {
      case AudioRecordEntry::Kind::Play: {
        if (open[e.channel] >= 0) {  // replaced: cut
          Span& s = spans[open[e.channel]];
          s.end = std::min(s.end, now);
          s.fadeStart = std::min(s.fadeStart, s.end);
        }
        const size_t length = bank.GetSound(e.id).clip.samples.size();
        spans.push_back({now, now + length, now + length, e.id, e.left, e.right});
        open[e.channel] = static_cast<int>(spans.size() - 1);
        last = std::max(last, now + length);
        break;
      }
      case AudioRecordEntry::Kind::Stop:
        if (open[e.channel] >= 0) {
          Span& s = spans[open[e.channel]];
          s.fadeStart = std::min(s.fadeStart, now);
          // A fade longer than the rest of the clip is shortened to end with it.
          s.end = std::min(s.end, now + at(e.fade));
          open[e.channel] = -1;
        }
        break;
      case AudioRecordEntry::Kind::StopAll:
        for (int& c : open)
          if (c >= 0) {
            spans[c].end = std::min(spans[c].end, now);
            spans[c].fadeStart = std::min(spans[c].fadeStart, spans[c].end);
            c = -1;
          }
        break;
      default:
        break;
    }
  }
  StereoMix mix;
  // The extra sample keeps the buffers from being empty when nothing was played.
  mix.left.assign(last + 1, 0.0f);
  mix.right.assign(last + 1, 0.0f);
  for (const Span& s : spans) {
    const auto& samples = bank.GetSound(s.sound).clip.samples;
    for (size_t i = s.start; i < s.end; ++i) {
      float v = samples[i - s.start] / 32767.0f;
      // With a fade from sample 100 to 200, sample 150 is scaled by 0.5.
      if (i >= s.fadeStart && s.end > s.fadeStart)
        v *= 1.0f - static_cast<float>(i - s.fadeStart) / static_cast<float>(s.end - s.fadeStart);
      mix.left[i] += v * s.left;
      mix.right[i] += v * s.right;
    }
  }
  return mix;
}

}  // namespace audio_test

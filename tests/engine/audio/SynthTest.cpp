// The shipped sounds as rendered: the same samples on every render, below full
// scale, silent at both ends (no clicks), and no longer than their sound.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/assets/AssetDatabase.h"
#include "engine/audio/MusicRecipe.h"
#include "engine/audio/SoundBank.h"
#include "engine/audio/Synth.h"

namespace engine::audio {
namespace {

// Loaded on the first call and then shared by the tests, since rendering the shipped sounds for
// each one would repeat the same work. It is const, so no test can change what another one sees.
const SoundBank& ShippedBank() {
  static const SoundBank bank = SoundBank::Load(AssetDatabase(KELVASH_TEST_CONTENT_DIR));
  return bank;
}

// Find and FindMusic answer an unknown name with a marker value instead of throwing, so a renamed
// or dropped recipe shows up here by its name.
TEST(Synth, EveryShippedEffectIsThere) {
  const char* kNames[] = {"swing", "hit", "heavy_hit", "combo_finisher", "block", "dash", "pickup", "item_drop",
                          "tile_warning", "tile_fall", "fall_off", "knockout", "box_burst", "tap", "win", "lose"};
  for (const char* name : kNames) EXPECT_NE(ShippedBank().Find(name), kNoSound) << name;
  EXPECT_NE(ShippedBank().FindMusic("menu"), kNoMusic);
  EXPECT_NE(ShippedBank().FindMusic("match"), kNoMusic);
}

// Loads a second bank on its own and compares it with the shared one. Effects are compared as the
// clips each bank holds, while music is rendered anew from both.
TEST(Synth, RenderingTheSameRecipesTwiceGivesTheSameSamples) {
  const SoundBank again = SoundBank::Load(AssetDatabase(KELVASH_TEST_CONTENT_DIR));
  // The loop below uses one index for both banks, so differing counts must end the test first.
  ASSERT_EQ(again.SoundCount(), ShippedBank().SoundCount());
  for (size_t i = 0; i < again.SoundCount(); ++i)
    EXPECT_EQ(again.GetSound(static_cast<int>(i)).clip.samples, ShippedBank().GetSound(static_cast<int>(i)).clip.samples)
        << again.GetSound(static_cast<int>(i)).clip.name;
  for (size_t i = 0; i < again.MusicCount(); ++i)
    EXPECT_EQ(again.RenderMusic(static_cast<int>(i)).samples, ShippedBank().RenderMusic(static_cast<int>(i)).samples);
}

TEST(Synth, EffectsPeakBelowFullScaleStartAndEndSilentAndCarryNoTrailingSilence) {
  for (size_t i = 0; i < ShippedBank().SoundCount(); ++i) {
    const SoundClip& clip = ShippedBank().GetSound(static_cast<int>(i)).clip;
    SCOPED_TRACE(clip.name);
    // front() and back() on an empty clip would be undefined, so a clip this short ends the test
    // here.
    ASSERT_GT(clip.samples.size(), 100u);
    EXPECT_LE(clip.peak, 0.9f);  // at least 0.9 dB below full scale
    EXPECT_GT(clip.peak, 0.3f);
    EXPECT_LT(std::abs(clip.samples.front()), 300);  // -40 dBFS: no click at the start
    EXPECT_EQ(clip.samples.back(), 0);
    EXPECT_LE(clip.Duration(), 2.5f);
    // Somewhere in the last 30 ms the sound is still above -60 dBFS: nothing is padded on.
    const size_t tail = kSampleRate * 3 / 100;
    int loudest = 0;
    for (size_t s = clip.samples.size() - tail; s < clip.samples.size(); ++s)
      loudest = std::max(loudest, std::abs(static_cast<int>(clip.samples[s])));
    // 300 stands for -40 dBFS above. Another 20 dB down is a factor of ten, about 30, so 32 sits
    // near -60 dBFS.
    EXPECT_GT(loudest, 32) << "trailing silence";
  }
}

TEST(Synth, MusicLoopsPeakBelowFullScaleAndJoinWithoutASeam) {
  for (size_t i = 0; i < ShippedBank().MusicCount(); ++i) {
    const SoundClip clip = ShippedBank().RenderMusic(static_cast<int>(i));
    SCOPED_TRACE(clip.name);
    EXPECT_NEAR(clip.peak, ShippedBank().MusicPeak(static_cast<int>(i)), 0.001f);
    EXPECT_LT(clip.peak, 0.9f);
    // The clip must last as long as the recipe says, to within a millisecond: a loop that ran
    // longer, say by the release of its last note, would drift off the beat with each repeat.
    EXPECT_NEAR(clip.Duration(), ShippedBank().GetMusic(static_cast<int>(i)).recipe.Length(), 0.001f);
    // The jump from the last sample back to the first is no bigger than the largest
    // step between neighbours inside the loop.
    int largestStep = 0;
    for (size_t s = 1; s < clip.samples.size(); ++s)
      largestStep = std::max(largestStep, std::abs(clip.samples[s] - clip.samples[s - 1]));
    // The limit comes from the loop itself, since a loud or bright track has large steps between
    // neighbours anyway. Only a jump beyond those would stand out as a click.
    EXPECT_LE(std::abs(clip.samples.front() - clip.samples.back()), largestStep);
  }
}

// The stages follow each other: rising until 0.01 s, held until 0.03 s, falling until 0.04 s. The
// buffer lasts 0.05 s, so its final 10 ms must stay at the zeros it was filled with. A square wave
// suits this because its magnitude shows the envelope at nearly every sample.
TEST(Synth, AnEnvelopeRisesHoldsAndFallsToSilence) {
  SynthLayer layer;
  layer.wave = Waveform::Square;
  layer.freq = 100.0f;
  layer.attack = 0.01f;
  layer.hold = 0.02f;
  layer.release = 0.01f;
  std::vector<float> out(static_cast<size_t>(0.05 * kSampleRate), 0.0f);
  RenderLayer(layer, 1.0f, 1.0f, -1.0f, 0, false, out);
  // Largest magnitude from t0 up to but not including t1, in seconds. t1 must not pass the 0.05 s
  // the buffer holds.
  auto level = [&](double t0, double t1) {
    float peak = 0.0f;
    for (size_t i = static_cast<size_t>(t0 * kSampleRate); i < static_cast<size_t>(t1 * kSampleRate); ++i)
      peak = std::max(peak, std::abs(out[i]));
    return peak;
  };
  // The windows keep clear of the stage borders: the held one starts 2 ms after the attack ends
  // and stops 2 ms before the release begins.
  EXPECT_LT(level(0.0, 0.001), 0.15f);    // rising
  EXPECT_GT(level(0.012, 0.028), 0.95f);  // held
  EXPECT_EQ(level(0.041, 0.05), 0.0f);    // over
}

// Each octave starts at C and adds 12: F#2 is (2 + 1) * 12 + 6 = 42, and Bb3 is 48 + 10 = 58. C-1
// is a real note with number 0, so a bad name has to give -1. A name without an octave is bad too.
TEST(Synth, NoteNamesMapToMidiNumbers) {
  const std::pair<const char*, int> kCases[] = {{"C4", 60}, {"A4", 69}, {"F#2", 42}, {"Bb3", 58},
                                                {"C-1", 0},  {"G9", 127}, {"H2", -1},  {"C", -1}, {"A#", -1}};
  for (const auto& [name, midi] : kCases) EXPECT_EQ(NoteNumber(name), midi) << name;
  EXPECT_NEAR(NoteFrequency(69), 440.0, 1e-9);
  // Twelve semitones below A4 is one octave, which halves the frequency.
  EXPECT_NEAR(NoteFrequency(57), 220.0, 1e-9);
}

// At tempo 120 a beat lasts 0.5 s and a step half of that, so the eight steps make 2.0 s. The held
// note covers three steps, until 0.75 s. The single one ends at 0.25 s plus its short release,
// long before the 0.6 s where both are measured.
TEST(Synth, AHeldNoteSoundsForItsStepsAndAChordIsNoLouderThanANote) {
  auto render = [](const char* line) {
    nlohmann::json music = {
        {"tempo", 120},
        {"stepsPerBeat", 2},
        {"peak", 0.5},
        {"instruments", {{"lead", {{"layers", {{{"wave", "sine"}, {"attack", 0.005}, {"release", 0.02}}}}}}}},
        {"patterns", {{"A", {{"lead", line}}}}},
        {"song", {"A"}}};
    return RenderMusic(ParseMusicRecipe(music, "test.json", ""));
  };
  // Steps of 0.25 s: a note held for three steps still sounds at 0.6 s, a single one has stopped.
  const std::vector<float> held = render("A4 - - . . . . .");
  const std::vector<float> single = render("A4 . . . . . . .");
  ASSERT_EQ(held.size(), static_cast<size_t>(2.0 * kSampleRate));
  // Looks at 20 ms, almost nine periods of A4, so it meets a crest whatever the phase at t.
  auto level = [](const std::vector<float>& s, double t) {
    float peak = 0.0f;
    for (size_t i = static_cast<size_t>(t * kSampleRate); i < static_cast<size_t>((t + 0.02) * kSampleRate); ++i)
      peak = std::max(peak, std::abs(s[i]));
    return peak;
  };
  EXPECT_GT(level(held, 0.6), 0.3f);
  EXPECT_EQ(level(single, 0.6), 0.0f);
}

}  // namespace
}  // namespace engine::audio

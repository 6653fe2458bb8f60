// Mistakes in the sound content stop the load with one line naming the file, the
// place in it and what is wrong.
#include <gtest/gtest.h>

#include "engine/assets/ContentError.h"
#include "engine/audio/SoundBank.h"

namespace engine::audio {
namespace {

// A valid but empty half of the content: a case about the other half loads this beside it, so the
// error it gets can only come from the half under test.
const nlohmann::json kNoMusic = {{"tracks", nlohmann::json::object()}};
const nlohmann::json kNoEffects = {{"effects", nlohmann::json::object()}};

// Gives the text of the ContentError that stops the load. A load that succeeds returns "(loaded)",
// which contains none of the expected texts, so a mistake that slips through fails its case. An
// exception of another type is not caught and fails the whole test.
std::string LoadError(const nlohmann::json& effects, const nlohmann::json& music) {
  try {
    SoundBank::FromJson(effects, "audio/effects.json", music, "audio/music.json");
  } catch (const ContentError& e) {
    return e.what();
  }
  return "(loaded)";
}

nlohmann::json OneEffect(nlohmann::json effect) { return {{"effects", {{"hit", std::move(effect)}}}}; }

// Builds one otherwise valid track around the given patterns. bass keeps the default settings and
// takes note names, while kick is unpitched and takes hit marks, so the same line can be right for
// one and wrong for the other.
nlohmann::json OneTrack(nlohmann::json patterns, nlohmann::json song = {"A"}) {
  return {{"tracks",
           {{"menu",
             {{"tempo", 100},
              {"stepsPerBeat", 4},
              {"peak", 0.5},
              {"instruments",
               {{"bass", {{"layers", {{{"wave", "saw"}}}}}},
                {"kick", {{"pitched", false}, {"sustain", false}, {"layers", {{{"wave", "sine"}}}}}}}},
              {"patterns", std::move(patterns)},
              {"song", std::move(song)}}}}}};
}

TEST(SoundContent, MistakesNameTheFileThePlaceAndTheFault) {
  struct Case {
    const char* what;
    nlohmann::json effects, music;
    const char* expected;
  };
  // Steps and array places count from 0: in "C2 H2" the bad note is step 1, and in the song A, B
  // the missing pattern is /song/1. JSON objects keep their keys sorted, so bass with its 3 steps
  // is read before kick, and kick with 4 is the line reported.
  const Case kCases[] = {
      {"no effects object", nlohmann::json::object(), kNoMusic, "audio/effects.json: /effects: expected an object"},
      {"an effect without layers", OneEffect({{"peak", 0.5}}), kNoMusic, "/effects/hit: an effect needs at least one layer"},
      {"an unknown wave", OneEffect({{"layers", {{{"wave", "sawtooth"}}}}}), kNoMusic,
       "/effects/hit/layers/0/wave: expected one of sine"},
      {"an unknown setting", OneEffect({{"layers", {{{"freqq", 3}}}}}), kNoMusic,
       "/effects/hit/layers/0/freqq: unknown synth setting 'freqq'"},
      {"a peak at full scale", OneEffect({{"peak", 1.0}, {"layers", {{{"wave", "sine"}}}}}), kNoMusic,
       "/effects/hit/peak: must be between"},
      {"a voice limit of zero", OneEffect({{"layers", {{{"wave", "sine"}}}}, {"play", {{"maxVoices", 0}}}}), kNoMusic,
       "/effects/hit/play/maxVoices: expected an integer between 1 and 16"},
      {"lines of unequal length", kNoEffects, OneTrack({{"A", {{"bass", "C2 . ."}, {"kick", "x . . x"}}}}),
       "audio/music.json: /tracks/menu/patterns/A/kick: has 4 steps, the pattern's other lines 3"},
      {"an unknown instrument", kNoEffects, OneTrack({{"A", {{"lead", "C4"}}}}),
       "/tracks/menu/patterns/A/lead: no instrument 'lead'"},
      {"a bad note", kNoEffects, OneTrack({{"A", {{"bass", "C2 H2"}}}}), "step 1: 'H2' is not a note"},
      {"a drum given a note", kNoEffects, OneTrack({{"A", {{"kick", "C2"}}}}), "step 0: expected x, X, o"},
      {"a hold of nothing", kNoEffects, OneTrack({{"A", {{"bass", "- C2"}}}}), "step 0: '-' holds nothing"},
      {"an unknown pattern in the song", kNoEffects, OneTrack({{"A", {{"bass", "C2"}}}}, {"A", "B"}),
       "/tracks/menu/song/1: no pattern 'B'"},
  };
  // The expected text may stand anywhere in the message, so most cases leave out the file name.
  // The second LoadError runs only when the check fails, to show what came instead.
  for (const Case& c : kCases) EXPECT_NE(LoadError(c.effects, c.music).find(c.expected), std::string::npos)
      << c.what << ": " << LoadError(c.effects, c.music);
}

}  // namespace
}  // namespace engine::audio

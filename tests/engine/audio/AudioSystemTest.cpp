// The mixer over the silent backend: voice limits and stealing, a mix that never
// clips, placement from the listener, the switches, music fades, and the fallback
// when no device can be opened.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "MixReplay.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Random.h"
#include "tests/support/TestWorld.h"

namespace engine::audio {
namespace {

using Kind = AudioRecordEntry::Kind;

class AudioSystemTest : public ::testing::Test {
 protected:
  AudioSystemTest() {
    audio = std::make_unique<AudioSystem>(world.GetEngine(), SoundBank::Load(world.Assets()),
                                          std::make_unique<NullAudioBackend>());
    // The second vector runs along +x, which the placement test relies on: a sound at positive x
    // must come out louder on the right.
    audio->SetListener(Vec3(0.0f, 10.0f, -10.0f), Vec3(1.0f, 0.0f, 0.0f));
    recorder = audio->Recorder();
  }
  // An id of -2 counts entries of the given kind whatever their id. The comparison adds 0 or 1 per
  // entry.
  size_t Count(Kind kind, int id = -2) const {
    size_t n = 0;
    for (const AudioRecordEntry& e : recorder->Record()) n += e.kind == kind && (id == -2 || e.id == id);
    return n;
  }

  // Declared before audio so that it is destroyed after it: the audio system is built on this
  // world's engine and assets.
  testing_support::TestWorld world;
  std::unique_ptr<AudioSystem> audio;
  // Not owned. The backend was moved into the audio system, so this pointer is valid only as long
  // as audio lives.
  NullAudioBackend* recorder = nullptr;
};

TEST_F(AudioSystemTest, AnEffectBeyondItsVoiceLimitTakesOverItsOldestVoice) {
  const SoundId fall = audio->Find("fall_off");  // long enough to overlap itself
  const int limit = audio->Bank().GetSound(fall).playback.maxVoices;
  std::vector<VoiceHandle> voices;
  // One start more than the limit allows. With a limit of 3, the fourth start must end voices[0]
  // while voices[1] to voices[3] go on playing.
  for (int i = 0; i < limit + 1; ++i) {
    voices.push_back(audio->PlayAt(fall, Vec3(0.0f)));
    world.Step(2);  // 40 ms apart: past the effect's retrigger guard, within its length
  }
  // The start that takes over a voice is recorded like the others, which shows it was not simply
  // refused.
  EXPECT_EQ(Count(Kind::Play, fall), static_cast<size_t>(limit + 1));
  EXPECT_FALSE(audio->IsPlaying(voices.front()));
  for (size_t i = 1; i < voices.size(); ++i) EXPECT_TRUE(audio->IsPlaying(voices[i])) << i;
  EXPECT_GE(audio->Stats().stolen, 1u);
}

TEST_F(AudioSystemTest, TheSameEffectStartedTwiceInOneFrameSoundsOnce) {
  const SoundId hit = audio->Find("hit");
  EXPECT_TRUE(audio->PlayAt(hit, Vec3(0.0f)));
  // No step lies between the two calls, so they fall in the same frame; a different position does
  // not make the second one count as a new sound.
  EXPECT_FALSE(audio->PlayAt(hit, Vec3(1.0f, 0.0f, 0.0f)));
  EXPECT_EQ(Count(Kind::Play, hit), 1u);
}

TEST_F(AudioSystemTest, TwentyFightersTradingBlowsMixWithoutClipping) {
  const SoundId kinds[] = {audio->Find("hit"), audio->Find("heavy_hit"), audio->Find("combo_finisher"),
                           audio->Find("swing"), audio->Find("knockout"), audio->Find("block")};
  audio->PlayMusic(audio->FindMusic("match"));
  // A fixed seed gives the loop the same blows and positions on each run.
  Random::InitState(7);
  for (int frame = 0; frame < 300; ++frame) {  // 6 s
    // Range(0, 6) indexes six entries, so its upper bound is exclusive and Range(0, 8) is zero
    // about one time in eight. Twenty fighters over 300 frames make some 750 attempts, well above
    // the 150 played sounds required below.
    for (int fighter = 0; fighter < 20; ++fighter)
      if (Random::Range(0, 8) == 0)
        audio->PlayAt(kinds[Random::Range(0, 6)], Vec3(Random::Range(-6.0f, 6.0f), 0.0f, Random::Range(-6.0f, 6.0f)));
    world.Step();
  }
  ASSERT_GT(audio->Stats().played, 150u);
  // Shows that the voice limits were really reached; a mix that never filled up would prove little
  // about clipping.
  EXPECT_GT(audio->Stats().stolen + audio->Stats().dropped, 0u);
  // Replay leaves music out, so its loudest possible sample, the loop's peak times its volume, is
  // added to the effects' peak as the worst case.
  const float musicShare = audio->Bank().MusicPeak(audio->FindMusic("match")) *
                           audio->Bank().GetMusic(audio->FindMusic("match")).playback.volume;
  const audio_test::StereoMix mix = audio_test::Replay(recorder->Record(), audio->Bank());
  EXPECT_LE(mix.Peak() + musicShare, 1.0f);
  EXPECT_GT(mix.Peak(), 0.3f);  // and it is not kept quiet to get there
}

TEST_F(AudioSystemTest, ASoundIsPlacedByWhereTheListenerHearsIt) {
  struct Case {
    Vec3 at;
    bool louderRight;
    bool quieter;
  };
  // Measured from the listener at (0, 10, -10), the first two points are about 16 units away and
  // the third about 109, so only the third must be quieter.
  const Case kCases[] = {{Vec3(8.0f, 0.0f, 0.0f), true, false},
                         {Vec3(-8.0f, 0.0f, 0.0f), false, false},
                         {Vec3(60.0f, 0.0f, 80.0f), true, true}};
  const SoundId hit = audio->Find("hit");
  for (const Case& c : kCases) {
    // Stepping first gets past the retrigger guard, which would otherwise refuse the same effect;
    // clearing the record then makes the new start entry 0.
    world.Step(10);
    recorder->ClearRecord();
    audio->PlayAt(hit, c.at);
    const AudioRecordEntry e = recorder->Record().at(0);
    EXPECT_EQ(e.right > e.left, c.louderRight);
    // Quieter means that even the louder channel stays below half of the sound's own volume.
    EXPECT_EQ(std::max(e.left, e.right) < 0.5f * audio->Bank().GetSound(hit).playback.volume, c.quieter);
  }
  // Interface sounds sit in the middle whatever position they are given.
  recorder->ClearRecord();
  audio->PlayAt(audio->Find("tap"), Vec3(50.0f, 0.0f, 0.0f));
  EXPECT_EQ(recorder->Record().at(0).left, recorder->Record().at(0).right);
}

TEST_F(AudioSystemTest, SwitchingEffectsOffSilencesThemAtOnceAndKeepsThemSilent) {
  const SoundId hit = audio->Find("hit");
  const VoiceHandle v = audio->PlayAt(hit, Vec3(0.0f));
  audio->SetEffectsEnabled(false);
  EXPECT_FALSE(audio->IsPlaying(v));
  EXPECT_EQ(Count(Kind::StopAll), 1u);
  // Five steps are 100 ms, past the retrigger guard, so the refusal that follows comes from the
  // switch.
  world.Step(5);
  EXPECT_FALSE(audio->PlayAt(hit, Vec3(0.0f)));
  EXPECT_EQ(Count(Kind::Play, hit), 1u);
  audio->SetEffectsEnabled(true);
  EXPECT_TRUE(audio->PlayAt(hit, Vec3(0.0f)));
}

TEST_F(AudioSystemTest, MusicFadesInFadesOutWhenSwitchedOffAndChangesLoopThroughSilence) {
  const MusicId menu = audio->FindMusic("menu"), match = audio->FindMusic("match");
  audio->PlayMusic(menu);
  world.Step();
  EXPECT_EQ(recorder->CurrentMusic(), menu);
  // After a single step the fade has barely begun, though the loop already counts as current.
  EXPECT_LT(recorder->MusicVolume(), 0.1f);
  world.StepSeconds(AudioSystem::kMusicFadeIn + 0.1f);
  EXPECT_FLOAT_EQ(audio->MusicFade(), 1.0f);
  // At full fade the backend's volume equals the loop's own playback volume.
  EXPECT_NEAR(recorder->MusicVolume(), audio->Bank().GetMusic(menu).playback.volume, 1e-6);

  audio->SetMusicEnabled(false);
  world.StepSeconds(AudioSystem::kMusicFadeOut * 0.5f);
  EXPECT_GT(audio->MusicFade(), 0.0f);
  EXPECT_LT(audio->MusicFade(), 1.0f);
  // The second half of the fade plus a margin of 0.1 s. After it no loop is current, which is
  // reported as -1.
  world.StepSeconds(AudioSystem::kMusicFadeOut * 0.5f + 0.1f);
  EXPECT_EQ(recorder->CurrentMusic(), -1);
  EXPECT_EQ(Count(Kind::StopMusic), 1u);

  // PlayMusic is not called again: the system has to remember the loop that was asked for before
  // the switch.
  audio->SetMusicEnabled(true);
  world.StepSeconds(AudioSystem::kMusicFadeIn + 0.1f);
  EXPECT_EQ(recorder->CurrentMusic(), menu);
  audio->PlayMusic(match);
  world.Step();
  EXPECT_EQ(recorder->CurrentMusic(), menu);  // the menu loop fades out first
  world.StepSeconds(AudioSystem::kMusicFadeOut + 0.1f);
  EXPECT_EQ(recorder->CurrentMusic(), match);
}

TEST(AudioDevice, WithoutAnAudioDeviceTheGameGoesOnSilentlyAndSaysSoOnce) {
  testing_support::TestWorld world;
  // SDL takes its driver from this variable, and an unknown name makes opening the device fail. It
  // is removed right after Create so that later tests in the process are not affected.
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  std::unique_ptr<AudioSystem> audio = AudioSystem::Create(world.GetEngine(), world.Assets(), true);
  unsetenv("SDL_AUDIODRIVER");
  ASSERT_NE(audio, nullptr);
  EXPECT_FALSE(audio->Backend().HasDevice());
  EXPECT_NE(audio->Recorder(), nullptr);
  EXPECT_EQ(world.Logs().Count(LogLevel::Warning, "Sound is off"), 1u);
  // Starting a sound must still give a valid voice without a device, so callers need no special
  // case.
  EXPECT_TRUE(audio->Play(audio->Find("tap")));
  world.Step(10);
  // Counted again after a sound and ten steps, to show that the warning is not repeated by either.
  EXPECT_EQ(world.Logs().Count(LogLevel::Warning, "Sound is off"), 1u);
}

}  // namespace
}  // namespace engine::audio

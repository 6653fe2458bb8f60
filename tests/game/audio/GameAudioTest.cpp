// The game's events heard as sounds: the sandbox run by the executable's own
// modules and composition, headless, with the silent backend's record read back.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/assets/Prefab.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/MathUtils.h"
#include "game/audio/GameAudio.h"
#include "game/character/CharacterUnit.h"
#include "game/character/ability/AttackAbility.h"
#include "game/character/ability/BaseInput.h"
#include "game/character/ability/BuffAbility.h"
#include "game/character/ability/DashAbility.h"
#include "game/character/ability/HealthAbility.h"
#include "game/core/EventManager.h"
#include "game/core/events/GameEndEvent.h"
#include "game/progression/setting/SettingManager.h"
#include "game/level/base/BaseLevelMap.h"
#include "game/ui/BaseButton.h"
#include "game/ui/PlayButton.h"
#include "engine/ui/Button.h"
#include "tests/engine/audio/MixReplay.h"
#include "tests/support/HeadlessGame.h"

using namespace engine;
using engine::audio::AudioRecordEntry;
using engine::audio::AudioSystem;
using Kelvash::Character::CharacterUnit;
using Kelvash::Character::Ability::BaseInput;
using Kelvash::Character::Ability::HealthAbility;
using testing_support::HeadlessGame;

namespace {

// A map that only flashes and drops rings when told: the arena's sounds hear the map's face.
class RingMap final : public Kelvash::Level::BaseLevelMap {
 public:
  // Sets the base map's own flag, which is how the arena's sounds learn that a ring is flashing.
  void SetFlashing(bool on) { _isMapChenge = on; }
  // From here on the overrides return fixed answers, there to make the class concrete.
  Vec3 GetPositon(Vec3) override { return Vec3(0.0f); }
  bool IsCellExist(Vec3) override { return true; }
  bool IsEmptyPos(Vec3) override { return true; }
  bool IsPointDangerous(Vec3) override { return false; }
  void TurnOffLet(Kelvash::Level::BaseLet&) override {}
  bool IsPlatformActiveAndEmpty(Vec3) override { return true; }
  std::vector<NavMeshBuildSource> GetNavMeshBuildSources() override { return {}; }
  std::vector<NavMeshBuildSource> GetNavMeshBuildSourcesNotNavigate() override { return {}; }
  std::vector<NavMeshBuildSource> GetNavMeshBuildSource(const Kelvash::Level::MapObject*, bool, bool) override {
    return {};
  }
  // The co_return makes this a coroutine that ends without waiting for anything.
  Routine WaitDestroyPlatfor() override { co_return; }
};

// Runs the whole game on a private data folder and reads the sounds back from the recorder. The
// raw pointers below belong to the running game, so they are fetched anew on each start.
class GameAudioTest : public ::testing::Test {
 protected:
  // Start() runs in the body, after the member initialisers, so the null defaults below cannot
  // overwrite the pointers it fetches.
  GameAudioTest() : _dataDir(HeadlessGame::FreshDataDir("audio-test")) { Start(); }
  ~GameAudioTest() override {
    // The game has to be gone before its folder is removed, or it could still write there.
    Shut();
    std::filesystem::remove_all(_dataDir);
  }

  // Uses the same data folder on every call, so Shut() followed by Start() acts as a restart that
  // finds the saved settings.
  void Start() {
    game = std::make_unique<HeadlessGame>(_dataDir);
    audio = &game->Service<AudioSystem>();
    gameAudio = &game->Service<Kelvash::Audio::GameAudio>();
    settingsManager = &game->Service<Kelvash::Setting::SettingManager>();
    recorder = audio->Recorder();
    game->LoadScene("Sandbox");
    Step(5);
  }
  // Leaves audio, gameAudio, settingsManager and recorder dangling until Start() runs again.
  void Shut() { game.reset(); }

  void Step(int frames = 1) { game->Step(frames); }
  CharacterUnit* Fighter(const char* name) { return game->Find<CharacterUnit>(name); }
  // Counts the plays of one sound in the record as it stands. The record keeps growing during a
  // test, so a test that cares about a single act compares the count before and after it.
  size_t Played(const char* sound) const {
    const int id = audio->Find(sound);
    size_t n = 0;
    for (const AudioRecordEntry& e : recorder->Record()) n += e.kind == AudioRecordEntry::Kind::Play && e.id == id;
    return n;
  }
  // Press and release fall in separate frames, so that the game sees the key held for one frame
  // and then let go.
  void TapAttack() {
    Input::InjectKey(KeyCode::E, true);
    Step();
    Input::InjectKey(KeyCode::E, false);
    Step();
  }

  std::filesystem::path _dataDir;
  std::unique_ptr<HeadlessGame> game;
  AudioSystem* audio = nullptr;
  Kelvash::Audio::GameAudio* gameAudio = nullptr;
  Kelvash::Setting::SettingManager* settingsManager = nullptr;
  engine::audio::NullAudioBackend* recorder = nullptr;
};

TEST_F(GameAudioTest, AHeadlessRunOpensNoAudioDeviceAndPlaysIntoTheRecord) {
  // SDL_WasInit returns the subset of the asked subsystems that are initialised, so 0 means SDL
  // audio was not started.
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
  ASSERT_NE(recorder, nullptr);
  EXPECT_FALSE(audio->Backend().HasDevice());
  EXPECT_EQ(audio->WantedMusic(), audio->FindMusic("match")) << "a level scene plays the match loop";
  EXPECT_EQ(recorder->CurrentMusic(), audio->FindMusic("match"));
}

TEST_F(GameAudioTest, APunchIntoTheAirSwingsAndOneThatLandsThumpsInstead) {
  CharacterUnit* player = Fighter("Player");
  CharacterUnit* dummy = Fighter("Dummy1");
  ASSERT_TRUE(player && dummy);
  TapAttack();
  Step(30);
  EXPECT_GE(Played("swing"), 1u);
  // The three sounds of a landed blow are added up, so any one of them would fail the check.
  EXPECT_EQ(Played("hit") + Played("heavy_hit") + Played("combo_finisher"), 0u);

  // Walk up to the standing fighter and punch until a blow lands.
  HealthAbility* health = dummy->GetAbility<HealthAbility>();
  const float before = health->Health();
  // Counts turns of the loop, not frames: a walking turn takes one frame, a punching turn six
  // (four standing still and two for the tap). The bound ends the test if no blow ever lands.
  for (int frame = 0; frame < 600 && health->Health() == before; ++frame) {
    Vec3 to = dummy->Position() - player->Position();
    // Height is dropped so that the distance and the stick direction lie in the floor plane.
    to.y = 0.0f;
    if (Vec::Magnitude(to) > 1.1f) {
      // Dividing by the length gives a full stick deflection, and the length is above 1.1 here, so
      // it cannot be zero.
      Input::InjectGamepadStick(Vec2(to.x, to.z) / Vec::Magnitude(to));
      Step();
    } else {
      // The stick keeps its injected value until it is changed, so it is centred before the punch.
      Input::InjectGamepadStick(Vec2(0.0f));
      Step(4);
      TapAttack();
    }
  }
  Input::InjectGamepadStick(Vec2(0.0f));
  ASSERT_LT(health->Health(), before) << "a blow landed";
  // Exactly one, because the loop ends on the first loss of health.
  EXPECT_EQ(Played("hit"), 1u) << "the first step of the glove's combo";
  // The landing blow's swing was cut short for the thump.
  size_t stops = 0;
  for (const AudioRecordEntry& e : recorder->Record()) stops += e.kind == AudioRecordEntry::Kind::Stop;
  EXPECT_GE(stops, 1u);
}

TEST_F(GameAudioTest, FightersEventsPlayTheirSounds) {
  CharacterUnit* player = Fighter("Player");
  CharacterUnit* a = Fighter("Dummy1");
  CharacterUnit* b = Fighter("Dummy2");
  ASSERT_TRUE(player && a && b);
  using Kelvash::Character::Ability::Damage;
  // Builds a blow from a fighter, or from the arena when source is null. The second kind has no
  // source position and is marked to count on a deactivated unit too, as the fall into the kill
  // zone needs.
  auto blow = [&](float value, CharacterUnit* source) {
    Damage d;
    d.SourcePosition = source ? source->Position() : Vec3(0.0f);
    d.DamageValue = value;
    d.Source = source;
    d.DamageInDeactivated = source == nullptr;
    return d;
  };
  struct Case {
    const char* what;
    std::function<void()> act;
    const char* sound;
  };
  // The cases share one running game, so their order matters: the first dummy is shielded before
  // it is knocked out, and the second is still standing when it serves as the source of that blow,
  // then falls itself.
  const Case kCases[] = {
      {"a dash", [&] { player->GetAbility<DashAbility>()->Dash(); }, "dash"},
      {"a shield absorbing a blow",
       [&] {
         a->GetAbility<Kelvash::Character::Ability::BuffAbility>()->AddBuff({Kelvash::Character::Ability::TypeBuff::Shield, 5.0f});
         a->GetAbility<HealthAbility>()->Damage(blow(5.0f, player));
       },
       "block"},
      {"a knock-out",
       [&] {
         HealthAbility* health = a->GetAbility<HealthAbility>();
         health->Damage(blow(health->StartHealth(), b));
       },
       "knockout"},
      {"a fall into the kill zone", [&] { b->GetAbility<HealthAbility>()->Damage(blow(1.0e5f, nullptr)); }, "fall_off"},
      {"a win", [&] { game->Project().Scope().Resolve<EventManager>().Send(Kelvash::Level::GameEndEvent(true, 1)); },
       "win"},
      {"a loss", [&] { game->Project().Scope().Resolve<EventManager>().Send(Kelvash::Level::GameEndEvent(false, 3)); },
       "lose"},
      {"a button's click", [&] { gameAudio->PlayClickSound("tap"); }, "tap"},
  };
  for (const Case& c : kCases) {
    // Lets the previous case die down. The count is taken after this wait, so a sound heard during
    // the 40 frames is not credited to the act.
    Step(40);
    const size_t before = Played(c.sound);
    c.act();
    // No frame passes between the act and this check, so the sound has to be recorded within the
    // call itself.
    EXPECT_EQ(Played(c.sound), before + 1) << c.what;
  }
  EXPECT_EQ(audio->WantedMusic(), engine::audio::kNoMusic) << "the match's end fades the music for the stinger";
}

TEST_F(GameAudioTest, ARingWarnsWhileItFlashesAndRumblesWhenItFallsAndABoxBursts) {
  GameObject& holder = GameObject::Create("Map");
  RingMap& map = holder.AddComponent<RingMap>();
  Step(2);
  map.SetFlashing(true);
  Step();
  EXPECT_EQ(Played("tile_warning"), 1u);
  // Turns the repeat time into frames of 0.02 s; the cast rounds down and two frames are added to
  // get safely past the moment. A repeat of 1 s would give 50 + 2 = 52 frames.
  Step(static_cast<int>(Kelvash::Audio::ArenaSounds::kWarningRepeat / 0.02f) + 2);
  EXPECT_EQ(Played("tile_warning"), 2u) << "it warns again while it flashes";
  map.SetFlashing(false);
  // The event is raised by hand, since this map has no level logic that would do so.
  map.OnMapUpdate.Invoke();
  EXPECT_EQ(Played("tile_fall"), 1u);
  // 100 frames are 2 s, and the count below must still be 2 now that the flag is off.
  Step(100);
  EXPECT_EQ(Played("tile_warning"), 2u);

  PrefabPtr boxPrefab = game->Assets().LoadPrefab("level/Box");
  GameObject* box = &Instantiate(*boxPrefab, Vec3(3.0f, 0.0f, 3.0f), Rotation::Euler(0.0f, 0.0f, 0.0f));
  Step(3);
  // The unit may sit below the prefab's root, hence the search through the children.
  CharacterUnit* boxUnit = box->GetComponentInChildren<CharacterUnit>();
  ASSERT_NE(boxUnit, nullptr);
  Kelvash::Character::Ability::Damage blow;
  blow.DamageValue = 1.0e4f;
  blow.Source = Fighter("Player");
  ASSERT_TRUE(boxUnit->GetAbility<HealthAbility>()->Damage(blow));
  EXPECT_EQ(Played("box_burst"), 1u);
  EXPECT_EQ(Played("knockout"), 0u) << "a box bursts, it is not knocked out";
}

TEST_F(GameAudioTest, TheMenuPlaysItsLoopAndEveryButtonItsClickSound) {
  game->LoadScene("MainScene");
  Step(5);
  EXPECT_EQ(audio->WantedMusic(), audio->FindMusic("menu"));
  std::vector<GameObject*> roots;
  game->GetEngine().Scenes().GetActiveScene()->GetRootGameObjects(roots);
  std::vector<Kelvash::Buttons::BaseButton*> buttons;
  for (GameObject* root : roots) {
    // A new vector for each root, so no button enters the list twice, whatever the search does
    // with earlier contents.
    std::vector<Kelvash::Buttons::BaseButton*> found;
    root->GetComponentsInChildren<Kelvash::Buttons::BaseButton>(found, true);
    buttons.insert(buttons.end(), found.begin(), found.end());
  }
  ASSERT_FALSE(buttons.empty());
  size_t clicked = 0;
  for (Kelvash::Buttons::BaseButton* button : buttons) {
    if (dynamic_cast<Kelvash::Buttons::PlayButton*>(button) || !button->Widget()) continue;  // it would leave the menu
    Step(5);  // past the click sound's retrigger guard
    // Several buttons may share a click sound, so the rise is checked and not the total.
    const size_t before = Played(button->StringClickSound.c_str());
    button->Widget()->OnClick().Invoke();
    EXPECT_EQ(Played(button->StringClickSound.c_str()), before + 1) << button->GetGameObject().Name();
    ++clicked;
  }
  // Without this the test would pass even if the loop had skipped every button.
  EXPECT_GT(clicked, 0u);
}

TEST_F(GameAudioTest, TheSettingsSwitchEffectsAndMusicAtOnceAndAfterARestart) {
  settingsManager->SetIsSoundOn(false);
  // The refusal shows in the return value, with no frame run since the setting changed.
  EXPECT_FALSE(gameAudio->Effects().Play(audio->Find("tap"))) << "off at once, before the next frame";
  Step();
  EXPECT_FALSE(audio->EffectsEnabled());
  settingsManager->SetIsMusicOn(false);
  EXPECT_FALSE(audio->MusicEnabled());
  // The fade time in frames of 0.02 s, rounded down, plus five frames for the music to stop.
  Step(static_cast<int>(AudioSystem::kMusicFadeOut / 0.02f) + 5);
  EXPECT_EQ(recorder->CurrentMusic(), -1) << "faded out and stopped";
  Step(3);  // the settings write goes out

  // The restart reads the settings from the same folder, and Start() also replaces the pointers
  // used below.
  Shut();
  Start();
  EXPECT_FALSE(audio->EffectsEnabled());
  EXPECT_FALSE(audio->MusicEnabled());
  EXPECT_EQ(recorder->CurrentMusic(), -1);
  EXPECT_FALSE(gameAudio->Effects().Play(audio->Find("tap")));

  settingsManager->SetIsSoundOn(true);
  settingsManager->SetIsMusicOn(true);
  Step();
  EXPECT_TRUE(audio->EffectsEnabled());
  EXPECT_TRUE(gameAudio->Effects().Play(audio->Find("tap")));
  // The music is wanted again at once, but the recorder gets a few frames to start it.
  Step(5);
  EXPECT_EQ(recorder->CurrentMusic(), audio->FindMusic("match"));
}

// A stress run: it fills the arena, records 10 s of fighting, then replays the record on paper to
// count the voices in use and measure the loudest moment.
TEST_F(GameAudioTest, TwentyFightersPunchingStayWithinEachSoundsVoicesAndBelowFullScale) {
  PrefabPtr fighter = game->Assets().LoadPrefab("fighter/Fighter");
  // The scene already holds four fighters, so 16 are added to make the 20 asserted below.
  for (int i = 4; i < 20; ++i) {
    // Spreads the new fighters over a circle of radius 2.5 in steps of 18 degrees: i = 5 gives 90
    // degrees, which is x = 0, z = 2.5. Slots 0 to 3 stay empty.
    const float angle = 6.2831853f * static_cast<float>(i) / 20.0f;
    Instantiate(*fighter, Vec3(2.5f * std::cos(angle), 0.0f, 2.5f * std::sin(angle)), Rotation::Euler(0.0f, 0.0f, 0.0f));
  }
  Step(2);
  std::vector<GameObject*> roots;
  game->GetEngine().Scenes().GetActiveScene()->GetRootGameObjects(roots);
  std::vector<CharacterUnit*> units;
  for (GameObject* g : roots)
    if (auto* u = g->GetComponent<CharacterUnit>()) {
      // Enough health that no fighter is knocked out during the run, which would thin out the
      // punches.
      u->GetAbility<HealthAbility>()->SetStartHealth(1.0e9f);
      units.push_back(u);
    }
  ASSERT_EQ(units.size(), 20u);
  // Drops the sounds of loading and spawning, so the counts below belong to the fight.
  recorder->ClearRecord();
  for (int frame = 0; frame < 500; ++frame) {  // 10 s, everyone punching towards the middle
    for (size_t k = 0; k < units.size(); ++k) {
      BaseInput* input = units[k]->GetAbility<BaseInput>();
      const Vec3 p = units[k]->Position();
      // Heads for the origin and stops within about 0.7 of it (the square root of 0.5), which also
      // keeps a near-zero vector away from the normalisation.
      input->SetLeftDirection(Vec::SqrMagnitude(Vec3(p.x, 0, p.z)) > 0.5f ? Vec::Normalized(Vec3(-p.x, 0, -p.z)) : Vec3(0.0f));
      // Each fighter presses once in 20 frames and releases one frame later. The shift of 3 frames
      // per fighter gives the 20 fighters 20 different phases, so one of them presses in each
      // frame: fighter 0 in frame 0, fighter 1 in frame 17. Over 500 frames that makes 25 presses
      // each.
      if ((frame + static_cast<int>(k) * 3) % 20 == 0) input->AttackPress();
      if ((frame + static_cast<int>(k) * 3) % 20 == 1) input->AttackRealease();
    }
    Step();
  }
  const size_t hits = Played("hit") + Played("heavy_hit") + Played("combo_finisher");
  EXPECT_GT(hits, 20u);
  EXPECT_GT(Played("swing"), 20u);
  // At no moment does an effect sound on more voices than its limit.
  const std::vector<AudioRecordEntry> record = recorder->Record();
  // The number of voices can rise only when a sound starts, so checking at each Play entry covers
  // the moments in between.
  for (size_t i = 0; i < record.size(); ++i) {
    if (record[i].kind != AudioRecordEntry::Kind::Play) continue;
    const auto& sound = audio->Bank().GetSound(record[i].id);
    int sounding = 0;
    std::vector<int> channels;
    // The range includes entry i itself, so a sound that has just started counts as one voice.
    for (size_t j = 0; j <= i; ++j) {
      const AudioRecordEntry& e = record[j];
      // An earlier play of the same sound is still running if its start plus the clip's length
      // lies beyond this moment. A 0.3 s clip started at 1.0 counts at 1.2 but not at 1.3.
      if (e.kind == AudioRecordEntry::Kind::Play && e.id == record[i].id &&
          e.time + sound.clip.Duration() > record[i].time) {
        // A Stop or a new Play on the same channel between the two entries ends the earlier sound
        // before its clip runs out.
        bool stopped = false;
        for (size_t k = j + 1; k < i && !stopped; ++k)
          stopped = record[k].channel == e.channel &&
                    (record[k].kind == AudioRecordEntry::Kind::Stop || record[k].kind == AudioRecordEntry::Kind::Play);
        sounding += !stopped;
      }
    }
    ASSERT_LE(sounding, sound.playback.maxVoices) << sound.clip.name << " at " << record[i].time;
  }
  const auto match = audio->FindMusic("match");
  const float musicShare = audio->Bank().MusicPeak(match) * audio->Bank().GetMusic(match).playback.volume;
  // Adding the two peaks assumes that the loudest effects and the loudest music coincide, so the
  // real mix cannot exceed this sum.
  EXPECT_LE(audio_test::Replay(record, audio->Bank()).Peak() + musicShare, 1.0f);
}

}  // namespace

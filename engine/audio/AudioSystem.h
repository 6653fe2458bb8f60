#pragma once
// The game's sound: plays effects on the backend's channels and one music loop.
//
// Effects: a positional effect is panned by where it is seen from the listener
// (by default the main camera) and quieter with distance. Each effect has a voice
// limit (a new voice beyond it takes over the oldest of the same effect), and the
// whole mix is kept below full scale: before a voice starts, the loudness
// envelopes of everything sounding (music included) are summed over the new
// voice's length; while that sum would pass the headroom, the least important,
// oldest voice of no higher priority is faded out, and if none is left the new
// voice is dropped. So many fighters punching at once mix without clipping.
//
// Music: one loop at a time; a change fades the old loop out and the new one in,
// switching music off fades it out.
//
// Per frame (a hook in the Tween phase, after the camera has moved) it follows
// the listener, ends voices that are over and moves the music fade. Nothing in
// playing or in the frame allocates.
#include <cstdint>
#include <future>
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/SoundBank.h"
#include "engine/math/Math.h"

namespace engine {
class AssetDatabase;
class Engine;
}  // namespace engine

namespace engine::audio {

class NullAudioBackend;

/// Names a voice that was started; it goes stale once the voice ends or is taken over.
struct VoiceHandle {
  int channel = -1;
  uint32_t serial = 0;
  explicit operator bool() const { return channel >= 0; }
};

struct AudioStats {
  uint64_t played = 0;   // voices started
  uint64_t stolen = 0;   // voices faded out to make room
  uint64_t dropped = 0;  // starts refused (no room, or too soon after the same effect)
  int voices = 0;        // sounding now
};

class AudioSystem {
 public:
  /// The sum of all voices' envelopes stays at or below this (0.95 = -0.45 dBFS).
  static constexpr float kHeadroom = 0.95f;
  /// Full loudness up to this distance from the listener (world units), then falling as 1/d.
  static constexpr float kReferenceDistance = 14.0f;
  /// Never quieter than this share however far away.
  static constexpr float kMinAttenuation = 0.3f;
  /// How far left or right a sound can sit (1: hard to one side).
  static constexpr float kPanWidth = 0.7f;
  /// Fade of a voice that is stopped or taken over, seconds (no click).
  static constexpr float kStopFade = 0.012f;
  static constexpr float kMusicFadeIn = 1.5f;
  static constexpr float kMusicFadeOut = 0.8f;

  /// With `wantDevice` false (headless runs) no device is opened: the null backend
  /// records what is played. Else the default device is opened; when that fails the
  /// game goes on silently on the null backend and the log says so once.
  static std::unique_ptr<AudioSystem> Create(Engine& engine, const AssetDatabase& assets, bool wantDevice);

  /// Takes a loaded bank and a backend; hooks itself into the engine's frame.
  AudioSystem(Engine& engine, SoundBank bank, std::unique_ptr<AudioBackend> backend);
  ~AudioSystem();
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  const SoundBank& Bank() const { return _bank; }
  AudioBackend& Backend() { return *_backend; }
  /// The null backend's record keeper, or null when a device plays.
  NullAudioBackend* Recorder() const;
  SoundId Find(std::string_view name) const { return _bank.Find(name); }
  MusicId FindMusic(std::string_view name) const { return _bank.FindMusic(name); }

  // --- effects -------------------------------------------------------------
  /// Plays an effect without a place (interface sounds, stingers): centred, full loudness.
  VoiceHandle Play(SoundId sound) { return Start(sound, nullptr); }
  /// Plays an effect at a world position (non-positional effects ignore it).
  VoiceHandle PlayAt(SoundId sound, Vec3 position) { return Start(sound, &position); }
  /// Fades a voice out; a stale handle is ignored.
  void Stop(VoiceHandle voice, float fadeSeconds = kStopFade);
  bool IsPlaying(VoiceHandle voice) const;
  /// Off: every effect stops at once and none starts until it is on again.
  void SetEffectsEnabled(bool on);
  bool EffectsEnabled() const { return _effectsEnabled; }
  /// Master loudness of the effects, 0..1 (applies to voices started from now on).
  void SetEffectsVolume(float volume);
  float EffectsVolume() const { return _effectsVolume; }

  // --- music ---------------------------------------------------------------
  /// Makes `music` the loop to play (kNoMusic: none); the old one fades out first.
  void PlayMusic(MusicId music);
  MusicId WantedMusic() const { return _wantedMusic; }
  /// Off fades the music out; on fades the wanted loop in again.
  void SetMusicEnabled(bool on);
  bool MusicEnabled() const { return _musicEnabled; }
  /// Master loudness of the music, 0..1.
  void SetMusicVolume(float volume);
  float MusicVolume() const { return _musicVolume; }
  /// The loop sounding now (kNoMusic while none) and its fade level 0..1.
  MusicId PlayingMusic() const { return _playingMusic; }
  float MusicFade() const { return _musicLevel; }
  /// True once the music loops are rendered and handed to the backend.
  bool MusicReady() const { return _musicReady; }

  // --- listener ------------------------------------------------------------
  /// Sets where sounds are heard from; stops following the main camera.
  void SetListener(Vec3 position, Vec3 right);
  /// Follow the main camera every frame (the default).
  void FollowMainCamera() { _followCamera = true; }

  /// The frame's work (the engine hook calls it): listener, ended voices, music fade.
  void Update(float unscaledDelta);

  const AudioStats& Stats() const { return _stats; }

 private:
  struct Voice {
    SoundId sound = kNoSound;
    double start = 0.0;
    double end = 0.0;  // unscaled time at which it is silent
    float gain = 0.0f;  // the louder side's gain
    int priority = 0;
    uint32_t serial = 0;
    bool fading = false;
  };

  VoiceHandle Start(SoundId sound, const Vec3* position);
  void Gains(const SoundPlayback& playback, const Vec3* position, float& left, float& right) const;
  /// True when the new voice keeps the summed envelopes within `headroom`.
  bool Fits(const SoundClip& clip, float gain, double now, float headroom) const;
  /// The voice to give up for one of `priority`, or -1.
  int Victim(int priority) const;
  void Release(int channel, double now, float fade);
  int FreeChannel(double now) const;
  float MusicHeadroomShare() const;
  void UpdateMusic(float dt);
  void PollMusicRender();

  Engine& _engine;
  SoundBank _bank;
  std::unique_ptr<AudioBackend> _backend;
  int _hook = 0;

  std::vector<Voice> _voices;            // one per backend channel
  std::vector<double> _lastStart;        // per sound: when it last started
  uint32_t _nextSerial = 1;
  bool _effectsEnabled = true;
  float _effectsVolume = 1.0f;
  AudioStats _stats;

  Vec3 _listener{0.0f};
  Vec3 _listenerRight{1.0f, 0.0f, 0.0f};
  bool _followCamera = true;

  MusicId _wantedMusic = kNoMusic;
  MusicId _playingMusic = kNoMusic;
  float _musicLevel = 0.0f;
  float _musicVolume = 1.0f;
  bool _musicEnabled = true;
  bool _musicReady = false;
  std::future<std::vector<SoundClip>> _musicRender;
};

}  // namespace engine::audio

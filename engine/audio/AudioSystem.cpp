/*
 * Decides which effects sound, on which channel and how loud, and steps the music fade. Start
 * turns a request into gains, frees room through Release until Fits accepts the mix, then records
 * a Voice for the channel it takes. That voice table is the system's own model of the output:
 * limits, stealing and handle checks read it instead of asking the backend. Update, run from the
 * engine hook, retires finished voices, collects the loops rendered on a worker thread and carries
 * out the wishes that PlayMusic and SetMusicEnabled merely store.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/SdlMixerBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace engine::audio {

namespace {
constexpr int kDeviceChannels = 32;
constexpr double kBlockSeconds = static_cast<double>(kEnvelopeBlock) / kSampleRate;
constexpr float kQuarterPi = 0.78539816f;
}  // namespace

std::unique_ptr<AudioSystem> AudioSystem::Create(Engine& engine, const AssetDatabase& assets, bool wantDevice) {
  SoundBank bank = SoundBank::Load(assets);
  std::unique_ptr<AudioBackend> backend;
  if (wantDevice) {
    std::string error;
    backend = SdlMixerBackend::Open(kDeviceChannels, &error);
    if (!backend) Log::Warning("Sound is off: no audio device could be opened (" + error + ")");
  } else {
    Log::Info("Sound: headless run, no audio device opened");
  }
  if (!backend) backend = std::make_unique<NullAudioBackend>();
  return std::make_unique<AudioSystem>(engine, std::move(bank), std::move(backend));
}

AudioSystem::AudioSystem(Engine& engine, SoundBank bank, std::unique_ptr<AudioBackend> backend)
    : _engine(engine), _bank(std::move(bank)), _backend(std::move(backend)) {
  _voices.resize(static_cast<size_t>(std::clamp(_backend->Channels(), 1, 64)));
  // Far in the past, so that the first start of an effect passes the minimum-interval check.
  _lastStart.assign(_bank.SoundCount(), -1.0e9);
  for (size_t i = 0; i < _bank.SoundCount(); ++i)
    _backend->PrepareSound(static_cast<int>(i), _bank.GetSound(static_cast<SoundId>(i)).clip);
  if (_backend->HasDevice()) {
    // Rendering the loops takes a while (about 0.1 s); the game starts meanwhile and
    // the music fades in once they are ready. The worker reads only the bank's recipes.
    const SoundBank* source = &_bank;
    _musicRender = std::async(std::launch::async, [source] {
      std::vector<SoundClip> clips;
      for (size_t i = 0; i < source->MusicCount(); ++i) clips.push_back(source->RenderMusic(static_cast<MusicId>(i)));
      return clips;
    });
  } else {
    _musicReady = true;  // nothing to hear, nothing to render
  }
  _hook = _engine.AddHook(FramePhase::Tween, [this] { Update(Time::UnscaledDeltaTime()); }, 1000);
}

AudioSystem::~AudioSystem() {
  _engine.RemoveHook(_hook);
  // The worker reads _bank through a raw pointer, so it has to finish before the bank is
  // destroyed.
  if (_musicRender.valid()) _musicRender.wait();
  _backend->StopAll();
  _backend->StopMusic();
}

NullAudioBackend* AudioSystem::Recorder() const { return dynamic_cast<NullAudioBackend*>(_backend.get()); }

void AudioSystem::Gains(const SoundPlayback& playback, const Vec3* position, float& left, float& right) const {
  float gain = playback.volume * _effectsVolume;
  float pan = 0.0f;
  if (position && playback.positional) {
    const Vec3 d = *position - _listener;
    const float distance = glm::length(d);
    // Full gain up to 14 units, then 14/d: 0.5 at 28 units, and the floor of 0.3 from about 47
    // units on.
    gain *= std::clamp(kReferenceDistance / std::max(distance, kReferenceDistance), kMinAttenuation, 1.0f);
    // Almost on top of the listener there is no usable direction and the division would blow up,
    // so the sound stays centred.
    if (distance > 0.01f) pan = std::clamp(glm::dot(d / distance, _listenerRight), -1.0f, 1.0f) * kPanWidth;
  }
  // Equal power across the field, scaled so that the centre plays both sides at full gain.
  const float angle = (pan + 1.0f) * kQuarterPi;
  // At pan 0 the angle is pi/4 and 1.414 * 0.707 gives 1 on both sides. At the widest pan to the
  // right, 0.7, the left side drops to about 0.33 while the right would reach 1.37 and is capped
  // at 1.
  left = gain * std::min(1.0f, 1.41421356f * std::cos(angle));
  right = gain * std::min(1.0f, 1.41421356f * std::sin(angle));
}

// Walks the new clip block by block and adds up what the other voices contribute at that moment.
// Each voice counts with its louder side's gain, so one sum covers both sides.
bool AudioSystem::Fits(const SoundClip& clip, float gain, double now, float headroom) const {
  for (size_t k = 0; k < clip.envelope.size(); ++k) {
    const double t = now + static_cast<double>(k) * kBlockSeconds;
    float sum = gain * clip.envelope[k];
    for (const Voice& v : _voices) {
      if (v.sound == kNoSound || t >= v.end) continue;
      const SoundClip& other = _bank.GetSound(v.sound).clip;
      // A voice that began 10 blocks ago meets block 3 of the new clip with its own block 13;
      // beyond its envelope it adds nothing.
      const size_t block = static_cast<size_t>(std::max(0.0, t - v.start) / kBlockSeconds);
      if (block >= other.envelope.size()) continue;
      // A voice fading out counts with what is left of it in the middle of the block.
      const float left =
          v.fading ? std::clamp(static_cast<float>((v.end - t - kBlockSeconds / 2) / kStopFade), 0.0f, 1.0f) : 1.0f;
      sum += v.gain * other.envelope[block] * left;
    }
    if (sum > headroom) return false;
  }
  return true;
}

int AudioSystem::Victim(int priority) const {
  int best = -1;
  for (size_t i = 0; i < _voices.size(); ++i) {
    const Voice& v = _voices[i];
    // Fading voices are already on their way out. Skipping them also means that a voice given up
    // once is not picked again.
    if (v.sound == kNoSound || v.fading || v.priority > priority) continue;
    if (best < 0) {
      best = static_cast<int>(i);
      continue;
    }
    const Voice& b = _voices[static_cast<size_t>(best)];
    if (v.priority < b.priority || (v.priority == b.priority && v.start < b.start)) best = static_cast<int>(i);
  }
  return best;
}

// The voice keeps its slot while it fades, so Fits still counts the tail and FreeChannel does not
// hand out the channel early. The end can only move forward in time: a voice with 5 ms left keeps
// those 5 ms under a 12 ms fade.
void AudioSystem::Release(int channel, double now, float fade) {
  Voice& v = _voices[static_cast<size_t>(channel)];
  _backend->Stop(channel, fade);
  v.fading = true;
  v.end = std::min(v.end, now + fade);
}

// Accepts voices whose end has passed even if Update has not cleared them yet, since starts can
// come between two frames.
int AudioSystem::FreeChannel(double now) const {
  for (size_t i = 0; i < _voices.size(); ++i)
    if (_voices[i].sound == kNoSound || now >= _voices[i].end) return static_cast<int>(i);
  return -1;
}

// Reserves room for the louder of the current and the wanted loop, not their sum, because one
// stops before the other starts. The fade level is left out, so effects starting now already allow
// for a loop that is still fading in. A peak of 0.5 at volume 0.8 reserves 0.4 and leaves effects
// 0.55 of the 0.95 headroom.
float AudioSystem::MusicHeadroomShare() const {
  if (_playingMusic == kNoMusic && _wantedMusic == kNoMusic) return 0.0f;
  float share = 0.0f;
  for (MusicId m : {_playingMusic, _wantedMusic})
    if (_bank.IsValidMusic(m))
      share = std::max(share, _bank.MusicPeak(m) * _bank.GetMusic(m).playback.volume * _musicVolume);
  return share;
}

VoiceHandle AudioSystem::Start(SoundId sound, const Vec3* position) {
  if (!_effectsEnabled || !_bank.IsValid(sound)) return {};
  const double now = Time::UnscaledTimeAsDouble();
  const SoundBank::Sound& entry = _bank.GetSound(sound);
  const SoundPlayback& playback = entry.playback;
  // A start dropped here or further down leaves _lastStart alone, so refused attempts do not push
  // the next permitted start further away.
  if (now - _lastStart[static_cast<size_t>(sound)] < playback.minInterval) {
    ++_stats.dropped;
    return {};
  }
  float left = 0.0f, right = 0.0f;
  Gains(playback, position, left, right);
  const float gain = std::max(left, right);
  if (gain <= 0.0f) return {};

  // The effect's own limit: the oldest of its voices makes way.
  int sameCount = 0, oldestSame = -1;
  for (size_t i = 0; i < _voices.size(); ++i) {
    const Voice& v = _voices[i];
    if (v.sound != sound || v.fading || now >= v.end) continue;
    ++sameCount;
    if (oldestSame < 0 || v.start < _voices[static_cast<size_t>(oldestSame)].start) oldestSame = static_cast<int>(i);
  }
  if (sameCount >= playback.maxVoices && oldestSame >= 0) {
    Release(oldestSame, now, kStopFade);
    ++_stats.stolen;
  }

  // The mix's limit: make room by priority, else give up on this voice.
  const float headroom = kHeadroom - MusicHeadroomShare();
  // Each pass turns one voice into a fading one, which Victim then skips, so the loop ends with a
  // fit or with no victim left. A released voice still weighs in for its short fade, so a single
  // release may not be enough.
  while (!Fits(entry.clip, gain, now, headroom)) {
    const int victim = Victim(playback.priority);
    if (victim < 0) {
      ++_stats.dropped;
      return {};
    }
    Release(victim, now, kStopFade);
    ++_stats.stolen;
  }

  int channel = FreeChannel(now);
  if (channel < 0) {
    // Every channel still sounds or fades: cut the least important at once.
    channel = Victim(playback.priority);
    // With no voice to steal, the fading voice closest to silence gives up its channel. If there
    // is none either, the channels are all held by voices of higher priority and the start is
    // dropped.
    if (channel < 0) {
      for (size_t i = 0; i < _voices.size(); ++i)
        if (_voices[i].fading && (channel < 0 || _voices[i].end < _voices[static_cast<size_t>(channel)].end))
          channel = static_cast<int>(i);
    }
    if (channel < 0) {
      ++_stats.dropped;
      return {};
    }
    _backend->Stop(channel, 0.0f);
    ++_stats.stolen;
  }

  Voice& v = _voices[static_cast<size_t>(channel)];
  v.sound = sound;
  v.start = now;
  v.end = now + entry.clip.Duration();
  v.gain = gain;
  v.priority = playback.priority;
  // A fresh serial makes handles to the channel's previous voice stale, though they name the same
  // channel.
  v.serial = _nextSerial++;
  v.fading = false;
  _lastStart[static_cast<size_t>(sound)] = now;
  _backend->Play(channel, sound, left, right);
  ++_stats.played;
  return {channel, v.serial};
}

void AudioSystem::Stop(VoiceHandle voice, float fadeSeconds) {
  // Without this check an old handle could silence an unrelated voice that has since taken the
  // channel.
  if (!IsPlaying(voice)) return;
  Release(voice.channel, Time::UnscaledTimeAsDouble(), fadeSeconds);
}

bool AudioSystem::IsPlaying(VoiceHandle voice) const {
  if (voice.channel < 0 || static_cast<size_t>(voice.channel) >= _voices.size()) return false;
  const Voice& v = _voices[static_cast<size_t>(voice.channel)];
  return v.sound != kNoSound && v.serial == voice.serial && !v.fading && Time::UnscaledTimeAsDouble() < v.end;
}

void AudioSystem::SetEffectsEnabled(bool on) {
  if (on == _effectsEnabled) return;
  _effectsEnabled = on;
  if (on) return;
  _backend->StopAll();
  // Emptying the slots makes outstanding handles stale and the channels free at once, matching the
  // silenced backend.
  for (Voice& v : _voices) v.sound = kNoSound;
  _stats.voices = 0;
}

void AudioSystem::SetEffectsVolume(float volume) { _effectsVolume = std::clamp(volume, 0.0f, 1.0f); }

// An invalid id counts as kNoMusic, so it fades out the current loop.
void AudioSystem::PlayMusic(MusicId music) { _wantedMusic = _bank.IsValidMusic(music) ? music : kNoMusic; }

void AudioSystem::SetMusicEnabled(bool on) { _musicEnabled = on; }

void AudioSystem::SetMusicVolume(float volume) {
  _musicVolume = std::clamp(volume, 0.0f, 1.0f);
  // Sent right away because UpdateMusic passes on a volume only when the fade level has changed.
  if (_playingMusic != kNoMusic)
    _backend->SetMusicVolume(_musicLevel * _bank.GetMusic(_playingMusic).playback.volume * _musicVolume);
}

void AudioSystem::SetListener(Vec3 position, Vec3 right) {
  _followCamera = false;
  _listener = position;
  // Gains takes a dot product with this vector as the pan, so it must have unit length; a
  // near-zero input falls back to +X.
  const float length = glm::length(right);
  _listenerRight = length > 1e-6f ? right / length : Vec3(1.0f, 0.0f, 0.0f);
}

void AudioSystem::PollMusicRender() {
  if (_musicReady || !_musicRender.valid()) return;
  // A zero wait only asks for the state, so the frame does not stall on a render still running.
  if (_musicRender.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
  std::vector<SoundClip> clips = _musicRender.get();
  for (size_t i = 0; i < clips.size(); ++i) _backend->PrepareMusic(static_cast<int>(i), clips[i]);
  _musicReady = true;
}

void AudioSystem::UpdateMusic(float dt) {
  const float before = _musicLevel;
  // If the wanted loop changes back before the fade-out is over, this turns true again and the
  // level climbs from where it stands, without a restart.
  const bool keep = _musicEnabled && _playingMusic == _wantedMusic;
  if (_playingMusic != kNoMusic && !keep) {
    // From full level with frames of 0.1 s this takes off 0.125 a frame and reaches silence in
    // eight.
    _musicLevel = std::max(0.0f, _musicLevel - dt / kMusicFadeOut);
    if (_musicLevel <= 0.0f) {
      _backend->StopMusic();
      _playingMusic = kNoMusic;
    }
  }
  // Also reached in the call that has just stopped the old loop, so a change leaves no idle frame
  // between them. Until the loops are rendered, the wish simply waits here.
  if (_playingMusic == kNoMusic && _musicEnabled && _wantedMusic != kNoMusic && _musicReady) {
    _playingMusic = _wantedMusic;
    _musicLevel = 0.0f;
    // PlayMusic starts at the current volume, so it is zeroed first; the fade-in begins with the
    // next update.
    _backend->SetMusicVolume(0.0f);
    _backend->PlayMusic(_playingMusic);
    return;
  }
  if (_playingMusic != kNoMusic && keep) _musicLevel = std::min(1.0f, _musicLevel + dt / kMusicFadeIn);
  if (_playingMusic != kNoMusic && _musicLevel != before)
    _backend->SetMusicVolume(_musicLevel * _bank.GetMusic(_playingMusic).playback.volume * _musicVolume);
}

void AudioSystem::Update(float unscaledDelta) {
  if (_followCamera) {
    if (Camera* camera = Camera::Main()) {
      const Transform& t = camera->GetTransform();
      _listener = t.Position();
      _listenerRight = t.Right();
    }
  }
  const double now = Time::UnscaledTimeAsDouble();
  int sounding = 0;
  for (Voice& v : _voices) {
    if (v.sound == kNoSound) continue;
    if (now >= v.end)
      v.sound = kNoSound;
    else
      ++sounding;
  }
  _stats.voices = sounding;
  PollMusicRender();
  UpdateMusic(unscaledDelta);
}

}  // namespace engine::audio

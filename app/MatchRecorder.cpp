/*
 * Turns a match's events and a regular look at its fighters into the figures of a MatchRecord.
 * Nothing is measured until the controller hands over its spawned fighters, which become numbered
 * slots in spawn order; damage, deaths and idling are kept by slot. Events arrive by subscription,
 * while Sample must be called each frame to follow idling. The first end event freezes the clock
 * and stops the sampling, and Fill then copies the result out. The recorder has to be created
 * before the hand-over and destroyed while the event bus still exists.
 */
#include "app/MatchRecorder.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/MathUtils.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAreas.h"
#include "game/character/CharacterUnit.h"
#include "game/character/ability/AttackAbility.h"
#include "game/character/ability/GetCollisionHitAbility.h"
#include "game/character/ability/HealthAbility.h"
#include "game/character/bot/BotLevelLinks.h"
#include "game/character/bot/BotMoveAbility.h"
#include "game/core/EventManager.h"
#include "game/core/events/GameEndEvent.h"
#include "game/level/base/BaseLevelMap.h"
#include "game/level/match/LevelController.h"

namespace app {

using Kelvash::Character::CharacterUnit;
using Kelvash::Character::Ability::Damage;
using Kelvash::Character::Ability::HealthAbility;

MatchRecorder::MatchRecorder(Kelvash::Level::LevelController& controller, EventManager& events, bool botPlayer)
    : _controller(controller), _events(events), _botPlayer(botPlayer) {
  _controller.HandedOver.Add<&MatchRecorder::OnHandedOver>(this);
  _events.Subscribe<Kelvash::Level::GameEndEvent, &MatchRecorder::OnGameEnd>(this);
}

MatchRecorder::~MatchRecorder() {
  if (engine::Object::IsAlive(_controller.GetInstanceID()))
    _controller.HandedOver.Remove<&MatchRecorder::OnHandedOver>(this);
  _events.Unsubscribe<Kelvash::Level::GameEndEvent, &MatchRecorder::OnGameEnd>(this);
  for (const Fighter& f : _fighters)
    if (HealthAbility* health = f.health.Get()) {
      health->Killed.Remove<&MatchRecorder::OnKilled>(this);
      health->Damaged.Remove<&MatchRecorder::OnDamaged>(this);
    }
}

// Slots follow the order of Spawned(), and a reference that is already empty still takes one, so
// the numbers stay in step with that list.
void MatchRecorder::OnHandedOver(Kelvash::Level::LevelController* controller) {
  _started = true;
  _startTime = engine::Time::TimeAsDouble();
  for (const auto& ref : controller->Spawned()) {
    Fighter f;
    f.unit = ref;
    CharacterUnit* unit = ref.Get();
    if (unit) {
      f.health = unit->GetAbility<HealthAbility>();
      f.idleFrom = unit->Position();
      // A fighter already dead at the hand-over is marked so, which keeps it out of the standing
      // count and the death list.
      f.dead = f.health.Get() && !f.health->IsAlive();
    }
    // Slot 0 is the player's fighter. It counts as a bot only with botPlayer set; later slots
    // always do.
    f.bot = !_fighters.empty() || _botPlayer;
    if (HealthAbility* health = f.health.Get()) {
      health->Killed.Add<&MatchRecorder::OnKilled>(this);
      health->Damaged.Add<&MatchRecorder::OnDamaged>(this);
    }
    _fighters.push_back(f);
  }
}

int MatchRecorder::SlotOf(const CharacterUnit* unit) const {
  // Null is turned away first, because an emptied reference also yields null and would match it.
  if (!unit) return -1;
  for (size_t i = 0; i < _fighters.size(); ++i)
    if (_fighters[i].unit.Get() == unit) return static_cast<int>(i);
  return -1;
}

int MatchRecorder::SlotOf(const HealthAbility* health) const {
  for (size_t i = 0; i < _fighters.size(); ++i)
    if (_fighters[i].health.Get() == health) return static_cast<int>(i);
  return -1;
}

void MatchRecorder::OnDamaged(HealthAbility* health, Damage damage) {
  const int slot = SlotOf(health);
  const int source = SlotOf(damage.Source.Get());
  // A blow from something outside the slots leaves the earlier attacker in place, so that one can
  // still be credited with a later fall.
  if (slot >= 0 && source >= 0) _fighters[static_cast<size_t>(slot)].lastDamager = source;
}

void MatchRecorder::OnKilled(HealthAbility* health, Damage damage) {
  const int slot = SlotOf(health);
  if (slot < 0) return;
  Fighter& f = _fighters[static_cast<size_t>(slot)];
  // A repeated kill signal for the same fighter is dropped, so a slot has at most one death.
  if (f.dead) return;
  f.dead = true;
  MatchDeath death;
  death.slot = slot;
  death.seconds = engine::Time::TimeAsDouble() - _startTime;
  const int source = SlotOf(damage.Source.Get());
  // A fall after a blow is the blow's: the last fighter that hurt it.
  death.killerSlot = source >= 0 ? source : f.lastDamager;
  // The cause depends on whether the damage had a source, not on who gets the credit. If slot 2
  // hits slot 0, which then dies from damage without a source, the record says "fall" with killer
  // 2; had nobody hurt it before, the killer would be -1.
  death.cause = damage.Source.Get() ? "hit" : "fall";
  _deaths.push_back(death);
}

void MatchRecorder::OnGameEnd(const Kelvash::Level::GameEndEvent& e) {
  // Every end event is counted, but only the first one sets the outcome. A win is place 1 whatever
  // place the event carries.
  ++_gameEndEvents;
  if (_decided) return;
  _decided = true;
  _playerWon = e.IsPlayerWin;
  _place = e.IsPlayerWin ? 1 : e.Place;
  _endTime = engine::Time::TimeAsDouble();
}

double MatchRecorder::MatchSeconds() const {
  if (!_started) return 0.0;
  return (_decided ? _endTime : engine::Time::TimeAsDouble()) - _startTime;
}

int MatchRecorder::Standing() const {
  int standing = 0;
  for (const Fighter& f : _fighters)
    if (!f.dead) ++standing;
  return standing;
}

void MatchRecorder::Sample() {
  if (!_started || _decided) return;
  // The counter is raised before the test, so the first look comes on the tenth sampled frame.
  if (++_frames % kIdleSampleFrames == 0) SampleIdle();
}

bool MatchRecorder::CanReachALiveTarget(size_t slot) {
  CharacterUnit* self = _fighters[slot].unit.Get();
  engine::NavMesh* mesh = self ? Kelvash::Character::Bot::LevelNavMesh(self->GetEngine()) : nullptr;
  if (!mesh) return false;
  for (size_t i = 0; i < _fighters.size(); ++i) {
    CharacterUnit* other = _fighters[i].unit.Get();
    if (i == slot || _fighters[i].dead || !other) continue;
    // The path is written into a member that is reused from call to call, which is why this method
    // is not const. A partial path does not count as reaching the target.
    mesh->CalculatePath(self->Position(), other->Position(), engine::NavMeshAreas::AllAreas, _path);
    if (_path.status == engine::NavMeshPathStatus::Complete) return true;
  }
  return false;
}

void MatchRecorder::SampleIdle() {
  // One look stands for all ten frames since the last, taking them to be as long as the current
  // one: at 0.02 s a frame it adds 0.2 s.
  const double step = kIdleSampleFrames * static_cast<double>(engine::Time::DeltaTime());
  for (size_t i = 0; i < _fighters.size(); ++i) {
    Fighter& f = _fighters[i];
    CharacterUnit* unit = f.unit.Get();
    if (!f.bot || f.dead || !unit) continue;
    const engine::Vec3 p = unit->Position();
    // A bot trading punches on the spot, or reeling from one, is fighting, not idling.
    const auto* attack = unit->GetAbility<Kelvash::Character::Ability::AttackAbility>();
    const auto* hit = unit->GetAbility<::GetCollisionHitAbility>();
    const bool fighting = (attack && attack->InAttack()) || (hit && hit->IsStunned());
    // Distance is taken from where the stand-still began, not from the last look, so slow walking
    // adds up: at 0.2 units a look, the third look reaches 0.6 and starts afresh. The path search
    // stands last because it costs the most and is skipped when an earlier test settles the
    // matter.
    if (fighting || engine::Vec::Distance(p, f.idleFrom) >= kIdleDistance || !CanReachALiveTarget(i)) {
      f.idleFrom = p;
      f.idleSeconds = 0.0;
      continue;
    }
    // Only the look that crosses the limit reports: going from 2.9 to 3.1 s does, going on to 3.3
    // s does not. Once the bot has moved or fought, a new stand-still can be reported again.
    const bool wasShort = f.idleSeconds <= kReportedIdle;
    f.idleSeconds += step;
    _longestIdle = std::max(_longestIdle, f.idleSeconds);
    if (wasShort && f.idleSeconds > kReportedIdle) ReportIdle(i);
  }
}

// The unit is used without a null check, so call this only for a slot whose unit was just found
// present, as SampleIdle does.
void MatchRecorder::ReportIdle(size_t slot) const {
  // Said once per stand-still, at info level: what a designer needs to find the spot on the map.
  CharacterUnit* unit = _fighters[slot].unit.Get();
  const auto* mind = unit->GetAbility<Kelvash::Character::Bot::BotMoveAbility>();
  CharacterUnit* target = mind ? mind->CurTarget() : nullptr;
  Kelvash::Level::BaseLevelMap* map = Kelvash::Level::BaseLevelMap::Instance();
  auto where = [map](CharacterUnit* u) {
    const engine::Vec3 p = u->Position();
    char text[64];
    std::snprintf(text, sizeof text, "(%.1f, %.1f)%s", p.x, p.z, map && map->IsPointDangerous(p) ? " in danger" : "");
    return std::string(text);
  };
  std::string about = "none";
  if (target) about = (SlotOf(target) >= 0 ? "slot " + std::to_string(SlotOf(target)) : std::string("a box")) + " at " + where(target);
  if (mind) {
    const auto& path = mind->Path();
    about += "; path of " + std::to_string(path.size()) + " corners, at " + std::to_string(mind->CurPointPath());
    // The index may have run past the last corner, so it is checked before the path is read.
    if (mind->CurPointPath() < static_cast<int>(path.size())) {
      char corner[48];
      const engine::Vec3 c = path[mind->CurPointPath()];
      std::snprintf(corner, sizeof corner, " (%.1f, %.1f)", c.x, c.z);
      about += corner;
    }
  }
  char line[384];
  // The start is worked back from the clock: at 20.0 s with 3.2 s of idling it prints 16.8. The
  // duration shown is the fixed limit, not the measured time.
  std::snprintf(line, sizeof line, "idle: slot %zu has stood for %.1f s at %s since %.1f s; its target: %s", slot,
                kReportedIdle, where(unit).c_str(), MatchSeconds() - _fighters[slot].idleSeconds, about.c_str());
  engine::Log::Info(line);
}

void MatchRecorder::Fill(MatchRecord& record) const {
  record.fighters = static_cast<int>(_fighters.size());
  record.deaths = _deaths;
  record.longestIdleSeconds = _longestIdle;
  record.gameEndEvents = _gameEndEvents;
  record.seconds = MatchSeconds();
  if (_decided) {
    record.outcome = _playerWon ? "win" : "loss";
    record.place = _place;
  } else {
    record.outcome = "undecided";
    // With no outcome the place is the number still standing: three left gives place 3.
    record.place = Standing();
  }
}

}  // namespace app

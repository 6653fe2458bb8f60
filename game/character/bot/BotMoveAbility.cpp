#include "game/character/bot/BotMoveAbility.h"

#include <algorithm>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/MathUtils.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAreas.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "framework/time_management/UpdatableExtensions.h"
#include "game/character/PhysicsCharacter.h"
#include "game/character/ability/AttackAbility.h"
#include "game/character/ability/BaseInput.h"
#include "game/character/ability/HealthAbility.h"
#include "game/character/bot/BotLevelLinks.h"
#include "game/level/base/BaseLevelMap.h"
#include "game/shell/RandUtils.h"

namespace Kelvash::Character::Bot {

using engine::Vec3;
using Kelvash::Character::Ability::AttackAbility;
using Kelvash::Character::Ability::BaseInput;
using Kelvash::Character::Ability::HealthAbility;
using Kelvash::Utils::RandUtils;
namespace Vec = engine::Vec;

namespace {

// A target that is gone, switched off or dead is no target at all: walking to a
// corpse until something else happens could last for ever.
bool IsLiveTarget(const CharacterUnit* unit) {
  if (!unit || !unit->GetGameObject().ActiveInHierarchy()) return false;
  auto* health = const_cast<CharacterUnit*>(unit)->GetAbility<HealthAbility>();
  return !health || health->IsAlive();
}

void AppendLive(const std::vector<engine::Ref<CharacterUnit>>& from, std::vector<CharacterUnit*>& out) {
  for (const auto& ref : from)
    if (CharacterUnit* unit = ref.Get(); IsLiveTarget(unit)) out.push_back(unit);
}

}  // namespace

// ---- targets -------------------------------------------------------------

void BotMoveAbility::SetTargets(const std::vector<CharacterUnit*>& characters) {
  _targetCharacters.clear();
  for (CharacterUnit* unit : characters) {
    if (!unit || unit == Unit()) continue;
    _targetCharacters.emplace_back(unit);
    Watch(unit, true, false);
  }
  SelectTarget();
}

CharacterUnit* BotMoveAbility::CurTarget() const {
  CharacterUnit* target = _curTarget.Get();
  return IsLiveTarget(target) ? target : nullptr;
}

std::vector<CharacterUnit*> BotMoveAbility::TargetCharacters() const {
  std::vector<CharacterUnit*> out;
  AppendLive(_targetCharacters, out);
  return out;
}

std::vector<CharacterUnit*> BotMoveAbility::TargetBoxes() const {
  std::vector<CharacterUnit*> out;
  AppendLive(_targetBox, out);
  return out;
}

void BotMoveAbility::SelectTarget() {
  const float draw = RandUtils::Range(0.0f, 100.0f);
  std::vector<CharacterUnit*>& fighters = _liveFighters;
  std::vector<CharacterUnit*>& boxes = _liveBoxes;
  fighters.clear();
  boxes.clear();
  AppendLive(_targetCharacters, fighters);
  AppendLive(_targetBox, boxes);
  const bool wantFighter = draw < kFighterTargetShare;
  // An empty list falls back to the other one; with both empty there is no target.
  const std::vector<CharacterUnit*>& chosen =
      wantFighter ? (fighters.empty() ? boxes : fighters) : (boxes.empty() ? fighters : boxes);
  if (chosen.empty()) {
    _curTarget = nullptr;
    return;
  }
  CharacterUnit* target = RandUtils::GetRandomObject(chosen);
  _curTarget = target;
  Watch(target, false, true);
}

void BotMoveAbility::Watch(CharacterUnit* unit, bool dropFromList, bool reselect) {
  HealthAbility* health = unit ? unit->GetAbility<HealthAbility>() : nullptr;
  if (!health) return;
  for (Watched& w : _watched)
    if (w.health.Get() == health) {
      w.dropFromList |= dropFromList;
      w.reselect |= reselect;
      return;
    }
  health->Killed.Add<&BotMoveAbility::OnWatchedKilled>(this);
  _watched.push_back(Watched{engine::Ref<HealthAbility>(health), dropFromList, reselect});
}

void BotMoveAbility::OnWatchedKilled(HealthAbility* health, Damage /*damage*/) {
  CharacterUnit* dead = health->Unit();
  bool reselect = false;
  for (const Watched& w : _watched)
    if (w.health.Get() == health) reselect = w.reselect;
  // Leave the lists first, so that the new draw cannot pick the dead one.
  auto drop = [dead](std::vector<engine::Ref<CharacterUnit>>& list) {
    std::erase_if(list, [dead](const engine::Ref<CharacterUnit>& r) { return r.Get() == dead || !r.Get(); });
  };
  drop(_targetCharacters);
  drop(_targetBox);
  if (reselect) SelectTarget();
}

void BotMoveAbility::OnOwnHit(AttackAbility* /*attack*/, Damage /*damage*/) {
  if (!IsActive()) return;
  StopRoutine(_changeTargetWait);
  _changeTargetWait = StartRoutine(WaitChangeTarget(_changeTargetTime));
}

engine::Routine BotMoveAbility::WaitChangeTarget(float seconds) {
  co_await engine::Wait::Seconds(seconds);
  SelectTarget();
}

void BotMoveAbility::OnOwnKilled(HealthAbility* /*health*/, Damage /*damage*/) { AddDeactivator(this); }

void BotMoveAbility::CollectBoxes() {
  _targetBox.clear();
  std::vector<CharacterUnit*> boxes;
  CollectActiveBoxUnits(GetGameObject().GetScene(), boxes);
  for (CharacterUnit* box : boxes) {
    _targetBox.emplace_back(box);
    Watch(box, true, false);
  }
}

// ---- destinations and paths ----------------------------------------------

void BotMoveAbility::SetDestination(Vec3 value) {
  if (!_navMesh) {
    _destination = value;
    return;
  }
  // The same bits asked of the same mesh get the same answer.
  const uint64_t revision = _navMesh->Revision();
  if (_lastSnap.mesh == _navMesh && _lastSnap.revision == revision &&
      std::memcmp(&_lastSnap.asked, &value, sizeof(Vec3)) == 0) {
    _destination = _lastSnap.answer;
    return;
  }
  engine::NavMeshHit hit;
  _destination = _navMesh->SamplePosition(value, hit, kDestinationSnap, engine::NavMeshAreas::WalkableMask)
                     ? hit.position
                     : value;
  _lastSnap = Snap{_navMesh, revision, value, _destination};
}

void BotMoveAbility::SetRandomDestination(int dist) {
  if (CharacterUnit* target = CurTarget()) {
    SetDestination(target->Position());
    return;
  }
  const int rx = RandUtils::Range(-dist, dist);
  const int rz = RandUtils::Range(-dist, dist);
  const Vec3 own = Unit() ? Unit()->Position() : GetTransform().Position();
  SetDestination(own + Vec3(static_cast<float>(rx), 0.0f, static_cast<float>(rz)));
  SelectTarget();  // for the next choice
}

void BotMoveAbility::SearchDestination(int firstRadius) {
  SetRandomDestination(firstRadius);
  // Ten more tries with radius 0, 7, ..., 63; the last choice stands whatever it is.
  for (int i = 0; i < 10 && IsDangerous(_destination); ++i) SetRandomDestination(7 * i);
}

bool BotMoveAbility::IsDangerous(Vec3 point) const {
  Kelvash::Level::BaseLevelMap* map = _levelMap.Get();
  return map && map->IsPointDangerous(point);
}

void BotMoveAbility::TryCreatePath() {
  _isDangerous = false;
  SearchDestination(10);
  if (!_navMesh || !Unit()) return;
  _navMesh->CalculatePath(Unit()->Position(), _destination, engine::NavMeshAreas::AllAreas, _navPath);
  if (!_navPath.Found()) return;  // the old path stays
  _curPointPath = 0;
  _hasPath = true;
  _paths.clear();
  if (_levelMap.Get() && IsDangerous(_navPath.corners.back())) return;  // a path into danger is no path
  _paths.assign(_navPath.corners.begin(), _navPath.corners.end());
}

void BotMoveAbility::TryCreatePathWithoutDangerous() {
  ++_replanCount;
  _isDangerous = false;
  SearchDestination(5);
  if (_navMesh && Unit()) {
    _navMesh->CalculatePath(Unit()->Position(), _destination, engine::NavMeshAreas::WalkableMask, _navPath);
    if (_navPath.Found()) {
      _curPointPath = 0;
      _hasPath = true;
      _paths.clear();
      const bool anyDangerous = std::any_of(_navPath.corners.begin(), _navPath.corners.end(),
                                            [this](Vec3 c) { return IsDangerous(c); });
      if (!anyDangerous) _paths.assign(_navPath.corners.begin(), _navPath.corners.end());
    }
  }
  if (!_hasPath || _paths.empty()) TryCreatePath();
}

// ---- every frame ---------------------------------------------------------

namespace {

// Sorts what the attack probe meets: the own body (and anything on the fighter's
// own objects) or something else, which ends the probe.
struct ProbeJudge {
  const engine::Rigidbody* own;
  const engine::Transform* ownRoot;
  bool metAny = false;

  bool IsSomethingElse(const engine::RaycastHit& hit) {
    metAny = true;
    const engine::Collider* collider = hit.GetCollider();
    if (!collider) return false;
    const bool isOwn = (own && hit.GetRigidbody() == own) || collider->GetTransform().IsChildOf(*ownRoot);
    return !isOwn;
  }
};

}  // namespace

void BotMoveAbility::AttackProbe() {
  engine::PhysicsWorld* world = engine::PhysicsWorld::Of(GetEngine());
  PhysicsCharacter* body = Unit()->PhysicsCharacter();
  if (!world || !_baseInput) return;
  const engine::Transform& frame = body ? body->GetTransform() : Unit()->GetTransform();
  const Vec3 origin = Unit()->Position() + Vec3(0.0f, kProbeHeight, 0.0f);
  const engine::Rigidbody* own = body ? body->Rigidbody() : nullptr;
  // Triggers (items, kill zones, mover triggers) are not things to punch.
  engine::QueryFilter filter{_attackLayer, engine::QueryTriggerInteraction::Ignore};
  // The ray starts inside the own body, which it then can never report: leaving
  // the body out before the shape tests finds exactly the same hits, for less.
  // Should the start ever lie outside it, the body stays in and is judged below.
  if (own && world->RayStartsInsideBody(*own, origin, filter)) filter.ignoreBody = own;
  // The first thing met that is not the bot's own ends the probe: press.
  ProbeJudge judge{own, &Unit()->GetGameObject().GetTransform()};
  const auto judgeHit = engine::Delegate<bool(const engine::RaycastHit&)>::Bind<&ProbeJudge::IsSomethingElse>(&judge);
  // The judge sees only whose a collider is, and a body's colliders are all on
  // one fighter (or on none), so one collider met stands for its whole body.
  if (world->RaycastUntilClosedForm(origin, frame.Forward(), kProbeLength, filter, judgeHit,
                                    engine::PhysicsWorld::StopJudges::TheBody))
    _baseInput->AttackPress();
  else if (!judge.metAny)
    _baseInput->AttackRealease();
  // Only the own body in front: neither press nor release.
}

void BotMoveAbility::FollowPath() {
  const Vec3 own = Unit()->Position();
  const int count = static_cast<int>(_paths.size());
  while (_curPointPath < count) {
    const Vec3 corner = _paths[static_cast<size_t>(_curPointPath)];
    if (Vec::SqrMagnitude(corner - own) < 1.0f) {
      ++_curPointPath;
      continue;
    }
    _baseInput->SetLeftDirection(corner - own);
    return;
  }
  _baseInput->SetLeftDirection(Vec3(0.0f));
}

void BotMoveAbility::OnUpdate() {
  if (!IsActive() || !Unit() || !_baseInput) return;
  const float dt = engine::Time::DeltaTime();
  const Vec3 own = Unit()->Position();

  AttackProbe();

  // Standing in danger with danger ahead: leave it.
  if (!_isDangerous && _levelMap.Get() && IsDangerous(own) && _hasPath &&
      _curPointPath + 1 < static_cast<int>(_paths.size()) &&
      IsDangerous(_paths[static_cast<size_t>(_curPointPath + 1)])) {
    TryCreatePathWithoutDangerous();
    _isDangerous = true;
  }

  _timeCheckCell += dt;
  const bool periodic = _timeCheckCell > kCheckCellTime;
  if (periodic) {
    if (IsDangerous(own) || (_hasPath && !_paths.empty() && IsDangerous(_paths.back()))) {
      TryCreatePathWithoutDangerous();
      _isDangerous = true;
    }
    _timeCheckCell = 0.0f;
  } else if (Vec::Distance(own, _lastPosition) < kStuckDistance) {
    _timeLastPosition += dt;
  } else {
    _timeLastPosition = 0.0f;
    _lastPosition = own;
  }

  if (_timeLastPosition > kStuckTime) {
    TryCreatePathWithoutDangerous();
    _timeLastPosition = 0.0f;
  }

  if (!_hasPath || _paths.empty() || _curPointPath >= static_cast<int>(_paths.size())) {
    TryCreatePathWithoutDangerous();
    if (!_hasPath) return;
  }
  FollowPath();
}

// ---- lifecycle -----------------------------------------------------------

void BotMoveAbility::OnActivated() {
  // Room for the longest path the navigation gives, so that a longer path than any
  // before it mid-match allocates nothing.
  _paths.reserve(engine::NavMeshPath::kMaxCorners);
  _baseInput = GetAbility<BaseInput>();
  _healthAbility = GetAbility<HealthAbility>();
  _attackAbility = GetAbility<AttackAbility>();
  if (_healthAbility) _healthAbility->Killed.Add<&BotMoveAbility::OnOwnKilled>(this);
  _levelMap = Kelvash::Level::BaseLevelMap::Instance();
  if (!_navMesh) _navMesh = LevelNavMesh(GetEngine());
  _lastPosition = Unit() ? Unit()->Position() : GetTransform().Position();
  _timeLastPosition = 0.0f;
  TryCreatePath();
  Torvane::TimeManagement::EnableUpdates(this);
  CollectBoxes();
  if (_attackAbility) _attackAbility->OnHit.Add<&BotMoveAbility::OnOwnHit>(this);
}

void BotMoveAbility::OnDeactivated() {
  Torvane::TimeManagement::DisableUpdates(this);
  // Own hooks go now so that a later activation does not hear each event twice.
  if (_healthAbility && engine::Object::IsAlive(_healthAbility->GetInstanceID()))
    _healthAbility->Killed.Remove<&BotMoveAbility::OnOwnKilled>(this);
  if (_attackAbility && engine::Object::IsAlive(_attackAbility->GetInstanceID()))
    _attackAbility->OnHit.Remove<&BotMoveAbility::OnOwnHit>(this);
  StopRoutine(_changeTargetWait);
}

void BotMoveAbility::Dispose() {
  for (const Watched& w : _watched)
    if (HealthAbility* health = w.health.Get()) health->Killed.Remove<&BotMoveAbility::OnWatchedKilled>(this);
  _watched.clear();
  _targetCharacters.clear();
  _targetBox.clear();
  _curTarget = nullptr;
}

}  // namespace Kelvash::Character::Bot

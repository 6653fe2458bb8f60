#include "game/character/GloveItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "framework/time_management/UpdatableExtensions.h"
#include "game/character/BaseItem.h"
#include "game/shell/RandUtils.h"

namespace Kelvash::Items {

void GloveItem::ShowOnly(int index) {
  for (size_t i = 0; i < Gloves.size(); ++i)
    for (engine::GameObject* object : Gloves[i].GloveObjs)
      if (object) object->SetActive(static_cast<int>(i) == index);
}

void GloveItem::SetGlove() {
  _modeChosen = true;
  if (_cycling) {
    _cycling = false;
    Torvane::TimeManagement::DisableUpdates(this);
  }
  ShowOnly(-1);
  _index = Utils::RandUtils::Range(0, static_cast<int>(Gloves.size()));
  ShowOnly(_index);
  _timedReturn.Stop();
  // Tied to this object: a pick-up switches it off first and the return never comes.
  _timedReturn = StartRoutine(TimedReturn());
}

engine::Routine GloveItem::TimedReturn() {
  co_await engine::Wait::Seconds(TimeDestroy);
  Deactivate();
}

void GloveItem::SetRandom() {
  _modeChosen = true;
  _timedReturn.Stop();
  _index = Gloves.empty() ? 0 : _index % static_cast<int>(Gloves.size());
  ShowOnly(_index);
  _time = 0.0f;
  if (!_cycling) {
    _cycling = true;
    Torvane::TimeManagement::EnableUpdates(this);
  }
}

void GloveItem::OnUpdate() {
  _time += engine::Time::DeltaTime();
  // Summed frame times fall a hair short of round values; forgive that rounding.
  constexpr float kSlack = 1e-4f;
  if (_time + kSlack < TimeUpdate || Gloves.empty()) return;
  _index = (_index + 1) % static_cast<int>(Gloves.size());
  ShowOnly(_index);
  _time = 0.0f;
}

void GloveItem::Deactivate() { ReturnItemObject(GetGameObject()); }

void GloveItem::Start() {
  if (_modeChosen) return;
  if (OnStart == StartMode::Glove)
    SetGlove();
  else if (OnStart == StartMode::Random)
    SetRandom();
}

void GloveItem::OnDisable() {
  // Back in the pool: the next taker chooses again.
  _modeChosen = false;
  ++_placementSerial;
  if (!_cycling) return;
  _cycling = false;
  Torvane::TimeManagement::DisableUpdates(this);
}

}  // namespace Kelvash::Items

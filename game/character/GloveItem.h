#pragma once
// A weapon lying on the arena, shown in one of several looks; each look stands for
// a weapon id. Placed with SetGlove (one random look, returned to its pool after
// TimeDestroy seconds if nobody takes it) or SetRandom (the looks take turns every
// TimeUpdate seconds, no timed return).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/routines/Routine.h"
#include "engine/routines/RoutineScheduler.h"
#include "framework/time_management/IUpdatable.h"

namespace engine {
class GameObject;
}

namespace Kelvash::Items {

class GloveItem : public engine::Component, public Torvane::TimeManagement::IUpdatable {
 public:
  struct GloveItemInfo {
    /// The weapon id AttackAbility::SetWeapon understands.
    std::string ID;
    /// The objects that make up this look.
    std::vector<engine::GameObject*> GloveObjs;
  };

  /// What the glove does when it starts if nobody chose a mode before (the item
  /// manager calls SetGlove on a pooled copy right after taking it out; a glove
  /// placed straight in a scene has nobody to do that).
  enum class StartMode { None, Glove, Random };

  std::vector<GloveItemInfo> Gloves;
  /// Seconds between looks in the cycling mode.
  float TimeUpdate = 0.0f;
  /// Seconds until an untouched item placed with SetGlove goes back to its pool.
  float TimeDestroy = 15.0f;
  StartMode OnStart = StartMode::None;

  bool HasLooks() const { return !Gloves.empty(); }
  /// The current look; only valid while HasLooks().
  const GloveItemInfo& GloveInfo() const { return Gloves[static_cast<size_t>(_index)]; }
  int Index() const { return _index; }
  /// Counts the times the item went off (picked up, timed out, back to its pool): a
  /// holder that notes it when placing the item knows whether it is still that placing.
  uint32_t PlacementSerial() const { return _placementSerial; }

  /// One random look and the timed return (the cycling mode ends).
  void SetGlove();
  /// Cycling mode: the looks take turns every TimeUpdate seconds.
  void SetRandom();
  /// Back to its pool (a glove placed straight in a scene is switched off).
  void Deactivate();

  void OnUpdate() override;
  int32_t GetInstanceID() const override { return engine::Object::GetInstanceID(); }

 protected:
  void Start() override;
  void OnDisable() override;

 private:
  engine::Routine TimedReturn();
  void ShowOnly(int index);

  float _time = 0.0f;
  int _index = 0;
  bool _cycling = false;
  bool _modeChosen = false;
  uint32_t _placementSerial = 0;
  engine::RoutineHandle _timedReturn;
};

}  // namespace Kelvash::Items

#pragma once
// The arena's map, as everything standing on it sees it: the one map of the level
// scene (Instance), the event of a ring having fallen, and the queries about
// positions. The grid itself and the shrinking live in the concrete maps.
//
// Lifecycle: created → registers with the update scheduler and becomes Instance;
// enabled → builds the navigation mesh synchronously (its builder has started before
// it, see LocalNavMeshBuilder); disabled → leaves the scheduler; destroyed → Instance
// is cleared.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Math.h"
#include "engine/navigation/NavMeshBuildSource.h"
#include "engine/routines/Routine.h"
#include "framework/time_management/IUpdatable.h"
#include "game/level/base/LocalNavMeshBuilder.h"

namespace Kelvash::Level {

class BaseLet;
struct MapObject;

class BaseLevelMap : public engine::Component, public Torvane::TimeManagement::IUpdatable {
 public:
  /// Warning time a falling ring flashes for, seconds.
  static constexpr float kDefaultTimeDestiryPlatform = 5.0f;

  /// The map of the level being played, or null.
  static BaseLevelMap* Instance() { return _instance; }

  /// Raised each time a ring has finished falling.
  engine::Event<> OnMapUpdate;
  /// The navigation builder of this level (may be unset: no navigation).
  Kelvash::Level::LocalNavMeshBuilder* LocalNavMeshBuilder = nullptr;
  /// How long a falling ring flashes, seconds.
  float TimeDestiryPlatform = kDefaultTimeDestiryPlatform;

  /// World position of the tile in the cell holding `pos`; zero outside or on an empty cell.
  virtual engine::Vec3 GetPositon(engine::Vec3 pos) = 0;
  /// The cell holding `pos` has a tile.
  virtual bool IsCellExist(engine::Vec3 pos) = 0;
  /// The cell holding `pos` has a tile and no obstacle.
  virtual bool IsEmptyPos(engine::Vec3 pos) = 0;
  /// Whether `pos` lies in the rings about to fall (always, outside the grid, while
  /// the arena still shrinks).
  virtual bool IsPointDangerous(engine::Vec3 pos) = 0;
  /// Frees the obstacle's cell if it is recorded there and rebuilds navigation.
  virtual void TurnOffLet(BaseLet& let) = 0;
  /// The cell holding `pos` still has a standing ground tile and is free.
  virtual bool IsPlatformActiveAndEmpty(engine::Vec3 pos) = 0;
  /// Per-frame work (the shrinking, in concrete maps).
  void OnUpdate() override {}
  /// Everything the navigation mesh is built from right now.
  virtual std::vector<engine::NavMeshBuildSource> GetNavMeshBuildSources() = 0;
  /// The ring just started, as not walkable.
  virtual std::vector<engine::NavMeshBuildSource> GetNavMeshBuildSourcesNotNavigate() = 0;
  /// The sources of one cell (`obj` may be null: no record).
  virtual std::vector<engine::NavMeshBuildSource> GetNavMeshBuildSource(const MapObject* obj, bool isNavigate,
                                                                        bool isLet) = 0;
  /// Engine routine: the ring's warning time, then the rebuild without it.
  virtual engine::Routine WaitDestroyPlatfor() = 0;

  /// True while a ring flashes before it falls (read by the sound every frame).
  bool IsRingFlashing() const { return _isMapChenge; }

  int32_t GetInstanceID() const override { return engine::Object::GetInstanceID(); }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  /// Rings started so far (the index of the next ring).
  int _count = 0;
  /// A ring is flashing: its cells are in the navigation mesh as not walkable.
  bool _isMapChenge = false;

 private:
  static inline BaseLevelMap* _instance = nullptr;
};

}  // namespace Kelvash::Level

/*
 * Answers nearest-point and path queries by asking the current mesh of each added data in turn and
 * keeping the best result. Data is held through weak pointers, so destroyed data drops out of the
 * answers without being removed first. Area mask and area costs are turned into a Detour filter
 * for each query. Revision finds mesh changes by comparing data versions when it is called, while
 * setters that affect answers raise the number directly.
 */
#include "engine/navigation/NavMesh.h"

#include <DetourNavMeshQuery.h>

#include <stdexcept>

#include "engine/navigation/NavMeshDataState.h"

namespace engine {

namespace {

dtQueryFilter MakeFilter(int areaMask, const std::array<float, NavMeshAreas::Count>& costs) {
  dtQueryFilter filter;
  // Only the low 16 bits fit Detour's flags, so AllAreas (-1) becomes 0xffff.
  filter.setIncludeFlags(static_cast<unsigned short>(static_cast<unsigned>(areaMask) & 0xffffu));
  filter.setExcludeFlags(0);
  for (int i = 0; i < NavMeshAreas::Count; ++i) filter.setAreaCost(i, costs[i]);
  return filter;
}

}  // namespace

NavMesh::NavMesh() {
  _areaCosts.fill(1.0f);
  _areaCosts[NavMeshAreas::AboutToFall] = kAboutToFallCost;
}

NavMesh::~NavMesh() = default;

NavMeshDataInstance NavMesh::AddNavMeshData(NavMeshData& data) {
  NavMeshDataInstance instance{_nextId++};
  _entries.push_back(Entry{instance.id, data._state});
  return instance;
}

void NavMesh::RemoveNavMeshData(NavMeshDataInstance& instance) {
  for (size_t i = 0; i < _entries.size(); ++i) {
    if (_entries[i].id != instance.id) continue;
    // Filling the gap with the last entry changes the order, and with it which data CalculatePath
    // tries first.
    _entries[i] = std::move(_entries.back());
    _entries.pop_back();
    break;
  }
  instance = NavMeshDataInstance{};
}

bool NavMesh::Contains(NavMeshDataInstance instance) const {
  if (!instance.Valid()) return false;
  for (const Entry& e : _entries)
    if (e.id == instance.id) return !e.state.expired();
  return false;
}

bool NavMesh::SamplePosition(Vec3 sourcePosition, NavMeshHit& hit, float maxDistance, int areaMask) const {
  hit = NavMeshHit{};
  const dtQueryFilter filter = MakeFilter(areaMask, _areaCosts);
  for (const Entry& e : _entries) {
    // The locked pointer keeps the state alive for the whole query.
    auto state = e.state.lock();
    if (!state || !state->current) continue;
    NavMeshHit candidate;
    // The strict comparison keeps the earlier entry when distances tie.
    if (state->current->SamplePosition(sourcePosition, maxDistance, filter, candidate) &&
        (!hit.hit || candidate.distance < hit.distance))
      hit = candidate;
  }
  return hit.hit;
}

NavMeshPathStatus NavMesh::CalculatePath(Vec3 source, Vec3 target, int areaMask, NavMeshPath& path) const {
  path.Clear();
  const dtQueryFilter filter = MakeFilter(areaMask, _areaCosts);
  // Separate data are not linked: take the first complete path, else the first partial one.
  bool keptPartial = false;
  for (const Entry& e : _entries) {
    auto state = e.state.lock();
    if (!state || !state->current) continue;
    if (!keptPartial) {
      if (state->current->CalculatePath(source, target, _endpointExtents, filter, path) ==
          NavMeshPathStatus::Complete)
        return path.status;
      // A mesh clears the path it is given before searching, so once a partial path is held here,
      // later meshes must write to the scratch path.
      keptPartial = path.status == NavMeshPathStatus::Partial;
      continue;
    }
    // Already holding a partial path: try the others in a scratch path only if they can do better.
    NavMeshPath& scratch = _scratchPath;
    if (state->current->CalculatePath(source, target, _endpointExtents, filter, scratch) ==
        NavMeshPathStatus::Complete) {
      path.status = scratch.status;
      path.corners.assign(scratch.corners.begin(), scratch.corners.end());
      return path.status;
    }
  }
  return path.status;
}

float NavMesh::AreaCost(int area) const {
  return (area >= 0 && area < NavMeshAreas::Count) ? _areaCosts[area] : 1.0f;
}

void NavMesh::SetAreaCost(int area, float cost) {
  // Written as a negation so NaN is rejected too. The check comes first, so a bad cost throws even
  // for an area that would be ignored.
  if (!(cost > 0.0f)) throw std::invalid_argument("navigation area cost must be positive");
  if (area >= 0 && area < NavMeshAreas::Count) _areaCosts[area] = cost;
  ++_revision;
}

uint64_t NavMesh::Revision() const {
  constexpr uint64_t kGone = ~uint64_t{0};
  // Removing the last entry leaves the others equal to their records; only the size shows it.
  bool changed = _seen.size() != _entries.size();
  _seen.resize(_entries.size());
  for (size_t i = 0; i < _entries.size(); ++i) {
    const auto state = _entries[i].state.lock();
    const Seen now{_entries[i].id, state ? state->version : kGone};
    // Slots new from resize have id 0, which no entry has since ids start at 1, so added data
    // counts as changed.
    if (_seen[i] == now) continue;
    _seen[i] = now;
    changed = true;
  }
  if (changed) ++_revision;
  return _revision;
}

// Keeps one record per agent type id, the latest replacing the earlier. The revision stays as it
// is because queries don't read these settings.
void NavMesh::SetBuildSettings(const NavMeshBuildSettings& settings) {
  for (NavMeshBuildSettings& s : _agentTypes) {
    if (s.agentTypeId == settings.agentTypeId) {
      s = settings;
      return;
    }
  }
  _agentTypes.push_back(settings);
}

std::optional<NavMeshBuildSettings> NavMesh::BuildSettingsByAgentType(int agentTypeId) const {
  for (const NavMeshBuildSettings& s : _agentTypes)
    if (s.agentTypeId == agentTypeId) return s;
  return std::nullopt;
}

}  // namespace engine

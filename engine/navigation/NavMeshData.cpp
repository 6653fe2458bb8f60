/*
 * Answers from the state shared with the builder on each call, caching nothing, so a swapped-in
 * mesh shows at once.
 */
#include "engine/navigation/NavMeshData.h"

#include "engine/navigation/NavMeshDataState.h"

namespace engine {

NavMeshData::NavMeshData() : _state(std::make_shared<navigation_detail::NavMeshDataState>()) {}
NavMeshData::~NavMeshData() = default;

// Before the first successful build there is no mesh, which counts as empty.
bool NavMeshData::IsEmpty() const { return !_state->current || _state->current->IsEmpty(); }
int NavMeshData::PolygonCount() const { return _state->current ? _state->current->PolygonCount() : 0; }
uint64_t NavMeshData::Version() const { return _state->version; }
NavMeshBounds NavMeshData::Bounds() const { return _state->bounds; }
int NavMeshData::AgentTypeId() const { return _state->agentTypeId; }

}  // namespace engine

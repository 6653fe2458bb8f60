#pragma once
// Registration of the arena's pieces under their content names: tiles, moving and
// rotating platforms, movers, obstacles and boxes.
namespace engine {
class ComponentRegistry;
}

namespace Kelvash::Level {

void RegisterLevelPieceComponents(engine::ComponentRegistry& registry);

}  // namespace Kelvash::Level

#pragma once
// Registration of the match's scene components under their content names:
// LevelController, CameraTracking, WallVisionHelper, BackAnim.
namespace engine {
class ComponentRegistry;
}

namespace Kelvash::Level {

void RegisterMatchComponents(engine::ComponentRegistry& registry);

}  // namespace Kelvash::Level

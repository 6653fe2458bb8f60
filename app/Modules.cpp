#include "app/Modules.h"

#include "engine/assets/BuiltinComponents.h"
#include "engine/core/Log.h"

namespace app {

struct Modules::State {};

Modules::Modules(engine::Engine& /*engine*/, engine::AssetDatabase& assets, const AppOptions& /*options*/)
    : _state(std::make_unique<State>()) {
  engine::RegisterBuiltinComponents(assets.Registry());
}

Modules::~Modules() = default;

bool Modules::HasWindow() const { return false; }
bool Modules::PumpWindow() { return true; }
bool Modules::SaveScreenshot(const std::string& path) {
  engine::Log::Error("No window to take a screenshot of (" + path + ")");
  return false;
}

}  // namespace app

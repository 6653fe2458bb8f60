#pragma once
// Shows one glove of a list, picked by weapon id (the glove objects are named after
// their weapons); all hidden when the scene's services are handed out.
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "game/core/di/ContainerHooks.h"

namespace engine {
class GameObject;
}

class CharGloveMenu final : public engine::Component, public Kelvash::Core::IInjectable {
 public:
  std::vector<engine::GameObject*> Gloves;

  void Inject(Kelvash::Core::ServiceScope&) override { ResetGloves(); }
  /// Hides all, then shows the glove named `id`, if there is one.
  void SetGloves(std::string_view id);
  void ResetGloves();
};

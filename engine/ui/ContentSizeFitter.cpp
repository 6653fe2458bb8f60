/*
 * Resizes a widget to the preferred size of its content, axis by axis (0 is horizontal, 1
 * vertical), leaving an unconstrained axis as it was.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void ContentSizeFitter::ApplyLayout() {
  if (_horizontal == FitMode::Unconstrained && _vertical == FitMode::Unconstrained) return;
  RectTransform* self = GetComponent<RectTransform>();
  if (!self) return;
  Vec2 preferred = LayoutController::PreferredSize(GetGameObject());
  if (_horizontal == FitMode::PreferredSize) LayoutController::SetSize(*self, 0, preferred.x);
  if (_vertical == FitMode::PreferredSize) LayoutController::SetSize(*self, 1, preferred.y);
}

}  // namespace engine

/*
 * Finds the button that "back" presses: markers are listed while enabled, and Current searches
 * that list from its end.
 */
#include "engine/ui/BackButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/ModalPanel.h"
#include "engine/ui/ShownOrder.h"

namespace engine {

using Shown = ShownOrder<BackButton>;

Button* BackButton::Current() {
  const auto& list = Shown::All();
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    const GameObject& g = (*it)->GetGameObject();
    if (!ModalPanel::InScope(g)) continue;
    // A marker whose button is missing, disabled or not interactable is passed over, so an earlier
    // one can answer.
    if (Button* b = g.GetComponent<Button>(); b && b->IsActiveAndEnabled() && b->Interactable()) return b;
  }
  return nullptr;
}

void BackButton::OnEnable() { Shown::Add(this); }
void BackButton::OnDisable() { Shown::Remove(this); }

}  // namespace engine

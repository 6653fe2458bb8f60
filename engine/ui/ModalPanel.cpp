/*
 * Enabled panels sit in a shared shown-order list whose last entry counts as the top one; a scope
 * check climbs from the object through its parents looking for that panel.
 */
#include "engine/ui/ModalPanel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/ShownOrder.h"

namespace engine {

using Shown = ShownOrder<ModalPanel>;

ModalPanel* ModalPanel::Top() { return Shown::All().empty() ? nullptr : Shown::All().back(); }

bool ModalPanel::InScope(const GameObject& object) {
  ModalPanel* top = Top();
  if (!top) return true;
  for (const GameObject* g = &object; g; g = g->Parent())
    if (g == &top->GetGameObject()) return true;
  return false;
}

void ModalPanel::OnEnable() { Shown::Add(this); }
void ModalPanel::OnDisable() { Shown::Remove(this); }

}  // namespace engine

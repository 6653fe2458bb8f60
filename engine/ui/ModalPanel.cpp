#include "engine/ui/ModalPanel.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

namespace {
// In the order they were shown; the last is on top.
std::vector<ModalPanel*>& Shown() {
  static std::vector<ModalPanel*> list;
  return list;
}
}  // namespace

ModalPanel* ModalPanel::Top() { return Shown().empty() ? nullptr : Shown().back(); }

bool ModalPanel::InScope(const GameObject& object) {
  ModalPanel* top = Top();
  if (!top) return true;
  for (const GameObject* g = &object; g; g = g->Parent())
    if (g == &top->GetGameObject()) return true;
  return false;
}

void ModalPanel::OnEnable() {
  auto& list = Shown();
  if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void ModalPanel::OnDisable() {
  auto& list = Shown();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

}  // namespace engine

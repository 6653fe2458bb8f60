#include "engine/ui/BackButton.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/ModalPanel.h"

namespace engine {

namespace {
std::vector<BackButton*>& Shown() {
  static std::vector<BackButton*> list;
  return list;
}
}  // namespace

Button* BackButton::Current() {
  auto& list = Shown();
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    const GameObject& g = (*it)->GetGameObject();
    if (!ModalPanel::InScope(g)) continue;
    if (Button* b = g.GetComponent<Button>(); b && b->IsActiveAndEnabled() && b->Interactable()) return b;
  }
  return nullptr;
}

void BackButton::OnEnable() {
  auto& list = Shown();
  if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void BackButton::OnDisable() {
  auto& list = Shown();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

}  // namespace engine

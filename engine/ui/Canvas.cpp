#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"

namespace engine {

namespace {
std::vector<Canvas*>& List() {
  static std::vector<Canvas*> list;
  return list;
}
}  // namespace

float Canvas::ScaleFactor() const {
  float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
  float rw = _referenceResolution.x > 0 ? _referenceResolution.x : w;
  float rh = _referenceResolution.y > 0 ? _referenceResolution.y : h;
  float m = glm::clamp(_match, 0.0f, 1.0f);
  return std::exp2(glm::mix(std::log2(w / rw), std::log2(h / rh), m));
}

UiLayout Canvas::RootLayout() const {
  UiLayout l;
  l.rect = UiRect{Vec2(0.0f), Vec2(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()))};
  l.scale = ScaleFactor();
  return l;
}

bool Canvas::IsRootCanvas() const {
  const GameObject* p = GetGameObject().Parent();
  return !p || !p->GetComponentInParent<Canvas>();
}

const std::vector<Canvas*>& Canvas::All() { return List(); }

void Canvas::OnEnable() {
  if (_slot >= 0) return;
  _slot = static_cast<int32_t>(List().size());
  List().push_back(this);
}

void Canvas::OnDisable() {
  if (_slot < 0) return;
  auto& list = List();
  Canvas* last = list.back();
  list[static_cast<size_t>(_slot)] = last;
  last->_slot = _slot;
  list.pop_back();
  _slot = -1;
}

}  // namespace engine

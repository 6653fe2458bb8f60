/*
 * Works out how many pixels a canvas unit takes and keeps the list of enabled canvases. The scale
 * is cached with its inputs, and each canvas remembers its list slot so that removal needs no
 * search.
 */
#include "engine/ui/Canvas.h"

#include <cmath>
#include <cstring>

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
  const ScaleKey key{static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()), _referenceResolution.x,
                     _referenceResolution.y, _match};
  // A bytewise comparison works because the key holds nothing but floats, with no padding between
  // them.
  if (_scaleKept && std::memcmp(&key, &_scaleKey, sizeof key) == 0) return _scaleFactor;
  float w = key.width, h = key.height;
  float rw = key.referenceWidth > 0 ? key.referenceWidth : w;
  float rh = key.referenceHeight > 0 ? key.referenceHeight : h;
  float m = glm::clamp(key.match, 0.0f, 1.0f);
  // Twice the reference width at the same height, matched at 0.5, gives 2^0.5, about 1.41.
  _scaleFactor = std::exp2(glm::mix(std::log2(w / rw), std::log2(h / rh), m));
  _scaleKey = key;
  _scaleKept = true;
  return _scaleFactor;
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
  // The last canvas fills the gap, so list order is not enabling order. _slot is cleared at the
  // end because `last` may be this canvas.
  list[static_cast<size_t>(_slot)] = last;
  last->_slot = _slot;
  list.pop_back();
  _slot = -1;
}

}  // namespace engine

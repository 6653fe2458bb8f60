/*
 * Keeps a list of the enabled layout controllers and runs them in a fixed order. OnEnable and
 * OnDisable maintain the list, and UpdateAll sorts a snapshot of it and calls ApplyLayout on each
 * entry that is still alive and enabled. The static size helpers convert between anchors, pixels
 * and canvas units for the controllers.
 */
#include "engine/ui/LayoutController.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

std::vector<LayoutController*>& List() {
  static std::vector<LayoutController*> list;
  return list;
}

struct Pending {
  int depth;
  int order;
  int32_t id;
  LayoutController* controller;
};

// Kept between passes to reuse its memory. ApplyLayout must not call UpdateAll or ForceUpdate,
// which would clear this vector while the outer pass walks it.
std::vector<Pending>& Scratch() {
  static std::vector<Pending> scratch;
  return scratch;
}

int Depth(const GameObject& g) {
  int d = 0;
  for (const GameObject* p = g.Parent(); p; p = p->Parent()) ++d;
  return d;
}

}  // namespace

void LayoutController::OnEnable() {
  if (_slot >= 0) return;
  _slot = static_cast<int32_t>(List().size());
  List().push_back(this);
}

// Moves the last entry into the freed slot, so removal takes constant time but changes the list's
// order. _slot is reset last because the moved entry may be this controller itself.
void LayoutController::OnDisable() {
  if (_slot < 0) return;
  auto& list = List();
  list[static_cast<size_t>(_slot)] = list.back();
  list[static_cast<size_t>(_slot)]->_slot = _slot;
  list.pop_back();
  _slot = -1;
}

void LayoutController::UpdateAll() {
  // A snapshot, so that a controller switched on or off by a layout waits for the next pass.
  auto& pending = Scratch();
  pending.clear();
  for (LayoutController* c : List())
    pending.push_back(Pending{Depth(c->GetGameObject()), c->Order(), c->GetInstanceID(), c});
  // The id breaks ties, so the result does not depend on the list's shifting order.
  std::sort(pending.begin(), pending.end(), [](const Pending& a, const Pending& b) {
    if (a.depth != b.depth) return a.depth < b.depth;
    if (a.order != b.order) return a.order < b.order;
    return a.id < b.id;
  });
  for (const Pending& p : pending) {
    // An earlier layout may have destroyed this controller, so the id is checked before the
    // pointer is touched.
    if (!Object::IsAlive(p.id) || !p.controller->IsActiveAndEnabled()) continue;
    try {
      p.controller->ApplyLayout();
    } catch (...) {
      Log::CurrentException(p.controller);
    }
  }
}

void LayoutController::ForceUpdate() {
  // Parents run before children, so a column can read a child's old size before that child's
  // fitter changes it; the second pass picks up the new one.
  UpdateAll();
  UpdateAll();
}

// A parent 800 pixels wide at scale 2 is 400 units; anchors 0.25 to 0.75 take 200 of them, and a
// size delta of 10 makes 210.
Vec2 LayoutController::CurrentSize(const RectTransform& rect) {
  UiLayout parent;
  if (const GameObject* p = rect.GetGameObject().Parent()) parent = RectTransform::LayoutOf(*p);
  else parent.rect = UiRect{Vec2(0.0f), Vec2(0.0f)};
  float k = parent.scale > 0.0f ? parent.scale : 1.0f;
  return parent.rect.Size() / k * (rect.AnchorMax() - rect.AnchorMin()) + rect.SizeDelta();
}

void LayoutController::SetSize(RectTransform& rect, int axis, float size) {
  Vec2 delta = rect.SizeDelta();
  float span = rect.AnchorMax()[axis] - rect.AnchorMin()[axis];
  float parentSize = 0.0f;
  if (span != 0.0f) {
    if (const GameObject* p = rect.GetGameObject().Parent()) {
      UiLayout parent = RectTransform::LayoutOf(*p);
      float k = parent.scale > 0.0f ? parent.scale : 1.0f;
      parentSize = parent.rect.Size()[axis] / k;
    }
  }
  // Inverts CurrentSize: where the anchors already span 200 units, a size of 300 needs a delta of
  // 100.
  delta[axis] = size - parentSize * span;
  rect.SetSizeDelta(delta);
}

Vec2 LayoutController::PreferredSize(const GameObject& object) {
  const RectTransform* rect = object.GetComponent<RectTransform>();
  if (!rect) return Vec2(0.0f);
  Vec2 size(-1.0f);
  if (const LayoutElement* e = object.GetComponent<LayoutElement>(); e && e->IsActiveAndEnabled())
    size = Vec2(e->PreferredWidth(), e->PreferredHeight());
  if (size.x >= 0.0f && size.y >= 0.0f) return size;
  Vec2 fallback;
  if (const LayoutGroup* g = object.GetComponent<LayoutGroup>(); g && g->IsActiveAndEnabled())
    fallback = g->PreferredSize();
  else
    fallback = CurrentSize(*rect);
  // Each axis falls back separately: an element asking for (120, -1) on a group needing (200, 50)
  // gives (120, 50).
  return Vec2(size.x >= 0.0f ? size.x : fallback.x, size.y >= 0.0f ? size.y : fallback.y);
}

}  // namespace engine

/*
 * Works out screen rectangles on demand by recursing from an object up to its root and applying
 * one placement step per level on the way back down. Nothing is cached, so each query costs a walk
 * through the parents. Rectangles are in screen pixels, while offsets and sizes are in canvas
 * units that the parent's scale converts.
 */
#include "engine/ui/RectTransform.h"

#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {

// Example on x: a parent from 0 to 800 at scale 2, anchors and pivot 0.5, sizeDelta 100 and local
// x 10. The anchor is at 400, the pivot point at 420 and the width is 200, so the widget spans 320
// to 520.
UiLayout Place(Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 sizeDelta, const Transform& t, const UiLayout& parent) {
  Vec2 size = parent.rect.Size();
  Vec2 aMin = parent.rect.min + size * anchorMin;
  Vec2 aMax = parent.rect.min + size * anchorMax;
  Vec3 local = t.LocalPosition();
  Vec3 s3 = t.LocalScale();
  Vec2 scale(s3.x, s3.y);
  float k = parent.scale;
  Vec2 pivotPoint = aMin + (aMax - aMin) * pivot + Vec2(local.x, local.y) * k;
  Vec2 px = ((aMax - aMin) / k + sizeDelta) * k * scale;
  UiLayout out;
  out.rect.min = pivotPoint - px * pivot;
  out.rect.max = out.rect.min + px;
  // Flipped scales keep a well-formed rect.
  if (out.rect.max.x < out.rect.min.x) std::swap(out.rect.min.x, out.rect.max.x);
  if (out.rect.max.y < out.rect.min.y) std::swap(out.rect.min.y, out.rect.max.y);
  // Children get a single scale for both axes: the larger one, without its sign.
  out.scale = k * std::max(std::abs(scale.x), std::abs(scale.y));
  return out;
}

}  // namespace

Vec2 RectTransform::AnchoredPosition() const {
  Vec3 p = GetTransform().LocalPosition();
  return Vec2(p.x, p.y);
}

void RectTransform::SetAnchoredPosition(Vec2 v) {
  Vec3 p = GetTransform().LocalPosition();
  GetTransform().SetLocalPosition(Vec3(v.x, v.y, p.z));
}

UiLayout RectTransform::Compute(const UiLayout& parent) const {
  return Place(_anchorMin, _anchorMax, _pivot, _sizeDelta, GetTransform(), parent);
}

UiLayout RectTransform::ChildLayout(const GameObject& object, const UiLayout& parent) {
  // A root canvas supplies its own layout, so the parent's layout and a RectTransform on the same
  // object are ignored here.
  if (const Canvas* canvas = object.GetComponent<Canvas>(); canvas && canvas->IsRootCanvas()) return canvas->RootLayout();
  if (const RectTransform* rt = object.GetComponent<RectTransform>()) return rt->Compute(parent);
  // Anchors at the parent's corners with no size change reproduce the parent's rectangle, which
  // the Transform then moves and scales about its centre.
  return Place(Vec2(0.0f), Vec2(1.0f), Vec2(0.5f), Vec2(0.0f), object.GetTransform(), parent);
}

UiLayout RectTransform::ParentLayoutOf(const GameObject& object) {
  if (const GameObject* p = object.Parent()) return LayoutOf(*p);
  UiLayout screen;
  screen.rect = UiRect{Vec2(0.0f), Vec2(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()))};
  screen.scale = 1.0f;
  return screen;
}

UiLayout RectTransform::LayoutOf(const GameObject& object) { return ChildLayout(object, ParentLayoutOf(object)); }

UiLayout RectTransform::ScreenLayout() const { return LayoutOf(GetGameObject()); }

Vec2 RectTransform::ScreenPosition() const {
  UiRect r = ScreenRect();
  return r.min + r.Size() * _pivot;
}

void RectTransform::SetScreenPosition(Vec2 screenPoint) {
  // The parent's layout is worked out once for both the pivot's screen point and
  // the canvas scale (a widget that follows a fighter is placed every frame).
  const GameObject& object = GetGameObject();
  const UiLayout parent = ParentLayoutOf(object);
  const UiRect r = ChildLayout(object, parent).rect;
  const Vec2 now = r.min + r.Size() * _pivot;
  const float k = parent.scale > 0.0f ? parent.scale : 1.0f;
  // The pixel distance becomes canvas units: at scale 2, a point 30 pixels to the right adds 15 to
  // the anchored position.
  const Vec2 anchored = AnchoredPosition() + (screenPoint - now) / k;
  // Already there: leave the transform (and what hangs below it) untouched.
  const Vec2 current = AnchoredPosition();
  // Compares bits, so only an exactly equal position skips the write.
  if (std::memcmp(&anchored, &current, sizeof anchored) == 0) return;
  SetAnchoredPosition(anchored);
}

}  // namespace engine

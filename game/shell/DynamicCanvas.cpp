#include "game/shell/DynamicCanvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"

namespace {
engine::Ref<DynamicCanvas> g_instance;
engine::PrefabPtr g_template;
// Floating widgets sit above the scene's own canvases.
constexpr int kSortingOrder = 50;
// Room for the widgets floating at once (a bar per fighter, damage numbers for a
// second each), so that taking one from the pool allocates nothing in a fight.
constexpr size_t kWidgetRoom = 256;
}  // namespace

void DynamicCanvas::SetTemplate(engine::PrefabPtr prefab) { g_template = std::move(prefab); }

DynamicCanvas* DynamicCanvas::Instance() {
  if (DynamicCanvas* live = g_instance.Get(); live && !live->GetGameObject().IsDestroying()) return live;
  engine::GameObject* object = nullptr;
  if (g_template) {
    object = &engine::Instantiate(*g_template);
  } else {
    object = &engine::GameObject::Create("DynamicCanvas");
    object->AddComponent<engine::Canvas>().SetSortingOrder(kSortingOrder);
  }
  object->ReserveChildren(kWidgetRoom);
  DynamicCanvas* canvas = object->GetComponent<DynamicCanvas>();
  if (!canvas) canvas = &object->AddComponent<DynamicCanvas>();
  g_instance = canvas;
  return canvas;
}

void DynamicCanvas::OnDestroy() {
  if (g_instance.Get() == this) g_instance.Reset();
}

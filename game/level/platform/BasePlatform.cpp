#include "game/level/platform/BasePlatform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/MathUtils.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "game/shell/RandUtils.h"

namespace Kelvash::Level {

using engine::Vec3;
using engine::Vec4;

void BasePlatform::Awake() {
  if (!MeshRenderer) MeshRenderer = GetComponentInChildren<engine::MeshRenderer>(true);
  _colorId = engine::Shader::PropertyToID(ColorIdStr);
  _startPos = GetTransform().LocalPosition();
}

Vec3 BasePlatform::GetPosition() const {
  if (engine::Transform* pivot = Pivot.Get()) return pivot->Position();
  return GetTransform().Position();
}

void BasePlatform::SetDefault() {
  GetGameObject().SetActive(true);
  GetTransform().SetLocalPosition(_startPos);
  if (!MeshRenderer) return;
  engine::MaterialPropertyBlock block;
  block.SetColor(_colorId, BaseColorMask);
  MeshRenderer->SetPropertyBlock(block);
}

void BasePlatform::SetAnimDestroy(float time) { StartRoutine(WaitDestroy(time)); }

Vec4 BasePlatform::CurrentColor() const {
  if (!MeshRenderer) return BaseColorMask;
  engine::MaterialPropertyBlock block;
  MeshRenderer->GetPropertyBlock(block);
  return block.GetColor(_colorId, BaseColorMask);
}

void BasePlatform::WriteColor(Vec4 color) {
  if (!MeshRenderer) return;
  engine::MaterialPropertyBlock block;
  MeshRenderer->GetPropertyBlock(block);
  block.SetColor(_colorId, color);
  MeshRenderer->SetPropertyBlock(block);
}

engine::Routine BasePlatform::WaitDestroy(float time) {
  // Flash: the blend factor is the elapsed time itself, so the tile is fully white
  // after one second and stays white for the rest of a longer warning. The first
  // frame shows the resting colour.
  float elapsed = 0.0f;
  while (elapsed < time) {
    WriteColor(glm::mix(BaseColorMask, Vec4(1.0f), engine::Mathf::Clamp01(elapsed)));
    co_await engine::Wait::NextFrame();
    elapsed += engine::Time::DeltaTime();
  }

  // Switch off, then a short random pause so that neighbours do not sink in step.
  Deactivate();
  const float pause = Utils::RandUtils::Range(kMinSinkPause, kMaxSinkPause);
  co_await engine::Wait::Seconds(pause);

  // Sink: an exponential approach to kSinkDepth below the resting place.
  const Vec3 bottom = _startPos - Vec3(0.0f, kSinkDepth, 0.0f);
  engine::Transform& transform = GetTransform();
  float t = 0.0f;
  while (t <= kSinkTime - pause) {
    const float dt = engine::Time::DeltaTime();
    transform.SetLocalPosition(engine::Vec::Lerp(transform.LocalPosition(), bottom, engine::Mathf::Clamp01(dt)));
    t += dt;
    co_await engine::Wait::NextFrame();
  }
  GetGameObject().SetActive(false);
}

}  // namespace Kelvash::Level

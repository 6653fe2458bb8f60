/*
 * Runs one endless scale tween per listed object, started on enable and killed on disable, with a
 * random duration and delay so that the shapes do not pulse in step.
 */
#include "game/level/match/BackAnim.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "game/shell/RandUtils.h"

namespace Kelvash {

using Kelvash::Utils::RandUtils;

void BackAnim::OnEnable() {
  for (engine::RectTransform* rect : Objects) {
    if (!rect) continue;
    engine::Transform& t = rect->GetTransform();
    // Each enable starts from nothing, whatever scale an earlier disable left behind.
    t.SetLocalScale(engine::Vec3(0.0f));
    const float duration = RandUtils::Range(MinTime, MaxTime);
    const float delay = RandUtils::Range(0.1f, 1.5f);
    engine::Tweens::Scale(t, engine::Vec3(MaxScale), duration)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1)
        .SetDelay(delay);
  }
}

// The tweens loop without end, so they have to be killed here.
void BackAnim::OnDisable() {
  for (engine::RectTransform* rect : Objects)
    if (rect) engine::Tweens::Kill(&rect->GetTransform(), false);
}

}  // namespace Kelvash

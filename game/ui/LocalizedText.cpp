/*
 * Keeps a Text component showing the translation of Key, filling it on injection and again on each
 * LocalizationUpdateEvent until destruction.
 */
#include "game/ui/LocalizedText.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/EventManager.h"
#include "game/core/di/ServiceScope.h"
#include "game/core/events/LocalizationUpdateEvent.h"
#include "game/shell/LocalizationWrapper.h"

namespace Kelvash::UI {

void LocalizedText::Inject(Core::ServiceScope& scope) {
  // A repeated injection would subscribe twice, while the destructor unsubscribes once. If no
  // manager was found earlier, it tries again.
  if (_eventManager) return;
  _eventManager = scope.TryResolve<EventManager>();
  if (_eventManager) _eventManager->Subscribe<LocalizationUpdateEvent, &LocalizedText::Refresh>(this);
  Refresh();
}

void LocalizedText::Refresh() {
  if (Key.empty()) return;
  if (engine::Text* text = GetComponent<engine::Text>()) text->SetText(LocalizationWrapper::GetLoc(Key));
}

LocalizedText::~LocalizedText() {
  if (_eventManager) _eventManager->Unsubscribe<LocalizationUpdateEvent, &LocalizedText::Refresh>(this);
}

}  // namespace Kelvash::UI

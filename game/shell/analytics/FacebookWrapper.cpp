#include "game/shell/analytics/FacebookWrapper.h"

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "game/shell/analytics/FacebookSdk.h"

namespace Kelvash::Analytics {

void FacebookWrapper::Init() {
  // Info rather than warning: it is said on every start and is not a fault.
  engine::Log::Info("Start Init Facebook Sdk", this);
  if (_sdk.IsInitialized()) {
    _initialized = true;
    _sdk.ActivateApp();
    return;
  }
  _waiting = true;
  // The SDK may answer after this component is gone (application quit).
  engine::Ref<FacebookWrapper> self(this);
  try {
    _sdk.Init(
        [self] {
          if (FacebookWrapper* w = self.Get()) w->InitCallback();
        },
        [self](bool shown) {
          if (FacebookWrapper* w = self.Get()) w->OnHideGame(shown);
        });
  } catch (...) {
    _waiting = false;
    throw;
  }
}

void FacebookWrapper::InitCallback() {
  _waiting = false;
  _initialized = _sdk.IsInitialized();
  if (_initialized) {
    _sdk.ActivateApp();
    _sdk.LogAppEvent(ACTIVATE_APP_EVENT, std::nullopt,
                     {{"fb_content_id", "initialized"}, {"fb_description", "initialized app!"}, {"fb_success", "1"}});
  } else {
    engine::Log::Error("Failed to Initialize the Facebook SDK", this);
  }
  OnInit.Invoke();
}

void FacebookWrapper::OnHideGame(bool isGameShown) { engine::Time::SetTimeScale(isGameShown ? 1.0f : 0.0f); }

}  // namespace Kelvash::Analytics
